// The plug-in's own tables, for the module's interface description, so that the page never keeps
// a copy of its own: the key names that Vorthmere.ini may use for key codes, the controller's
// button names, and the settings keys with their kinds and defaults.
#include "web_play.h"

#include "settings/game_inputs.h"
#include "settings/key_names.h"
#include "settings/setting_rows.h"

#include <cstdio>
#include <string>

namespace web {
namespace {
const char* kindOf(const SettingRow& row) {
    if (isRealSetting(row)) return "real";
    if (isGameInputSetting(row)) return "button";
    return std::holds_alternative<uint32_t Settings::*>(row.field) ? "key" : "integer";
}
} // namespace

// "keyNames":[["A",65],...] in the table's order (a code's first name is its short name),
// "buttonNames":[["A","INPUT_FRONTEND_ACCEPT"],...] in the table's order (an input's first name is
// its display name), and "settingRows":[{"key":...,"kind":"key"|"button"|"integer"|"real",
// "default":...,"reloaded":...},...] in the order the keys are read, each default as a double
// that reads back exactly.
std::string pluginTablesJson() {
    std::string text = "\"keyNames\":[";
    for (size_t i = 0; i < keyNameCount; ++i)
        text.append(i ? "," : "")
            .append("[\"")
            .append(keyNames[i].name)
            .append("\",")
            .append(std::to_string(keyNames[i].code))
            .append("]");
    text += "],\"buttonNames\":[";
    for (size_t i = 0; i < buttonNameCount; ++i)
        text.append(i ? "," : "")
            .append("[\"")
            .append(buttonNames[i].name)
            .append("\",\"")
            .append(buttonNames[i].inputName)
            .append("\"]");
    text += "],\"settingRows\":[";
    for (size_t i = 0; i < settingRowCount; ++i) {
        char fallback[40];
        std::snprintf(fallback, sizeof fallback, "%.17g", settingRows[i].fallback);
        text.append(i ? "," : "")
            .append("{\"key\":\"")
            .append(settingRows[i].key)
            .append("\",\"kind\":\"")
            .append(kindOf(settingRows[i]))
            .append("\",\"default\":")
            .append(fallback)
            .append(",\"reloaded\":")
            .append(settingRows[i].reloaded ? "true" : "false")
            .append("}");
    }
    return text + "]";
}
} // namespace web
