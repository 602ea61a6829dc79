// The browser's C library converts between no legacy Chinese encoding and UTF-8, and the game's
// tables keep their texts in GB2312. This iconv of the browser build converts UTF-8 to and from
// GB2312 with the desktop C library's own mapping (a table made at build time from its charmap);
// it offers no other encoding. Semantics as the C library's: EILSEQ for a byte sequence with no
// counterpart, EINVAL for one cut short at the end, E2BIG when the output is full.
#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

extern const std::uint16_t kGb2312ToUnicode[94 * 94];

namespace {

enum class Encoding { Utf8, Gb2312, Unknown };

struct Converter {
    Encoding from;
    Encoding to;
};

Encoding encodingNamed(const char* name)
{
    std::string plain;
    for (const char* c = name; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) plain += static_cast<char>(std::tolower(*c));
    }
    if (plain == "utf8") return Encoding::Utf8;
    if (plain == "gb2312" || plain == "euccn") return Encoding::Gb2312;
    return Encoding::Unknown;
}

const std::unordered_map<std::uint32_t, std::uint16_t>& unicodeToGb2312()
{
    static const auto* table = [] {
        auto* reverse = new std::unordered_map<std::uint32_t, std::uint16_t>;
        for (int index = 0; index < 94 * 94; ++index) {
            if (kGb2312ToUnicode[index] == 0) continue;
            (*reverse)[kGb2312ToUnicode[index]] = static_cast<std::uint16_t>(((index / 94 + 0xA1) << 8) |
                                                                             (index % 94 + 0xA1));
        }
        return reverse;
    }();
    return *table;
}

// One character: its code point and the bytes it took, or 0 bytes with errno set.
std::size_t decode(Encoding encoding, const unsigned char* in, std::size_t left, std::uint32_t& code)
{
    if (in[0] < 0x80) {
        code = in[0];
        return 1;
    }
    if (encoding == Encoding::Gb2312) {
        if (in[0] < 0xA1 || in[0] > 0xFE) return errno = EILSEQ, 0;
        if (left < 2) return errno = EINVAL, 0;
        if (in[1] < 0xA1 || in[1] > 0xFE) return errno = EILSEQ, 0;
        code = kGb2312ToUnicode[(in[0] - 0xA1) * 94 + (in[1] - 0xA1)];
        return code ? 2 : (errno = EILSEQ, 0);
    }
    std::size_t length = in[0] >= 0xF0 ? 4 : in[0] >= 0xE0 ? 3 : in[0] >= 0xC2 ? 2 : 0;
    if (length == 0 || in[0] > 0xF4) return errno = EILSEQ, 0;
    code = in[0] & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= left) return errno = EINVAL, 0;
        if ((in[i] & 0xC0) != 0x80) return errno = EILSEQ, 0;
        code = (code << 6) | (in[i] & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return errno = EILSEQ, 0;
    return length;
}

// The bytes of one character, or 0 with errno set.
std::size_t encode(Encoding encoding, std::uint32_t code, unsigned char* bytes)
{
    if (code < 0x80) {
        bytes[0] = static_cast<unsigned char>(code);
        return 1;
    }
    if (encoding == Encoding::Gb2312) {
        auto found = unicodeToGb2312().find(code);
        if (found == unicodeToGb2312().end()) return errno = EILSEQ, 0;
        bytes[0] = static_cast<unsigned char>(found->second >> 8);
        bytes[1] = static_cast<unsigned char>(found->second & 0xFF);
        return 2;
    }
    std::size_t length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (std::size_t i = length - 1; i > 0; --i) {
        bytes[i] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        code >>= 6;
    }
    bytes[0] = static_cast<unsigned char>(kLead[length] | code);
    return length;
}

}  // namespace

extern "C" {

iconv_t iconv_open(const char* to, const char* from)
{
    Encoding target = encodingNamed(to);
    Encoding source = encodingNamed(from);
    if (target == Encoding::Unknown || source == Encoding::Unknown) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    return reinterpret_cast<iconv_t>(new Converter{source, target});
}

std::size_t iconv(iconv_t handle, char** inBuffer, std::size_t* inLeft, char** outBuffer, std::size_t* outLeft)
{
    // No shift state to reset or flush in either encoding.
    if (!inBuffer || !*inBuffer) return 0;
    const Converter& converter = *reinterpret_cast<Converter*>(handle);
    while (*inLeft > 0) {
        std::uint32_t code = 0;
        auto* in = reinterpret_cast<const unsigned char*>(*inBuffer);
        std::size_t used = decode(converter.from, in, *inLeft, code);
        if (used == 0) return static_cast<std::size_t>(-1);
        unsigned char bytes[4];
        std::size_t made = encode(converter.to, code, bytes);
        if (made == 0) return static_cast<std::size_t>(-1);
        if (made > *outLeft) {
            errno = E2BIG;
            return static_cast<std::size_t>(-1);
        }
        for (std::size_t i = 0; i < made; ++i) (*outBuffer)[i] = static_cast<char>(bytes[i]);
        *outBuffer += made;
        *outLeft -= made;
        *inBuffer += used;
        *inLeft -= used;
    }
    return 0;
}

int iconv_close(iconv_t handle)
{
    delete reinterpret_cast<Converter*>(handle);
    return 0;
}

}  // extern "C"
