#include "content/PictureFiles.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace content {
namespace {

// A header is all these readers need; a picture is never read whole.
constexpr std::size_t kHeaderBytes = 64u << 10;

std::vector<unsigned char> headOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(kHeaderBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

unsigned be16(const unsigned char* p)
{
    return (p[0] << 8) | p[1];
}
unsigned be32(const unsigned char* p)
{
    return (be16(p) << 16) | be16(p + 2);
}

}  // namespace

Size pngSize(const std::string& path)
{
    static const unsigned char sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto b = headOf(path);
    if (b.size() < 24 || std::memcmp(b.data(), sig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return {};
    const unsigned w = be32(b.data() + 16), h = be32(b.data() + 20);
    if (w > 1u << 16 || h > 1u << 16) return {};
    return {static_cast<int>(w), static_cast<int>(h)};
}

Size jpegSize(const std::string& path)
{
    const auto b = headOf(path);
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return {};
    for (std::size_t i = 2; i + 9 < b.size();) {
        if (b[i] != 0xFF) return {};
        const unsigned marker = b[i + 1];
        const std::size_t length = be16(&b[i + 2]);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return {static_cast<int>(be16(&b[i + 7])), static_cast<int>(be16(&b[i + 5]))};
        i += 2 + length;
    }
    return {};
}

}  // namespace content
