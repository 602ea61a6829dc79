#pragma once
// Numbers read from table text the way atoi / strtod read them, but never undefined: values out
// of range saturate, and a NaN reads as 0, so a hostile table cannot break what a number sizes.
#include <string>

class TD_Number {
public:
    // atoi: leading blanks, a sign and digits; anything else ends the number. Null reads as 0.
    static int toInt(const char* text);
    static int toInt(const std::string& text) { return toInt(text.c_str()); }
    // strtod narrowed to float; infinities saturate at the float limits.
    static float toFloat(const char* text);
    static float toFloat(const std::string& text) { return toFloat(text.c_str()); }
    // strtod truncated towards zero to int ("1.9" reads as 1).
    static int toTruncatedInt(const char* text);
    static int toTruncatedInt(const std::string& text) { return toTruncatedInt(text.c_str()); }
    // Narrowing of an already parsed double, with the same rules as toFloat.
    static float narrow(double value);
};
