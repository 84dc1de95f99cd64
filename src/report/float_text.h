// A float of the settings record as the report shows it. The game may set the C runtime's locale
// for its whole process, and the plug-in shares it, so nothing here depends on that locale.
#pragma once

#include <string>

// The shortest text that reads back as the same float, with a point as the decimal separator
// and no grouping: "52.282005", "7.2", "40", "1e-06"; "inf", "-inf", "nan", "-nan".
std::string floatText(float value);
