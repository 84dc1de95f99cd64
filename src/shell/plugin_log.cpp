#include "shell/plugin_log.h"

#include "report/settings_report.h"

#include <vorthmere_version.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {
// The log of this process: lives as long as the process, touched only in the script context.
struct PluginLog {
    bool started = false;      // the log was emptied at the first start of the script entry
    bool stopped = false;      // the cap was reached: nothing more is written
    size_t size = 0;           // bytes in the file, as far as this process wrote them
    SettingsReport lastReport; // the last report logged: a reload logs what differs from it
};
PluginLog pluginLog;

constexpr const char* stopLine = "Logging stopped: Vorthmere.log reached 64 KiB.\n";

// Appends text, or the stop line once when the text would pass the cap. Any failure to open or
// write only loses the text.
void writeLog(const std::string& text) {
    if (!pluginLog.started || pluginLog.stopped) return; // only a started script writes the log
    // In sizes as they are: a long is 32 bits on Windows.
    const size_t room = logCapBytes - std::min(pluginLog.size, logCapBytes);
    const size_t stopSize = std::char_traits<char>::length(stopLine);
    const bool fits = text.size() <= room && room - text.size() >= stopSize;
    std::FILE* file = std::fopen(logFileName, "ab");
    if (!file) return;
    const std::string& written = fits ? text : std::string(stopLine);
    if (std::fwrite(written.data(), 1, written.size(), file) == written.size())
        pluginLog.size += written.size();
    std::fclose(file);
    pluginLog.stopped = !fits;
}

// The formats ask only for numeric fields, which strftime writes as the same digits in every
// locale.
std::string timeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    char text[32] = "";
    if (local) std::strftime(text, sizeof text, format, local);
    return text;
}

// The first start empties the file; a later start appends and counts what is already there.
void openLog() {
    std::FILE* file = std::fopen(logFileName, pluginLog.started ? "ab" : "wb");
    pluginLog.started = true;
    if (!file) return;
    const long end = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : 0;
    pluginLog.size = end > 0 ? static_cast<size_t>(end) : 0;
    std::fclose(file);
}

// The log keeps the one report it was given, not a copy: after a read the plug-in holds a single
// report, whose quotes and listed warnings are bounded whatever the file.
void keepReport() {
    pluginLog.lastReport = std::move(settingsReport);
    settingsReport = SettingsReport{};
}
} // namespace

void startLog() {
    const char* start = pluginLog.started ? "Started again " : "Started ";
    openLog();
    writeLog(std::string("Vorthmere ") + VORTHMERE_VERSION + " (" + VORTHMERE_COMMIT + ")\n" + start +
             timeText("%Y-%m-%d %H:%M:%S") + "\n" +
             describeSettings(settingsReport, SettingRowsShown::inUse));
    keepReport();
}

void logSettingsReload() {
    writeLog(timeText("%H:%M:%S ") + describeSettingsChanges(pluginLog.lastReport, settingsReport));
    keepReport();
}

void logEvent(const std::string& text) { writeLog(timeText("%H:%M:%S ") + text + "\n"); }
