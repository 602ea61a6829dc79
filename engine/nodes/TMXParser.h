#pragma once
// Reads a tiled-map document (orthogonal, finite maps) into plain data. Everything in the file is
// outside input: sizes are range-checked before they allocate, every layer must match the map's
// size, and decompression never goes past the layer's size. A refused document costs one log line
// naming the file and the reason.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/TMXTileset.h"

namespace engine {

struct TMXLayerInfo {
    std::string name;
    int width = 0;  // tiles; always the map's
    int height = 0;
    bool visible = true;
    float opacity = 1;  // 0..1
    Vec2 offset;        // pixels, y up
    // Row-major from the top-left tile, flag bits still set.
    std::vector<std::uint32_t> gids;
    // The document's line of each row's first tile, for messages that point into the file.
    std::vector<int> rowLines;
};

struct TMXMapInfo {
    int width = 0;  // tiles
    int height = 0;
    int tileWidth = 0;  // pixels
    int tileHeight = 0;
    // Sorted by firstGid, each firstGid distinct.
    std::vector<TMXTileset> tilesets;
    // In file order, bottom first.
    std::vector<TMXLayerInfo> layers;
};

class TMXParser {
public:
    static constexpr int kMaxMapSide = 16384;
    static constexpr long long kMaxMapTiles = 1LL << 22;
    // Sum over all layers, so a file cannot multiply its allocation by repeating layers.
    static constexpr long long kMaxTotalTiles = 1LL << 24;
    static constexpr int kMaxTileSide = 4096;
    static constexpr int kMaxTilesets = 256;

    // Reads an external tileset file by resource name into `bytes`; false when it cannot.
    using FileReader = std::function<bool(const std::string& name, std::vector<unsigned char>& bytes)>;

    // Why a document was refused, and the line of the map document it points at (1: the file as a
    // whole; an external tileset's mistake points at the map's <tileset> element).
    struct Refusal {
        std::string reason;
        int line = 1;
    };

    // `sourceName` is the document's resource name: it names the file in the log line, and its
    // folder is where external tilesets and pictures are looked up. Without a reader, external
    // tilesets are refused. A refused document also fills `refusal` when one is given.
    static std::optional<TMXMapInfo> parse(const char* data, std::size_t length, const std::string& sourceName,
                                           const FileReader& readFile = {}, Refusal* refusal = nullptr);
    // A tileset document of its own (as an external tileset file holds); its picture is named
    // relative to `sourceName`'s folder, and its firstGid is 1.
    static std::optional<TMXTileset> parseTileset(const char* data, std::size_t length, const std::string& sourceName);
    // Reads names through FileUtils.
    static FileReader resourceReader();
    // Resolves `tmxName` through FileUtils; the tileset files and pictures it names are looked up
    // in the folder where the map was found.
    static std::optional<TMXMapInfo> load(const std::string& tmxName, Refusal* refusal = nullptr);
};

}  // namespace engine
