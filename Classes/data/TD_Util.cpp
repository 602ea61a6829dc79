/*
 * Geometry, cell splitting and text conversion. The geometry takes int coordinates but calculates
 * in float, double or long long, so that extreme values do not wrap around, and int results are
 * held within the int limits. The two named converters first ask IsTextUTF8 whether the text is
 * plain ASCII and only otherwise run iconv through code_convert, which replaces the text only once
 * the conversion has succeeded.
 */
#include "data/TD_Util.h"

#include <iconv.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr double kDegreesPerRadian = 57.29577951;
constexpr double kRadiansPerDegree = 0.01745;

// Casting an out-of-range double to int is undefined, so such values are pinned to the limits
// first. Others lose their fraction: 7.9 gives 7.
int saturate(double value)
{
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Widened before subtracting, since INT_MAX - INT_MIN does not fit an int.
long long span(int a, int b)
{
    return std::llabs(static_cast<long long>(a) - b);
}

}  // namespace

float TD_Util::GetAngle(int x1, int y1, int x2, int y2)
{
    float dx = static_cast<float>(x2) - static_cast<float>(x1);
    float dy = static_cast<float>(y2) - static_cast<float>(y1);
    // A vertical line is the limit of the arctangent; two equal points take the angle of e = 0.
    double slope = 0;
    if (dx != 0) {
        slope = std::atan(static_cast<double>(dy) / dx);
    } else if (dy != 0) {
        slope = std::copysign(std::numbers::pi / 2, static_cast<double>(dy));
    }
    float e = static_cast<float>(slope * kDegreesPerRadian);
    // e lies in -90..90 with the sign of dy / dx, and the branches move it to the right quadrant.
    // From (0, 0): to (10, -10) e is -45 and the result 45; to (-10, -10) 180 - 45 = 135; to (-10,
    // 10) 180 + 45 = 225; to (10, 10) 360 - 45 = 315.
    if (dy < 0) return dx >= 0 ? -e : 180 - e;
    return dx < 0 ? 180 - e : 360 - e;
}

int TD_Util::GetDistance(int x1, int y1, int x2, int y2)
{
    double dx = std::fabs(static_cast<float>(x2) - static_cast<float>(x1));
    double dy = std::fabs(static_cast<float>(y2) - static_cast<float>(y1));
    return saturate(std::sqrt(dx * dx + dy * dy));
}

float TD_Util::GetAngleX(int x, int r, int deg)
{
    float a = static_cast<float>(deg * kRadiansPerDegree);
    return static_cast<float>(x + r * std::cos(static_cast<double>(a)));
}

float TD_Util::GetAngleY(int y, int r, int deg)
{
    float a = static_cast<float>(deg * kRadiansPerDegree);
    // Minus because y grows upward while angles grow clockwise: y = 100, r = 10, deg = 90 gives
    // about 90.
    return static_cast<float>(y - r * std::sin(static_cast<double>(a)));
}

bool TD_Util::intersectRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2)
{
    // Wide sums: boxes near the int limits must not wrap around.
    long long left1 = x1, bottom1 = y1, left2 = x2, bottom2 = y2;
    if (left1 + w1 < left2 || left1 > left2 + w2) return false;
    if (bottom1 + h1 < bottom2 || bottom2 + h2 < bottom1) return false;
    return true;
}

bool TD_Util::intersectPoint(int x, int y, int w, int h, int px, int py)
{
    // A box without size stands for the point, so a point on the edge counts as inside.
    return intersectRect(x, y, w, h, px, py, 0, 0);
}

bool TD_Util::intersectCircle(int x1, int y1, int x2, int y2, int r)
{
    return span(x1, x2) <= r && span(y1, y2) <= r;
}

int TD_Util::getGValue(int x1, int y1, int x2, int y2)
{
    return saturate(static_cast<double>(span(x1, x2) + span(y1, y2)));
}

void TD_Util::splitString(std::string text, std::string separators, engine::RefVector<engine::RefString>* out)
{
    if (!out) return;
    // The walk visits the terminating zero too: that is what yields the final empty piece.
    const char* chars = text.c_str();
    const std::size_t length = text.size();
    std::size_t start = 0;
    std::size_t p = 0;
    for (;;) {
        bool matched = false;
        for (char separator : separators) {
            if (chars[p] == separator) {
                matched = true;
                break;
            }
        }
        if (matched) {
            if (p != start) out->pushBack(engine::RefString::create(text.substr(start, p - start)));
            start = p + 1;
            // Reached at the terminating zero only if the separators themselves hold a zero
            // character; it stops the walk from reading past the text.
            if (p + 1 > length) break;
        } else if (p + 1 >= length) {
            break;
        }
        ++p;
    }
    // For "1,2" the walk stops on the last character with start = 2 and p = 2, giving "2". For
    // "1,2," it goes on to the zero with start = 4 and p = 4, and substr(4, 1) is the empty piece.
    if (start != p + 1) out->pushBack(engine::RefString::create(text.substr(start, p + 1 - start)));
}

int TD_Util::IsTextUTF8(const char* str, unsigned long length)
{
    if (!str || length == 0) return 2;
    int pending = 0;
    bool allAscii = true;
    for (unsigned long i = 0; i < length; ++i) {
        unsigned char byte = static_cast<unsigned char>(str[i]);
        if (byte >= 0x80) allAscii = false;
        if (pending > 0) {
            if ((byte & 0xC0) != 0x80) return 0;
            --pending;
        } else if (byte >= 0x80) {
            // pending is the number of continuation bytes the lead byte announces: 0xE4 falls in
            // 0xE0..0xEF and expects two. A byte in 0x80..0xBF cannot start a character.
            if (byte == 0xFC || byte == 0xFD)
                pending = 5;
            else if (byte > 0xF7)
                pending = 4;
            else if (byte >= 0xF0)
                pending = 3;
            else if (byte >= 0xE0)
                pending = 2;
            else if (byte >= 0xC0)
                pending = 1;
            else
                return 0;
        }
    }
    // The text ends inside a character.
    if (pending > 0) return 0;
    return allAscii ? 2 : 1;
}

int TD_Util::code_convert(std::string& text, const char* from, const char* to)
{
    if (text.empty() || text == " " || !from || !to) return -1;
    // iconv_open takes the target encoding first, the reverse of this function's order.
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return -1;
    // Four bytes out per byte in is enough for every pair of these encodings in one call.
    std::vector<char> input(text.begin(), text.end());
    std::vector<char> output(text.size() * 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* outPos = output.data();
    std::size_t outLeft = output.size();
    std::size_t result = iconv(converter, &in, &inLeft, &outPos, &outLeft);
    // Closed before the result is looked at, so that success and failure both release it.
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) return -1;
    std::size_t written = output.size() - outLeft;
    // The result ends at the first zero byte, even if iconv wrote more after it.
    std::size_t end = 0;
    while (end < written && output[end] != '\0') ++end;
    text.assign(output.data(), end);
    return 0;
}

int TD_Util::GBKToUTF8(std::string& text)
{
    // Only the ASCII verdict is used; 0 and 1 both lead to a conversion, so the caller must know
    // the text's encoding.
    if (IsTextUTF8(text.data(), text.size()) == 2) return 2;
    return code_convert(text, "gb2312", "utf-8");
}

int TD_Util::UTF8ToGBK(std::string& text)
{
    if (IsTextUTF8(text.data(), text.size()) == 2) return 2;
    return code_convert(text, "utf-8", "gb2312");
}
