// inih's ini_parse_string_length, built apart for the expectations (see expected_ini.c): its
// handler is told the line's number, and is called with a null name for each section header.
#pragma once

#include <cstddef>

extern "C" {
typedef int (*expected_ini_handler)(void* user, const char* section, const char* name, const char* value,
                                    int line);
int expected_ini_parse_string_length(const char* string, size_t length, expected_ini_handler handler,
                                     void* user);
}
