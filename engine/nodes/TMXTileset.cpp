/*
 * Looks up tile data: a tile's named property, the rectangle it covers in the tileset picture, and
 * the tileset owning a gid, whose firstGid is what turns that gid into the local id the other two
 * take.
 */
#include "engine/nodes/TMXTileset.h"

#include <algorithm>

namespace engine {

std::string TMXTileset::property(std::uint32_t localId, const std::string& name) const
{
    const auto tile = tileProperties.find(localId);
    if (tile == tileProperties.end()) return {};
    const auto value = tile->second.find(name);
    return value == tile->second.end() ? std::string() : value->second;
}

bool TMXTileset::tileRect(std::uint32_t localId, Size pictureSize, Rect& out) const
{
    const long long tileW = static_cast<long long>(tileSize.width);
    const long long tileH = static_cast<long long>(tileSize.height);
    if (tileW <= 0 || tileH <= 0) return false;
    // One extra spacing is added because the last tile needs none after it, so each tile counts as
    // tile plus spacing: 100 pixels with margin 2, spacing 1 and 31-pixel tiles give 97 / 32 = 3
    // columns.
    const long long usableW = static_cast<long long>(pictureSize.width) - 2LL * margin + spacing;
    const long long usableH = static_cast<long long>(pictureSize.height) - 2LL * margin + spacing;
    const long long columns = usableW / (tileW + spacing);
    const long long rows = usableH / (tileH + spacing);
    if (columns <= 0 || rows <= 0) return false;
    long long available = columns * rows;
    // A declared count can only lower the limit, never reach past the picture.
    if (tileCount > 0 && tileCount < available) available = tileCount;
    if (static_cast<long long>(localId) >= available) return false;
    const long long column = localId % columns;
    const long long row = localId / columns;
    out = Rect(static_cast<float>(margin + column * (tileW + spacing)),
               static_cast<float>(margin + row * (tileH + spacing)), static_cast<float>(tileW),
               static_cast<float>(tileH));
    return true;
}

const TMXTileset* findTMXTileset(const std::vector<TMXTileset>& sortedTilesets, std::uint32_t gid)
{
    auto above = std::upper_bound(
        sortedTilesets.begin(), sortedTilesets.end(), gid,
        [](std::uint32_t value, const TMXTileset& tileset) { return value < tileset.firstGid; });
    // With firstGids 1 and 101, gid 100 yields the first and 101 the second. The pointer refers
    // into the caller's vector.
    return above == sortedTilesets.begin() ? nullptr : &*(above - 1);
}

}  // namespace engine
