/*
 * Turns a tiled map and its external tileset into a StageMap and answers questions about its
 * cells. load() checks the size, the tileset and then each layer, and gives up at the first fault,
 * so a returned map has full grids and valid tile ids. The lookups depend on that: they index
 * localIds by row and column without checking its length. cellCentre() converts a cell to screen
 * coordinates for checks that measure distances.
 */
#include "content/StageMap.h"

#include <cstdlib>

namespace content {
namespace {

// Far above any screen's worth of cells; a bigger grid is a mistake, not a map.
constexpr int kMaxCells = 256;

// `line` is where the text begins; each row's first cell records its line in `rowLines`.
bool readGids(const char* text, std::size_t expected, std::size_t columns, int line, std::vector<long long>& out,
              std::vector<int>& rowLines)
{
    // An element without text counts as empty, which then fails the final count.
    const char* p = text ? text : "";
    while (*p) {
        // Commas and white space are skipped alike, so a comma at the end of a row does no harm.
        // Missing values show up in the count at the end.
        if (*p == ',' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
            line += *p == '\n' ? 1 : 0;
            ++p;
            continue;
        }
        // A multiple of `columns` means the next value opens a row. With 12 columns, values 0, 12
        // and 24 record their lines. `columns` must not be zero, which load() ensures.
        if (out.size() % columns == 0) rowLines.push_back(line);
        char* end = nullptr;
        const long long v = std::strtoll(p, &end, 10);
        // Refuses text that is no number, a value outside 32 bits, and one value more than the
        // grid holds.
        if (end == p || v < 0 || v > 0xFFFFFFFFll || out.size() == expected) return false;
        // The mask clears the top four bits: 2147483653, which is 0x80000005, becomes tile 5.
        out.push_back(v & 0x0FFFFFFFll);  // flip flags are not part of the tile
        p = end;
    }
    return out.size() == expected;
}

}  // namespace

std::optional<StageMap> StageMap::load(const std::string& tmxPath, Problems& problems)
{
    tinyxml2::XMLDocument doc, tsx;
    if (!parseFile(tmxPath, doc, problems)) return std::nullopt;
    const auto refuse = [&](const tinyxml2::XMLElement* at, const std::string& message) {
        problems.push_back({{tmxPath, at ? at->GetLineNum() : 1}, message});
        return std::nullopt;
    };
    const auto* root = doc.FirstChildElement("map");
    if (!root) return refuse(nullptr, "has no map element");
    StageMap m;
    m.path = tmxPath;
    m.columns = root->IntAttribute("width");
    m.rows = root->IntAttribute("height");
    m.tileWidth = root->IntAttribute("tilewidth");
    m.tileHeight = root->IntAttribute("tileheight");
    // Must precede the layers: the row arithmetic divides by the columns, and the limit keeps a
    // grid to 65536 cells.
    if (m.columns < 1 || m.rows < 1 || m.columns > kMaxCells || m.rows > kMaxCells || m.tileWidth < 1 ||
        m.tileHeight < 1)
        return refuse(root, "has no usable size (1 to " + std::to_string(kMaxCells) + " cells a side)");
    if (std::string(root->Attribute("orientation") ? root->Attribute("orientation") : "") != "orthogonal" ||
        root->IntAttribute("infinite", 0) != 0)
        return refuse(root, "is not an orthogonal, finite map");
    const auto* set = root->FirstChildElement("tileset");
    // With a single tileset, one firstgid is enough to turn the map's numbers into tile ids.
    if (!set || !set->Attribute("source") || set->NextSiblingElement("tileset"))
        return refuse(set ? set : root, "does not use exactly one external tileset");
    const long long firstGid = set->Int64Attribute("firstgid", 0);
    // Keeps the slash, so "map/map_1_1.tmx" gives "map/". Without a slash, npos + 1 wraps to 0 and
    // the folder is empty.
    const std::string folder = tmxPath.substr(0, tmxPath.find_last_of('/') + 1);
    if (!parseFile(folder + set->Attribute("source"), tsx, problems) || !tsx.FirstChildElement("tileset"))
        return refuse(set, "names a tileset that cannot be read");
    const auto* ts = tsx.FirstChildElement("tileset");
    // Spacing and margin must be zero because checkTilesetPicture() works out the picture's size
    // from the tiles alone.
    if (ts->IntAttribute("tilewidth") != m.tileWidth || ts->IntAttribute("tileheight") != m.tileHeight ||
        ts->IntAttribute("spacing", 0) != 0 || ts->IntAttribute("margin", 0) != 0)
        return refuse(set, "has a tileset whose tiles differ from the map's cells");
    m.tilesetColumns = ts->IntAttribute("columns");
    m.tileCount = ts->IntAttribute("tilecount");
    const auto* image = ts->FirstChildElement("image");
    if (m.tilesetColumns < 1 || m.tileCount < 1 || !image || !image->Attribute("source"))
        return refuse(set, "has a tileset without columns, tiles or picture");
    m.tilesetImage = folder + image->Attribute("source");
    // Keyed by the tile's id within the tileset, the same numbering as localIds, so property() can
    // look up a cell's tile directly.
    for (const auto* t = ts->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
        const auto* props = t->FirstChildElement("properties");
        for (const auto* p = props ? props->FirstChildElement("property") : nullptr; p;
             p = p->NextSiblingElement("property"))
            if (p->Attribute("name") && p->Attribute("value"))
                m.tileProperties[t->IntAttribute("id")][p->Attribute("name")] = p->Attribute("value");
    }
    const std::size_t cells = static_cast<std::size_t>(m.columns) * m.rows;
    for (const auto* e = root->FirstChildElement("layer"); e; e = e->NextSiblingElement("layer")) {
        const auto* data = e->FirstChildElement("data");
        std::vector<long long> gids;
        MapLayer layer{e->Attribute("name") ? e->Attribute("name") : "", e->IntAttribute("visible", 1) != 0, {}, {}};
        if (!data || std::string(data->Attribute("encoding") ? data->Attribute("encoding") : "") != "csv" ||
            !readGids(data->GetText(), cells, static_cast<std::size_t>(m.columns), data->GetLineNum(), gids,
                      layer.rowLines))
            return refuse(data ? data : e, "has a layer that is not a CSV grid of the map's size");
        // With firstgid 1 and 20 tiles, numbers 1 to 20 become ids 0 to 19. Zero marks an empty
        // cell and becomes -1, which keeps it apart from tile 0.
        for (const long long gid : gids) {
            if (gid != 0 && (gid < firstGid || gid - firstGid >= m.tileCount))
                return refuse(data, "uses a tile outside its tileset in layer " + layer.name);
            layer.localIds.push_back(gid == 0 ? -1 : static_cast<int>(gid - firstGid));
        }
        m.layers.push_back(std::move(layer));
    }
    return m;
}

const MapLayer* StageMap::layer(const std::string& name) const
{
    for (const auto& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

// A layer that does not exist gives an empty set, the same as a layer without tiles; use layer()
// to tell them apart.
std::set<Cell> StageMap::cellsOf(const std::string& layerName) const
{
    std::set<Cell> out;
    if (const auto* l = layer(layerName))
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (l->localIds[static_cast<std::size_t>(r) * columns + c] >= 0) out.insert({c, r});
    return out;
}

Place StageMap::placeOf(const std::string& layerName, Cell cell) const
{
    const auto* l = layer(layerName);
    // An unknown layer or an outside cell still gets a usable place: the map file without a row.
    if (!l || !inside(cell) || static_cast<std::size_t>(cell.row) >= l->rowLines.size()) return place();
    return {path, l->rowLines[static_cast<std::size_t>(cell.row)]};
}

std::string StageMap::property(const std::string& layerName, Cell cell, const std::string& name) const
{
    const auto* l = layer(layerName);
    if (!l || !inside(cell)) return {};
    // Row-major index: with 12 columns, cell (1,6) is entry 73. An empty cell's -1 is no tile id,
    // so it ends in the empty string, as does a property that is not set.
    const int id = l->localIds[static_cast<std::size_t>(cell.row) * columns + cell.column];
    const auto tile = tileProperties.find(id);
    if (tile == tileProperties.end()) return {};
    const auto it = tile->second.find(name);
    return it == tile->second.end() ? std::string() : it->second;
}

// Rows count down from the top while y grows upwards, hence the subtraction from the map's height.
// On 7 rows of 80 x 80 tiles, cell (1,6) has x = 80 - 8 + 40 = 112 and y = -15 + 560 - 480 - 40 =
// 25.
std::pair<int, int> cellCentre(const StageMap& map, Cell c)
{
    return {c.column * map.tileWidth + Screen::offsetX + map.tileWidth / 2,
            Screen::offsetY + map.rows * map.tileHeight - c.row * map.tileHeight - map.tileHeight / 2};
}

}  // namespace content
