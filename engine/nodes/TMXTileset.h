#pragma once
// A tileset of a tiled map: one picture cut into equal tiles, owning the gids from `firstGid` on.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// The top four bits of a gid in a map file; the tile id is what remains once they are cleared.
namespace TMXTileFlag {
inline constexpr std::uint32_t FlippedHorizontally = 0x80000000u;
inline constexpr std::uint32_t FlippedVertically = 0x40000000u;
// Mirrors across the top-left to bottom-right diagonal, before the other two flips.
inline constexpr std::uint32_t FlippedDiagonally = 0x20000000u;
// Only meaningful on hexagonal maps; cleared and otherwise ignored.
inline constexpr std::uint32_t RotatedHexagonal120 = 0x10000000u;
inline constexpr std::uint32_t All = 0xF0000000u;
}  // namespace TMXTileFlag

struct TMXTileset {
    std::string name;
    std::uint32_t firstGid = 1;
    Size tileSize;  // pixels
    int spacing = 0;
    int margin = 0;
    // Resource name of the picture, already joined to the folder of the file that named it.
    std::string imageName;
    // As the file states it; zero when the file leaves it out (the loaded picture's size is used).
    Size imageSize;
    // Tiles the file declares; 0 when it does not say (every tile the picture holds counts).
    int tileCount = 0;
    // Tiles per row of the picture as the file declares them; 0 when it does not say.
    int columns = 0;
    // The named properties of tiles, by local id (gid − firstGid).
    std::map<std::uint32_t, std::map<std::string, std::string>> tileProperties;

    // The property of a tile, or "" when the tile has no such property.
    std::string property(std::uint32_t localId, const std::string& name) const;

    // The rectangle (pixels, origin top-left of the picture) of the tile `localId` (gid − firstGid)
    // in a picture of `pictureSize`; false when the tile lies outside the picture or the count.
    bool tileRect(std::uint32_t localId, Size pictureSize, Rect& out) const;
};

// The tileset owning `gid` (flags cleared) among tilesets sorted by firstGid: the one with the
// highest firstGid not above it; null when every firstGid is above it.
const TMXTileset* findTMXTileset(const std::vector<TMXTileset>& sortedTilesets, std::uint32_t gid);

}  // namespace engine
