#pragma once
// Colours of the house style. Components are 0..1, alpha not premultiplied.
#include <cstdint>

namespace art {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static Color hex(std::uint32_t rgb, double alpha = 1.0)
    {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    Color mix(const Color& o, double t) const
    {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Color darker(double t) const { return mix({0, 0, 0, a}, t); }
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

// The few colours every picture shares, so that the whole game reads as one set.
namespace palette {
inline const Color ink = Color::hex(0x3a2417);        // outlines and dark text
inline const Color cream = Color::hex(0xfff4d9);      // board interiors
inline const Color wood = Color::hex(0xb06d34);       // board frames
inline const Color boardText = Color::hex(0x962c1c);  // text on boards, as the labels use
inline const Color white = Color::hex(0xffffff);
inline const Color gold = Color::hex(0xffc83a);
inline const Color orange = Color::hex(0xff9a2e);
inline const Color green = Color::hex(0x6cc63f);
inline const Color red = Color::hex(0xe9493b);
inline const Color blue = Color::hex(0x3fa4e8);
inline const Color grey = Color::hex(0x9a9a9a);
inline const Color sky = Color::hex(0x8fd3f4);
inline const Color grass = Color::hex(0x79c94c);
}  // namespace palette

}  // namespace art
