// The plug-in's own tables, handed to the page so that it never keeps a copy of its own: the key
// names that Vorthmere.ini may use for key codes, and the settings keys with their defaults.
#include "settings/key_names.h"
#include "settings/setting_rows.h"

#include <cstdio>
#include <string>

namespace {
// "name<TAB>code" a line, in the table's order: a code's first name is its short name.
std::string keyNamesText() {
    std::string text;
    for (size_t i = 0; i < keyNameCount; ++i)
        text.append(keyNames[i].name).append("\t").append(std::to_string(keyNames[i].code)).append("\n");
    return text;
}

const char* kindOf(const SettingRow& row) {
    if (isRealSetting(row)) return "real";
    return std::holds_alternative<uint32_t Settings::*>(row.field) ? "key" : "integer";
}

// "key<TAB>kind<TAB>default<TAB>reloaded" a line, in the order the keys are read; kind is "key",
// "integer" or "real"; the default as a double that reads back exactly (%.17g).
std::string settingRowsText() {
    std::string text;
    for (size_t i = 0; i < settingRowCount; ++i) {
        char fallback[40];
        std::snprintf(fallback, sizeof fallback, "%.17g", settingRows[i].fallback);
        text.append(settingRows[i].key).append("\t").append(kindOf(settingRows[i])).append("\t");
        text.append(fallback).append("\t").append(settingRows[i].reloaded ? "1" : "0").append("\n");
    }
    return text;
}

const std::string keyNameTable = keyNamesText();
const std::string settingRowTable = settingRowsText();
} // namespace

extern "C" {
__attribute__((export_name("vorthmere_key_names"))) const char* keyNamesExport() { return keyNameTable.data(); }
__attribute__((export_name("vorthmere_key_names_size"))) uint32_t keyNamesSizeExport() {
    return static_cast<uint32_t>(keyNameTable.size());
}
__attribute__((export_name("vorthmere_setting_rows"))) const char* settingRowsExport() {
    return settingRowTable.data();
}
__attribute__((export_name("vorthmere_setting_rows_size"))) uint32_t settingRowsSizeExport() {
    return static_cast<uint32_t>(settingRowTable.size());
}
}
