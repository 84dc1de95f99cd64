// What a play and a live drive in the module share: the texts they leave for the JS side, and
// the steps of a traced run. One instance holds one play or one drive at a time.
#pragma once

#include "session.h"
#include "sim_runner.h"

#include <optional>
#include <string>
#include <string_view>

namespace web {

// What a play or a drive leaves for the JS side, by kind. The JS side learns these names, and
// so their numbers, from vorthmere_interface: the list below is the only one.
enum Output {
    standardOutput,
    standardError,
    csv,
    frames,
    trace,
    report,
    events,
    scene,
    violations,
    outputCount
};
constexpr const char* outputNames[outputCount] = {
    "standardOutput", "standardError", "csv", "frames", "trace", "report", "events", "scene", "violations"};

// What vorthmere_live_frame returns: the frame played, the script entry returned (the run is
// over), or the frame's events could not be used or the drive can go no further.
enum FrameStatus { framePlayed = 0, scriptEnded = 1, frameRefused = 2 };

// What the last play left, by kind; the JS side reads them by vorthmere_output.
extern std::string outputs[outputCount];

constexpr const char* settingsFile = "Vorthmere.ini";

void clearOutputs();
// Text that reads back as the same float (nine significant digits).
std::string floatText(float value);
// Writes the settings file a play or drive starts with: the given text, or else the session's
// [settings], or no file at all. False, with the reason on standard error, when it cannot.
bool writeStartingSettings(const sim::Session& session, std::string_view ini, bool iniGiven);
// Writes the settings file into the instance's root, where the plug-in reads it.
bool writeSettingsFile(const std::string& text);
// The session of that text (the built-in one when not given); its faults go to standard error.
std::optional<sim::Session> readSession(std::string_view text, bool given, std::string_view name);
// The run's options: every frame observed as a line of JSON, every native call traced when asked.
sim::RunOptions tracedOptions(bool traced);
void endTrace();
// The summary, CSV, events, rule breaches and settings report of a finished run.
void writeRunOutputs(const sim::RunResult& result, const sim::Session& session, bool quiet);
// The rule breaches from the first'th kept on, one a line: frame, a tab, the simulator's text.
void writeViolations(const sim::RunResult& result, size_t first);
// The settings report of the settings file as it is now, as --check-ini prints it.
void writeSettingsReport();
// vorthmere-sim's exit status for a run, before any file is written.
int exitStatus(const sim::RunResult& result);

// The plug-in's key names and settings rows as members of the interface description's JSON.
std::string pluginTablesJson();

} // namespace web
