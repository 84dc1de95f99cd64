// The plug-in in a game process that has set a locale of its own. This program sets the C
// runtime's locale, as a localised game does before its host loads the plug-ins, then loads the
// real Vorthmere.asi beside the stand-in ScriptHookRDR2.dll (the plug-in shares the process's
// msvcrt.dll and so its locale). For each settings file in turn it starts the script entry again
// (as a host does when a save is loaded), replaces the file by the next one, switches the camera
// on with Ctrl+Z (a reload) and off with Ctrl+G. The transcript holds every native call, by its
// name in the catalogue, and then Vorthmere.log; compare_locale_logs.sh compares the transcripts
// of two locales. The plug-in reads the stand-in's clock, so key tests never depend on speed.
//
// Usage: vorthmere_wine_locale_log <Vorthmere.asi> <locale> <transcript> <settings file>...
//   A locale other than "C" must exist and write a decimal comma: otherwise the run could not
//   show anything, and it fails.
#include "native_catalogue.h"
#include "plugin_library.h"
#include "standin_host.h"

#include <windows.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
using catalogue::hashOf;

constexpr uint32_t ctrl = 17, keyZ = 90, keyG = 71;

std::string fileText(const std::string& path) {
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

// Sets the game's locale; false, with the reason, when it cannot serve the comparison.
bool setGameLocale(const char* name) {
    if (std::strcmp(name, "C") == 0) return true;
    if (!std::setlocale(LC_ALL, name)) {
        std::printf("FAIL the C runtime has no locale %s\n", name);
        return false;
    }
    const char* point = std::localeconv()->decimal_point;
    std::printf("locale %s: decimal point \"%s\", byte A0 %s white space\n", name, point,
                std::isspace(0xA0) ? "is" : "is not");
    if (std::strcmp(point, ".") != 0) return true;
    std::printf("FAIL locale %s writes a decimal point, so it cannot show a fault\n", name);
    return false;
}

std::string hex(uint64_t value, const char* format) {
    char text[24];
    std::snprintf(text, sizeof text, format, static_cast<unsigned long long>(value));
    return text;
}

// A slot as its kind shows it: a string by its text, an out-parameter's address not at all (it
// differs from run to run), anything else by its bits.
std::string slotText(char kind, uint64_t slot) {
    if (kind == 's')
        return '"' + std::string(reinterpret_cast<const char*>(static_cast<uintptr_t>(slot))) + '"';
    if (kind == 'p') return "(out)";
    return hex(slot, "%llX");
}

// One call as a line: the native's name in the catalogue, then its slots.
std::string callLine(const standin::NativeCall& call) {
    const catalogue::Native* native = catalogue::findNative(call.hash);
    std::string line = native ? std::string(native->name) : hex(call.hash, "0x%016llX");
    for (uint32_t s = 0; s < call.slotCount; ++s)
        line += ' ' +
                slotText(native && s < native->arguments.size() ? native->arguments[s] : 'i', call.slots[s]);
    return line + '\n';
}

void press(uint32_t first, uint32_t second) {
    standin::pressKey(first);
    standin::pressKey(second);
    standin::runPass();
    standin::releaseKey(second);
    standin::releaseKey(first);
}

// The start with one file, the reload with the next, a frame or two, the switch-off.
void playWith(const std::string& text, const std::string& nextText) {
    writeFile("Vorthmere.ini", text);
    standin::startScript();
    standin::runPass();
    standin::runPass();
    writeFile("Vorthmere.ini", nextText);
    press(ctrl, keyZ);
    standin::runPass();
    standin::runPass();
    press(ctrl, keyG);
    standin::runPass();
}

// The game: where its camera is, and a new handle for each camera created.
void programGame() {
    standin::setResponder(hashOf("gameCameraPosition"), standin::answerVector(10.0f, -20.5f, 3.25f));
    standin::setResponder(hashOf("gameCameraRotation"), standin::answerVector(-8.0f, 12.0f, 135.0f));
    standin::setResponder(hashOf("createCameraWithPose"),
                          [next = int32_t{101}](const standin::NativeCall&, uint64_t* result) mutable {
                              standin::writeInt(result, next++);
                          });
}

std::string baseName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }
} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <Vorthmere.asi> <locale> <transcript> <settings file>...\n", argv[0]);
        return 2;
    }
    if (!setGameLocale(argv[2])) return 1;
    std::remove("Vorthmere.log");
    programGame();
    if (!sim::loadPluginLibrary(argv[1]).dllMain) {
        std::printf("FAIL cannot load %s\n", argv[1]);
        return 1;
    }
    const std::vector<std::string> files(argv + 4, argv + argc);
    std::string transcript;
    for (size_t k = 0; k < files.size(); ++k) {
        const size_t from = standin::calls().size();
        playWith(fileText(files[k]), fileText(files[(k + 1) % files.size()]));
        transcript += "== " + baseName(files[k]) + '\n';
        for (size_t c = from; c < standin::calls().size(); ++c) transcript += callLine(standin::calls()[c]);
    }
    const std::string log = fileText("Vorthmere.log");
    const bool written = !log.empty() && writeFile(argv[3], transcript + "== Vorthmere.log\n" + log);
    if (!written) std::printf("FAIL no Vorthmere.log, or the transcript cannot be written\n");
    std::fflush(stdout);
    // The parked script threads still reference the stand-in host: skip static destruction.
    ExitProcess(written && standin::protocolErrors() == 0 ? 0 : 1);
}
