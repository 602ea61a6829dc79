#pragma once
// Numeric helpers shared by playback and bones. Poses come from files, so every conversion to an
// integer is defined for any float (no undefined behaviour on NaN or huge values).
#include <climits>
#include <cmath>
#include <numbers>

namespace armature_math {

inline constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// C-style truncation toward zero, with NaN as 0 and values beyond int's range clamped.
inline int truncateToInt(double value)
{
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Easing kinds of playTo: 0 linear, 2 sine in-out, other positive sine out, negative sine in.
inline float ease(int kind, float t)
{
    constexpr float pi = std::numbers::pi_v<float>;
    if (kind == 0) return t;
    if (kind == 2) return 0.5f * (1.0f - std::cos(pi * t));
    if (kind < 0) return 1.0f - std::cos(pi * t / 2.0f);
    return std::sin(pi * t / 2.0f);
}

}  // namespace armature_math
