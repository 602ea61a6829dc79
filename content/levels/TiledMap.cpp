/*
 * Turns a TMX map and the external tileset it names into plain grids of tile ids, refusing input
 * outside the limits set here. TiledMap::load reads the map size first, then hands the tileset to
 * Tileset::load, then parses the layers against that size. A failure travels up as an empty
 * optional with a line on stderr at each level, so a bad tileset prints one line for itself and
 * one for the map. After loading, localId turns a stored gid into the id that Tileset::property
 * expects.
 */
#include "TiledMap.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace levels {
namespace {

constexpr std::size_t kMaxFileBytes = 4u << 20;
// The limit holds for each side, so a map may have up to 256 x 256 = 65536 cells.
constexpr int kMaxCells = 256;
// TMX keeps flips and rotation in the top four bits of a gid: 2147483653 (0x80000005) becomes tile
// 5 once they are cleared.
constexpr uint32_t kFlipBits = 0xF0000000u;

// Returning nullopt_t lets both load functions return this directly, whatever their optional
// holds.
std::nullopt_t fail(const std::string& path, const char* what)
{
    std::fprintf(stderr, "level tools: %s: %s\n", path.c_str(), what);
    return std::nullopt;
}

// Both bounds are inclusive. A missing, non-numeric or out-of-range attribute gives false and
// leaves out as it was.
bool intAttribute(const tinyxml2::XMLElement* e, const char* name, int lo, int hi, int& out)
{
    int value = 0;
    if (e->QueryIntAttribute(name, &value) != tinyxml2::XML_SUCCESS || value < lo || value > hi) return false;
    out = value;
    return true;
}

// Keeps the trailing slash so that a file name can be appended directly: "map/a.tmx" gives "map/",
// and "a.tmx" gives "".
std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Commas and white space separate alike, so line breaks between rows carry no meaning; only the
// total count is checked.
bool parseCsv(const char* text, std::size_t expected, std::vector<uint32_t>& out)
{
    out.clear();
    const char* p = text ? text : "";
    while (*p) {
        while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t' || *p == ',') ++p;
        if (!*p) break;
        char* end = nullptr;
        const unsigned long long v = std::strtoull(p, &end, 10);
        // end == p means that no number starts here. The size test comes before the push, so a
        // surplus value fails at once instead of growing the list.
        if (end == p || v > 0xFFFFFFFFull || out.size() >= expected) return false;
        out.push_back(static_cast<uint32_t>(v) & ~kFlipBits);
        p = end;
    }
    return out.size() == expected;
}

}  // namespace

bool readTextFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    // The limit is inclusive and tested after reading, so out holds the text even when an
    // oversized file gives false.
    return out.size() <= kMaxFileBytes;
}

std::string Tileset::property(int localId, const std::string& name) const
{
    const auto tile = properties.find(localId);
    if (tile == properties.end()) return {};
    const auto value = tile->second.find(name);
    return value == tile->second.end() ? std::string() : value->second;
}

std::optional<Tileset> Tileset::load(const std::string& path)
{
    std::string text;
    tinyxml2::XMLDocument doc;
    if (!readTextFile(path, text)) return fail(path, "cannot be read");
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return fail(path, "is not well-formed XML");
    const auto* root = doc.FirstChildElement("tileset");
    Tileset set;
    // The tile count has to be known before the tile loop, which uses it as the upper bound for
    // ids.
    if (!root || !intAttribute(root, "tilewidth", 1, 1024, set.tileWidth) ||
        !intAttribute(root, "tileheight", 1, 1024, set.tileHeight) ||
        !intAttribute(root, "columns", 1, 256, set.columns) ||
        !intAttribute(root, "tilecount", 1, 65536, set.tileCount))
        return fail(path, "lacks a valid tile size, column count or tile count");
    const auto* image = root->FirstChildElement("image");
    if (!image || !image->Attribute("source")) return fail(path, "names no image");
    set.image = image->Attribute("source");
    for (const auto* tile = root->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
        int id = 0;
        if (!intAttribute(tile, "id", 0, set.tileCount - 1, id))
            return fail(path, "has a tile id outside its tile count");
        const auto* props = tile->FirstChildElement("properties");
        for (const auto* p = props ? props->FirstChildElement("property") : nullptr; p;
             p = p->NextSiblingElement("property")) {
            // A property without a value attribute is skipped and later reads as "". When a name
            // repeats within a tile, the last value wins.
            if (p->Attribute("name") && p->Attribute("value"))
                set.properties[id][p->Attribute("name")] = p->Attribute("value");
        }
    }
    return set;
}

std::optional<TiledMap> TiledMap::load(const std::string& path)
{
    std::string text;
    tinyxml2::XMLDocument doc;
    if (!readTextFile(path, text)) return fail(path, "cannot be read");
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return fail(path, "is not well-formed XML");
    const auto* root = doc.FirstChildElement("map");
    TiledMap map;
    if (!root || !intAttribute(root, "width", 1, kMaxCells, map.m_columns) ||
        !intAttribute(root, "height", 1, kMaxCells, map.m_rows))
        return fail(path, "lacks a valid map size");
    const auto* tileset = root->FirstChildElement("tileset");
    int firstGid = 0;
    if (!tileset || !tileset->Attribute("source") || !intAttribute(tileset, "firstgid", 1, 1 << 24, firstGid))
        return fail(path, "names no external tileset");
    auto set = Tileset::load(folderOf(path) + tileset->Attribute("source"));
    if (!set) return fail(path, "has an unusable tileset");
    map.m_tileset = *set;
    // The first gid is stored in the map, not in the tileset file, so it is filled in here; until
    // then the set keeps its default of 1.
    map.m_tileset.firstGid = static_cast<uint32_t>(firstGid);
    const std::size_t cells = static_cast<std::size_t>(map.m_columns) * map.m_rows;
    for (const auto* e = root->FirstChildElement("layer"); e; e = e->NextSiblingElement("layer")) {
        const auto* data = e->FirstChildElement("data");
        const char* encoding = data ? data->Attribute("encoding") : nullptr;
        TileLayer layer;
        layer.name = e->Attribute("name") ? e->Attribute("name") : "";
        layer.visible = e->IntAttribute("visible", 1) != 0;
        // The encoding test comes first because encoding is null when there is no data element,
        // and data is dereferenced after it.
        if (!encoding || std::string(encoding) != "csv" || !parseCsv(data->GetText(), cells, layer.gids))
            return fail(path, "has a layer that is not a CSV grid of the map's size");
        map.m_layers.push_back(std::move(layer));
    }
    return map;
}

const TileLayer* TiledMap::layer(const std::string& name) const
{
    // With duplicate names the first layer in file order wins. The pointer refers into m_layers
    // and must not outlive the map.
    for (const auto& l : m_layers)
        if (l.name == name) return &l;
    return nullptr;
}

int TiledMap::localId(const TileLayer& layer, int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return -1;
    // Row-major index: on a map 10 columns wide, column 3 of row 2 is entry 23.
    const uint32_t gid = layer.gids[static_cast<std::size_t>(row) * m_columns + column];
    // Gid 0 marks an empty cell and ends here, as firstGid is at least 1. Testing before the
    // unsigned subtraction keeps it from wrapping round.
    if (gid < m_tileset.firstGid) return -1;
    const uint32_t local = gid - m_tileset.firstGid;
    return local < static_cast<uint32_t>(m_tileset.tileCount) ? static_cast<int>(local) : -1;
}

}  // namespace levels
