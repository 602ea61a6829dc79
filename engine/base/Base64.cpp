/*
 * Turns base64 text into bytes. decodeInto() gathers six bits per digit and emits three bytes for
 * every four digits, then handles a shorter final group; decodeBase64() wraps it so that a failure
 * discards the bytes already written.
 */
#include "engine/base/Base64.h"

namespace engine {

namespace {

int digitValue(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool decodeInto(std::string_view text, std::vector<unsigned char>& out)
{
    unsigned group = 0;
    int digits = 0;
    bool padded = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            // Padding completes a group of two or three digits.
            if (digits < 2 && !padded) return false;
            padded = true;
            continue;
        }
        int value = digitValue(c);
        if (value < 0 || padded) return false;
        // "TWFu" has values 19, 22, 5 and 46, which join into 24 bits and split into the bytes 77,
        // 97 and 110.
        group = (group << 6) | static_cast<unsigned>(value);
        if (++digits == 4) {
            out.push_back(static_cast<unsigned char>(group >> 16));
            out.push_back(static_cast<unsigned char>(group >> 8));
            out.push_back(static_cast<unsigned char>(group));
            group = 0;
            digits = 0;
        }
    }
    if (digits == 1) return false;
    if (digits >= 2) {
        // Shifts a short group to where a full one would sit. "TQ" gives 19 and 16, so 1232 moves
        // up 12 bits and its top byte is 77.
        group <<= 6 * (4 - digits);
        out.push_back(static_cast<unsigned char>(group >> 16));
        if (digits == 3) out.push_back(static_cast<unsigned char>(group >> 8));
    }
    return true;
}

}  // namespace

bool decodeBase64(std::string_view text, std::vector<unsigned char>& out)
{
    out.clear();
    out.reserve(text.size() / 4 * 3);
    if (decodeInto(text, out)) return true;
    out.clear();
    return false;
}

}  // namespace engine
