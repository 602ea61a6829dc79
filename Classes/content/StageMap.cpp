/*
 * Turns a parsed TMX file into the StageMap that the checks query, refusing maps whose layout they
 * could not index. load checks the size and the single tileset before it converts tile numbers,
 * because that conversion needs the tileset's first number and tile count. The lookups then share
 * one layout: cells lie row by row from the top, and -1 marks an empty one.
 */
#include "content/StageMap.h"

#include <filesystem>
#include <system_error>

#include "content/LogWatch.h"
#include "engine/nodes/TMXParser.h"

namespace content {
namespace {

// Far above any screen's worth of cells; a bigger grid is a mistake, not a map.
constexpr int kMaxCells = 256;

}  // namespace

std::optional<StageMap> StageMap::load(const std::string& tmxPath, Problems& problems)
{
    engine::TMXParser::Refusal refusal;
    std::optional<engine::TMXMapInfo> info;
    {
        const LogWatch quiet;  // the refusal becomes the problem
        // Absolute, so the engine's file search keeps it as it is.
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(tmxPath, error);
        info = engine::TMXParser::load(error ? tmxPath : absolute.string(), &refusal);
    }
    // The problem carries the path as the caller gave it, not the absolute one, so lookups by file
    // name still match.
    if (!info) return problems.push_back({{tmxPath, refusal.line}, refusal.reason}), std::nullopt;
    const auto refuse = [&](const std::string& message, int line = 1) {
        problems.push_back({{tmxPath, line}, message});
        return std::nullopt;
    };
    StageMap m;
    m.path = tmxPath;
    m.columns = info->width;
    m.rows = info->height;
    m.tileWidth = info->tileWidth;
    m.tileHeight = info->tileHeight;
    // 256 cells a side still pass; 257 are refused.
    if (m.columns > kMaxCells || m.rows > kMaxCells)
        return refuse("has no usable size (1 to " + std::to_string(kMaxCells) + " cells a side)");
    if (info->tilesets.size() != 1) return refuse("does not use exactly one tileset");
    const engine::TMXTileset& set = info->tilesets.front();
    if (static_cast<int>(set.tileSize.width) != m.tileWidth || static_cast<int>(set.tileSize.height) != m.tileHeight ||
        set.spacing != 0 || set.margin != 0)
        return refuse("has a tileset whose tiles differ from the map's cells");
    m.tilesetColumns = set.columns;
    m.tileCount = set.tileCount;
    if (m.tilesetColumns < 1 || m.tileCount < 1) return refuse("has a tileset without columns or tiles");
    m.tilesetImage = set.imageName;
    // Keyed by the tile's number within the set, as localIds is, so property can go straight from
    // a cell to its tile.
    for (const auto& [id, properties] : set.tileProperties) m.tileProperties[static_cast<int>(id)] = properties;
    for (const engine::TMXLayerInfo& source : info->layers) {
        MapLayer layer{source.name, source.visible, {}, source.rowLines};
        for (std::size_t i = 0; i < source.gids.size(); ++i) {
            const std::uint32_t gid = source.gids[i] & ~engine::TMXTileFlag::All;  // flips are no part of the tile
            // Testing against firstGid first keeps the unsigned subtraction from wrapping. With
            // firstGid 1 and 20 tiles, 1 to 20 pass and become 0 to 19, while 21 is refused. The
            // refusal finds its row by division: index 32 in a map of 15 columns lies in row 2.
            if (gid != 0 && (gid < set.firstGid || gid - set.firstGid >= static_cast<std::uint32_t>(m.tileCount)))
                return refuse("uses a tile outside its tileset in layer " + layer.name,
                              source.rowLines[i / static_cast<std::size_t>(m.columns)]);
            layer.localIds.push_back(gid == 0 ? -1 : static_cast<int>(gid - set.firstGid));
        }
        m.layers.push_back(std::move(layer));
    }
    return m;
}

// The first layer of that name, or null; the pointer is into `layers`.
const MapLayer* StageMap::layer(const std::string& name) const
{
    for (const auto& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

std::set<Cell> StageMap::cellsOf(const std::string& layerName) const
{
    std::set<Cell> out;
    if (const auto* l = layer(layerName))
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (l->localIds[static_cast<std::size_t>(r) * columns + c] >= 0) out.insert({c, r});
    return out;
}

// An unknown layer, a cell outside the map or a row without a recorded line falls back to the
// place of the map itself.
Place StageMap::placeOf(const std::string& layerName, Cell cell) const
{
    const auto* l = layer(layerName);
    if (!l || !inside(cell) || static_cast<std::size_t>(cell.row) >= l->rowLines.size()) return place();
    return {path, l->rowLines[static_cast<std::size_t>(cell.row)]};
}

std::string StageMap::property(const std::string& layerName, Cell cell, const std::string& name) const
{
    const auto* l = layer(layerName);
    if (!l || !inside(cell)) return {};
    // An empty cell gives -1 here, which finds no tile and so ends in the same empty string as a
    // missing property.
    const int id = l->localIds[static_cast<std::size_t>(cell.row) * columns + cell.column];
    const auto tile = tileProperties.find(id);
    if (tile == tileProperties.end()) return {};
    const auto it = tile->second.find(name);
    return it == tile->second.end() ? std::string() : it->second;
}

// Rows count down from the top but y grows upwards, hence the subtraction from the map's full
// height. With 8 rows of 80 by 80 cells, column 2, row 0 has its centre at offsetX + 200 and
// offsetY + 640 - 40 = offsetY + 600.
std::pair<int, int> cellCentre(const StageMap& map, Cell c)
{
    return {c.column * map.tileWidth + Screen::offsetX + map.tileWidth / 2,
            Screen::offsetY + map.rows * map.tileHeight - c.row * map.tileHeight - map.tileHeight / 2};
}

}  // namespace content
