/*
 * Turns layer text into exactly `count` gids, or fails with a reason and an empty vector.
 * decodeTMXTileData picks the CSV or the base64 path by encoding; CSV tokens go through
 * parseTMXGid, while base64 bytes are inflated if needed and joined four at a time. The helpers
 * may leave a partly filled vector when they fail, and the entry point clears it.
 */
#include "engine/nodes/TMXTileData.h"

#include <charconv>

#include "engine/base/Base64.h"
#include "engine/base/Inflate.h"

namespace engine {

namespace {

// Lists the four XML white space characters itself, so the result does not depend on the locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// `more` is for callers that stop at the first surplus tile and so know a lower bound, not the
// real total.
std::string countMismatch(std::size_t found, bool more, std::size_t count)
{
    return "layer data holds " + std::string(more ? "more than " : "") + std::to_string(found) + " tiles, expected " +
           std::to_string(count);
}

// Expects `gids` to be empty, because its size serves both as the count so far and as the index in
// messages.
bool decodeCsv(std::string_view text, std::size_t count, std::vector<std::uint32_t>& gids, std::string& error)
{
    text = trim(text);
    // Some writers end the list with a comma.
    if (!text.empty() && text.back() == ',') text.remove_suffix(1);
    // Empty text has to be handled before the loop, which would read it as one bad token.
    if (text.empty()) {
        if (count == 0) return true;
        error = countMismatch(0, false, count);
        return false;
    }
    while (true) {
        std::size_t comma = text.find(',');
        // When no comma is left, find gives npos and substr takes the rest, so the last token
        // needs no case of its own.
        std::string_view token = text.substr(0, comma);
        // Tested before parsing, so a surplus token ends the loop at once and the vector cannot
        // pass `count`.
        if (gids.size() == count) {
            error = countMismatch(count, true, count);
            return false;
        }
        std::uint32_t gid = 0;
        // White space and line breaks around a number are accepted, but an empty token is not:
        // "1,,2" fails at index 1.
        if (!parseTMXGid(token, gid)) {
            error = "bad CSV tile '" + std::string(trim(token).substr(0, 16)) + "' at index " +
                    std::to_string(gids.size());
            return false;
        }
        gids.push_back(gid);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (gids.size() != count) {
        error = countMismatch(gids.size(), false, count);
        return false;
    }
    return true;
}

bool decodeBase64Tiles(std::string_view text, const std::string& compression, std::size_t count,
                       std::vector<std::uint32_t>& gids, std::string& error)
{
    std::vector<unsigned char> packed;
    if (!decodeBase64(text, packed)) {
        error = "bad base64 layer data";
        return false;
    }
    // The size is known before inflating and is passed on as the bound for the output.
    const std::size_t expected = count * 4;
    std::vector<unsigned char> inflated;
    // Points at whichever buffer holds the final bytes, so uncompressed data is used without a
    // copy.
    const std::vector<unsigned char>* bytes = &packed;
    if (compression == "zlib" || compression == "gzip") {
        CompressedFormat format = compression == "zlib" ? CompressedFormat::Zlib : CompressedFormat::Gzip;
        std::string reason;
        if (!inflateBounded(packed.data(), packed.size(), format, expected, inflated, reason)) {
            error = compression + " layer data: " + reason;
            return false;
        }
        bytes = &inflated;
    } else if (compression == "zstd") {
        error = "zstd compression is not supported";
        return false;
    } else if (!compression.empty()) {
        error = "unknown compression '" + compression.substr(0, 32) + "'";
        return false;
    }
    // Needed for uncompressed data, which had no size check before this, and for streams that end
    // short. The loop below reads 4 bytes for each gid and relies on it.
    if (bytes->size() != expected) {
        error = "layer data decodes to " + std::to_string(bytes->size()) + " bytes, expected " +
                std::to_string(expected);
        return false;
    }
    gids.resize(count);
    const unsigned char* p = bytes->data();
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        // Built byte by byte, so the host's byte order does not matter: 05 00 00 80 gives
        // 0x80000005. The casts come before the shifts because a byte would otherwise be promoted
        // to signed int, and 0x80 shifted by 24 does not fit there.
        gids[i] = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                  static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
    return true;
}

}  // namespace

// On failure `gid` keeps its old value. The wider type lets 4294967296 be parsed and then refused
// by the range test, while 4294967295 passes; a minus sign is refused by from_chars.
bool parseTMXGid(std::string_view text, std::uint32_t& gid)
{
    text = trim(text);
    if (text.empty()) return false;
    unsigned long long value = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFFFull) return false;
    gid = static_cast<std::uint32_t>(value);
    return true;
}

bool decodeTMXTileData(std::string_view text, const std::string& encoding, const std::string& compression,
                       std::size_t count, std::vector<std::uint32_t>& gids, std::string& error)
{
    gids.clear();
    bool ok = false;
    if (encoding == "csv") {
        if (!compression.empty()) {
            error = "CSV layer data cannot be compressed";
            return false;
        }
        ok = decodeCsv(text, count, gids, error);
    } else if (encoding == "base64") {
        ok = decodeBase64Tiles(text, compression, count, gids, error);
    } else {
        error = "unknown encoding '" + encoding.substr(0, 32) + "'";
    }
    // Drops tiles decoded before the failure, so a caller cannot mistake part of a layer for the
    // whole.
    if (!ok) gids.clear();
    return ok;
}

}  // namespace engine
