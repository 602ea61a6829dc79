/*
 * Decodes the text in one pass, one sequence per round, and builds a surrogate pair where a code
 * point needs two units. Each round moves on by at least one byte, so malformed input cannot stall
 * the loop, and empty text gives an empty string.
 */
#include "Utf16.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for any input, since no sequence yields more units than it has bytes.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;  // stays 0 for a byte that cannot start a sequence
        char32_t code = 0;
        char32_t least = 0;  // below this the sequence is overlong
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            least = 0x10000;
        }
        std::size_t taken = 1;
        // Stops at the first byte that does not continue the sequence; that byte starts the next
        // round, so E2 41 gives U+FFFD and then A.
        while (length != 0 && taken < length && i + taken < text.size() &&
               isContinuation(static_cast<unsigned char>(text[i + taken]))) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        // C0 80, for instance, decodes to 0, which is below 0x80, and is refused.
        const bool valid = length != 0 && taken == length && code >= least && code <= 0x10FFFF &&
                           (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            // One replacement per malformed stretch: the lead and the continuations it took.
            out.push_back(kReplacement);
        } else if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
        } else {
            // U+1F600 leaves 0xF600 here, so the pair is D83D DE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
        i += taken;
    }
    return out;
}
