#pragma once
// Decoding of the text of a tile layer's <data> element into its gids (flags still set).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// `encoding` is "csv" or "base64"; `compression` is "", "zlib" or "gzip" (base64 only). The data
// must hold exactly `count` gids; base64 data must decode to exactly 4 × `count` bytes of
// little-endian gids, and decompression stops as soon as it would pass that size. False with a
// reason in `error` otherwise.
bool decodeTMXTileData(std::string_view text, const std::string& encoding, const std::string& compression,
                       std::size_t count, std::vector<std::uint32_t>& gids, std::string& error);

// One gid written as a decimal number of at most 32 bits, surrounded by optional white space.
bool parseTMXGid(std::string_view text, std::uint32_t& gid);

}  // namespace engine
