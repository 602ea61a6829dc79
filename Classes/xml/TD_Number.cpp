/*
 * Parses table text in a wide type first and clamps it before narrowing, so the final cast gets
 * only values it can hold.
 */
#include "xml/TD_Number.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

double parseDouble(const char* text)
{
    if (!text) return 0;
    double value = std::strtod(text, nullptr);
    return std::isnan(value) ? 0 : value;
}

}  // namespace

int TD_Number::toInt(const char* text)
{
    if (!text) return 0;
    // strtoll stops at its own limits, so a number of thirty digits still ends as INT_MAX below.
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float TD_Number::toFloat(const char* text)
{
    return narrow(parseDouble(text));
}

int TD_Number::toTruncatedInt(const char* text)
{
    double value = std::trunc(parseDouble(text));
    // Checked before the cast, because converting a double such as 1e300 to int is undefined.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

float TD_Number::narrow(double value)
{
    if (std::isnan(value)) return 0;
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}
