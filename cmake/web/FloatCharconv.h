#pragma once
// Included first in every C++ source of the browser build: the C++ library of that toolchain
// parses integers with std::from_chars but has no overloads for float and double, which the
// engine's readers use. These give them, with from_chars' own rules: no leading white space,
// no '+', no "0x" prefix, the C locale, and the value left unchanged when the text is not a
// number or out of range. The hexadecimal format is not offered: nothing here reads it.
// Writing a float gives the shortest "%g" text that reads back as the same float: the same value
// as the standard's shortest form, not always the same characters ("100000" for "1e+05").
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

namespace glacis_web {
template <class Real>
from_chars_result parseReal(const char* first, const char* last, Real& value, chars_format format)
{
    const char* digits = first;
    if (digits != last && *digits == '-') ++digits;
    bool refused = digits == last || !(*digits == '.' || (*digits >= '0' && *digits <= '9') || *digits == 'i' ||
                                       *digits == 'I' || *digits == 'n' || *digits == 'N');
    if (format == chars_format::hex) refused = true;
    if (!refused && last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        // "0x1p3" reads as the zero before the 'x', as from_chars does.
        last = digits + 1;
    }
    if (refused) return {first, errc::invalid_argument};
    const string text(first, last);
    char* end = nullptr;
    errno = 0;
    const long double parsed = strtold(text.c_str(), &end);
    const size_t used = static_cast<size_t>(end - text.c_str());
    if (used == 0) return {first, errc::invalid_argument};
    const Real converted = static_cast<Real>(parsed);
    if (errno == ERANGE || (converted - converted != 0 && parsed - parsed == 0)) {
        return {first + used, errc::result_out_of_range};
    }
    value = converted;
    return {first + used, errc()};
}
}  // namespace glacis_web

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general)
{
    return glacis_web::parseReal(first, last, value, format);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general)
{
    return glacis_web::parseReal(first, last, value, format);
}

inline to_chars_result to_chars(char* first, char* last, float value)
{
    char text[32];
    int length = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        length = snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (strtof(text, nullptr) == value) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc()};
}

}  // namespace std
#endif
