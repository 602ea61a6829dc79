/*
 * Turns the XML text of a tiled map, or of a single tileset, into plain structures, or refuses it
 * with one reason and a line number. The public functions fetch the bytes and work out the folder
 * that relative names start from, then give both to a Reader, which walks the elements and checks
 * ranges as it goes. Its steps return false on a failure, and the callers pass that straight up,
 * so a refused document yields no partial result. Limits on sizes and counts are tested before the
 * work they bound. The refusal and the running tile total live in the Reader, so each document
 * needs a fresh one.
 */
#include "engine/nodes/TMXParser.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/nodes/TMXTileData.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;

// A name without a folder gives an empty string, which joinPath takes as nothing to prepend:
// "maps/town.tmx" gives "maps", "town.tmx" gives "".
std::string folderOf(const std::string& name)
{
    return std::filesystem::path(name).parent_path().generic_string();
}

// Works on the text alone and never touches the disk: "maps/town" with "../tiles/a.png" gives
// "maps/tiles/a.png". An absolute name ignores the folder.
std::string joinPath(const std::string& folder, const std::string& name)
{
    std::filesystem::path path(name);
    if (path.is_absolute() || folder.empty()) return path.lexically_normal().generic_string();
    return (std::filesystem::path(folder) / path).lexically_normal().generic_string();
}

// Attribute text clipped for log lines, so a hostile value cannot flood the log.
std::string shown(const char* text)
{
    std::string value = text ? text : "";
    if (value.size() > 32) value = value.substr(0, 32) + "...";
    return value;
}

// Reads one document. m_refusal and m_totalTiles build up during the read and are not reset, so an
// instance must not be used for a second document.
class Reader {
public:
    // The file reader is kept by reference, so the caller's object must outlive this one.
    Reader(std::string folder, const TMXParser::FileReader& readFile)
        : m_folder(std::move(folder)), m_readFile(readFile)
    {
    }

    std::optional<TMXMapInfo> read(const char* data, std::size_t length)
    {
        if (!data || length == 0) return failed("empty document");
        tinyxml2::XMLDocument document;
        if (document.Parse(data, length) != tinyxml2::XML_SUCCESS) {
            // fail is called directly here and its result dropped, since this function returns an
            // optional and not a bool.
            fail(std::string("XML error ") + document.ErrorName() + " at line " +
                     std::to_string(document.ErrorLineNum()),
                 document.ErrorLineNum());
            return std::nullopt;
        }
        const XMLElement* root = document.RootElement();
        if (!root || std::strcmp(root->Name(), "map") != 0)
            return failed("root element is not <map>", root ? root->GetLineNum() : 1);
        // Filled in place by readMap and handed out only when the whole map was accepted.
        TMXMapInfo map;
        if (!readMap(*root, map)) return std::nullopt;
        return map;
    }

    std::optional<TMXTileset> readTilesetDocument(const char* data, std::size_t length)
    {
        tinyxml2::XMLDocument document;
        // When the data is empty, Parse is not called and the error line is 0, which fail raises
        // to 1.
        if (!data || length == 0 || document.Parse(data, length) != tinyxml2::XML_SUCCESS)
            return failed("not an XML document", document.ErrorLineNum());
        const XMLElement* root = document.RootElement();
        if (!root || std::strcmp(root->Name(), "tileset") != 0) return failed("root element is not <tileset>");
        // firstGid keeps its default here, because that number belongs to the map that uses the
        // tileset and not to the tileset's own document.
        TMXTileset tileset;
        if (!readTilesetBody(*root, m_folder, tileset)) return std::nullopt;
        return tileset;
    }

    const TMXParser::Refusal& refusal() const { return m_refusal; }

private:
    // Returns nullopt so that a function giving an optional can record the reason and leave in one
    // statement, as fail does for those giving a bool.
    std::nullopt_t failed(std::string reason, int line = 1)
    {
        fail(std::move(reason), line);
        return std::nullopt;
    }
    // The first failure counts; `line` is where it lies in the document being read.
    bool fail(std::string reason, int line)
    {
        // An empty reason means that nothing has failed yet, so a reason passed in must not be
        // empty. The line is kept at 1 or above.
        if (m_refusal.reason.empty()) m_refusal = {std::move(reason), std::max(1, line)};
        return false;
    }

    // Accepts an attribute only if its whole text is one decimal number within min and max. An
    // absent optional attribute succeeds and leaves out untouched, so the caller's starting value
    // serves as the default.
    bool readInteger(const XMLElement& element, const char* name, long long min, long long max, bool required,
                     long long& out)
    {
        const char* text = element.Attribute(name);
        if (!text) {
            if (!required) return true;
            return fail(std::string("<") + element.Name() + "> has no '" + name + "'", element.GetLineNum());
        }
        long long value = 0;
        std::string_view view(text);
        auto [end, status] = std::from_chars(view.data(), view.data() + view.size(), value);
        // from_chars skips no blanks and takes no plus sign, and the end test catches leftovers: "
        // 5", "+5", "5px" and "" are all refused. A number too large for long long is reported
        // through the status.
        if (status != std::errc() || end != view.data() + view.size() || value < min || value > max) {
            return fail(std::string("<") + element.Name() + "> '" + name + "' = '" + shown(text) +
                            "' is not a whole number in " + std::to_string(min) + ".." + std::to_string(max),
                        element.GetLineNum());
        }
        out = value;
        return true;
    }

    bool readInt(const XMLElement& element, const char* name, int min, int max, bool required, int& out)
    {
        // Starting from out carries the caller's default through when the attribute is absent.
        long long value = out;
        if (!readInteger(element, name, min, max, required, value)) return false;
        // Cannot lose digits: the value is either the old int or lies between two int bounds.
        out = static_cast<int>(value);
        return true;
    }

    // The attribute is optional and keeps the caller's default when absent. from_chars ignores the
    // locale, so the decimal sign is a point on every system.
    bool readReal(const XMLElement& element, const char* name, double min, double max, float& out)
    {
        const char* text = element.Attribute(name);
        if (!text) return true;
        double value = 0;
        std::string_view view(text);
        auto [end, status] = std::from_chars(view.data(), view.data() + view.size(), value);
        // from_chars also reads "nan" and "inf". NaN would pass both range comparisons, since each
        // is false for it, so it needs the test for finite values.
        if (status != std::errc() || end != view.data() + view.size() || !std::isfinite(value) || value < min ||
            value > max) {
            return fail(std::string("<") + element.Name() + "> '" + name + "' = '" + shown(text) +
                            "' is not a number in range",
                        element.GetLineNum());
        }
        out = static_cast<float>(value);
        return true;
    }

    // Order matters: the map's size has to be read and limited before the children, because
    // readLayer takes its tile count from it. Child elements other than tilesets and layers are
    // skipped, and layers keep their document order.
    bool readMap(const XMLElement& root, TMXMapInfo& map)
    {
        if (const char* orientation = root.Attribute("orientation");
            orientation && std::strcmp(orientation, "orthogonal") != 0) {
            return fail("orientation '" + shown(orientation) + "' is not supported", root.GetLineNum());
        }
        // An absent attribute counts as finite, and so does exactly "0".
        if (const char* infinite = root.Attribute("infinite"); infinite && std::strcmp(infinite, "0") != 0) {
            return fail("infinite maps are not supported", root.GetLineNum());
        }
        if (!readInt(root, "width", 1, TMXParser::kMaxMapSide, true, map.width) ||
            !readInt(root, "height", 1, TMXParser::kMaxMapSide, true, map.height) ||
            !readInt(root, "tilewidth", 0, TMXParser::kMaxTileSide, true, map.tileWidth) ||
            !readInt(root, "tileheight", 0, TMXParser::kMaxTileSide, true, map.tileHeight)) {
            return false;
        }
        // Widened before multiplying, so the product is exact even where it would not fit an int.
        if (static_cast<long long>(map.width) * map.height > TMXParser::kMaxMapTiles) {
            return fail("the map has no usable size: " + std::to_string(map.width) + "x" + std::to_string(map.height) +
                            " exceeds " + std::to_string(TMXParser::kMaxMapTiles) + " tiles",
                        root.GetLineNum());
        }
        if (map.tileWidth == 0 || map.tileHeight == 0) {
            return fail("tile size " + std::to_string(map.tileWidth) + "x" + std::to_string(map.tileHeight) +
                            " is not supported",
                        root.GetLineNum());
        }
        for (const XMLElement* child = root.FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (std::strcmp(child->Name(), "tileset") == 0) {
                if (!readTileset(*child, map)) return false;
            } else if (std::strcmp(child->Name(), "layer") == 0) {
                if (!readLayer(*child, map)) return false;
            }
        }
        // A document may list its tilesets in any order, but the layers' tile lookup works on a
        // list sorted by firstGid.
        std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                         [](const TMXTileset& a, const TMXTileset& b) { return a.firstGid < b.firstGid; });
        // After sorting, equal first ids are neighbours, so one pass over adjacent pairs finds
        // them. With two equal ids, a gid could not be tied to one tileset.
        for (std::size_t i = 1; i < map.tilesets.size(); ++i) {
            if (map.tilesets[i].firstGid == map.tilesets[i - 1].firstGid) {
                return fail("two tilesets share firstgid " + std::to_string(map.tilesets[i].firstGid), root.GetLineNum());
            }
        }
        return true;
    }

    // Takes firstgid from the map's own element in both cases; the rest comes from that element
    // or, when it names a source, from the root of the other document.
    bool readTileset(const XMLElement& element, TMXMapInfo& map)
    {
        // Tested before anything is read, so the limit also bounds how many external files one map
        // can open.
        if (map.tilesets.size() >= static_cast<std::size_t>(TMXParser::kMaxTilesets)) {
            return fail("more than " + std::to_string(TMXParser::kMaxTilesets) + " tilesets", element.GetLineNum());
        }
        TMXTileset tileset;
        long long firstGid = 0;
        // The upper bound is the largest id without flag bits, so a first id can never be mistaken
        // for a flipped tile.
        if (!readInteger(element, "firstgid", 1, ~TMXTileFlag::All, true, firstGid)) return false;
        tileset.firstGid = static_cast<std::uint32_t>(firstGid);
        const char* source = element.Attribute("source");
        if (!source) {
            if (!readTilesetBody(element, m_folder, tileset)) return false;
            map.tilesets.push_back(std::move(tileset));
            return true;
        }
        // An external tileset: its own document, whose picture is relative to its own folder.
        std::string name = joinPath(m_folder, source);
        std::vector<unsigned char> bytes;
        const int at = element.GetLineNum();
        // An empty reader is allowed and means that external tilesets are refused.
        if (!m_readFile || !m_readFile(name, bytes))
            return fail("cannot read tileset file '" + shown(source) + "'", at);
        tinyxml2::XMLDocument document;
        if (bytes.empty() ||
            document.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
            return fail("tileset file '" + shown(source) + "': not an XML document", at);
        }
        const XMLElement* root = document.RootElement();
        if (!root || std::strcmp(root->Name(), "tileset") != 0) {
            return fail("tileset file '" + shown(source) + "': root element is not <tileset>", at);
        }
        // The body reader does not look at a source attribute, so a tileset file cannot lead on to
        // another one and the reading ends here.
        if (!readTilesetBody(*root, folderOf(name), tileset)) {
            // Overwrites the refusal directly, because fail would keep the inner one. That one's
            // line counts within the tileset file, while callers expect a line of the map, so the
            // reason is kept and the line becomes that of the element naming the file.
            m_refusal = {"tileset file '" + shown(source) + "': " + m_refusal.reason, at};
            return false;
        }
        map.tilesets.push_back(std::move(tileset));
        return true;
    }

    // Shared by embedded and external tilesets. folder is that of the document holding the
    // element, which for an external tileset differs from the map's folder.
    bool readTilesetBody(const XMLElement& element, const std::string& folder, TMXTileset& tileset)
    {
        tileset.name = element.Attribute("name") ? element.Attribute("name") : "";
        int tileW = 0, tileH = 0;
        if (!readInt(element, "tilewidth", 1, TMXParser::kMaxTileSide, true, tileW) ||
            !readInt(element, "tileheight", 1, TMXParser::kMaxTileSide, true, tileH) ||
            !readInt(element, "spacing", 0, TMXParser::kMaxTileSide, false, tileset.spacing) ||
            !readInt(element, "margin", 0, TMXParser::kMaxTileSide, false, tileset.margin) ||
            !readInt(element, "tilecount", 0, static_cast<int>(~TMXTileFlag::All), false, tileset.tileCount) ||
            !readInt(element, "columns", 0, TMXParser::kMaxMapSide, false, tileset.columns)) {
            return false;
        }
        tileset.tileSize = Size(static_cast<float>(tileW), static_cast<float>(tileH));
        const XMLElement* image = element.FirstChildElement("image");
        const char* source = image ? image->Attribute("source") : nullptr;
        if (!source || !*source) {
            return fail("tileset '" + shown(tileset.name.c_str()) +
                            "' has no picture (collections of pictures are not supported)",
                        element.GetLineNum());
        }
        // The picture's stated size is optional and stays 0 x 0 when the document leaves it out.
        int imageW = 0, imageH = 0;
        if (!readInt(*image, "width", 0, 1 << 16, false, imageW) ||
            !readInt(*image, "height", 0, 1 << 16, false, imageH)) {
            return false;
        }
        tileset.imageName = joinPath(folder, source);
        tileset.imageSize = Size(static_cast<float>(imageW), static_cast<float>(imageH));
        return readTileProperties(element, tileset);
    }

    // Ids here count from 0 within the tileset and are not gids, so they need firstGid added to
    // match a layer's tiles.
    bool readTileProperties(const XMLElement& element, TMXTileset& tileset)
    {
        for (const XMLElement* tile = element.FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
            long long id = 0;
            if (!readInteger(*tile, "id", 0, ~TMXTileFlag::All, true, id)) return false;
            const XMLElement* properties = tile->FirstChildElement("properties");
            for (const XMLElement* p = properties ? properties->FirstChildElement("property") : nullptr; p;
                 p = p->NextSiblingElement("property")) {
                // A property lacking either attribute is skipped without refusing the tileset.
                // When a name comes twice for one tile, the later value wins.
                if (p->Attribute("name") && p->Attribute("value"))
                    tileset.tileProperties[static_cast<std::uint32_t>(id)][p->Attribute("name")] = p->Attribute("value");
            }
        }
        return true;
    }

    // Refuses on the cheap attributes first and decodes the tile data last, once its size is known
    // to be within the limits.
    bool readLayer(const XMLElement& element, TMXMapInfo& map)
    {
        TMXLayerInfo layer;
        layer.name = element.Attribute("name") ? element.Attribute("name") : "";
        // The map's size is the default, so a layer that states none passes the comparison below.
        layer.width = map.width;
        layer.height = map.height;
        if (!readInt(element, "width", 0, TMXParser::kMaxMapSide, false, layer.width) ||
            !readInt(element, "height", 0, TMXParser::kMaxMapSide, false, layer.height)) {
            return false;
        }
        if (layer.width != map.width || layer.height != map.height) {
            return fail("layer '" + shown(layer.name.c_str()) + "' is " + std::to_string(layer.width) + "x" +
                            std::to_string(layer.height) + " tiles but the map is " + std::to_string(map.width) +
                            "x" + std::to_string(map.height),
                        element.GetLineNum());
        }
        int visible = 1;
        float offsetX = 0, offsetY = 0;
        if (!readInt(element, "visible", 0, 1, false, visible) || !readReal(element, "opacity", 0, 1, layer.opacity) ||
            !readReal(element, "offsetx", -1e6, 1e6, offsetX) || !readReal(element, "offsety", -1e6, 1e6, offsetY)) {
            return false;
        }
        layer.visible = visible != 0;
        // The file measures y downwards.
        layer.offset = Vec2(offsetX, -offsetY);

        const std::size_t count = static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
        // Counted over all layers and before decoding, so many layers that are each within the
        // map's limit cannot together demand unbounded memory.
        m_totalTiles += static_cast<long long>(count);
        if (m_totalTiles > TMXParser::kMaxTotalTiles) {
            return fail("layers hold more than " + std::to_string(TMXParser::kMaxTotalTiles) + " tiles in all",
                        element.GetLineNum());
        }
        const XMLElement* data = element.FirstChildElement("data");
        if (!data) return fail("layer '" + shown(layer.name.c_str()) + "' has no data", element.GetLineNum());
        if (data->FirstChildElement("chunk"))
            return fail("chunked layer data (infinite maps) is not supported", data->GetLineNum());
        const char* encoding = data->Attribute("encoding");
        const char* compression = data->Attribute("compression");
        std::string reason;
        // GetText returns null for an element without leading text, such as one that starts with
        // tile elements; an empty string lets the decoder take it like other input.
        const char* text = data->GetText() ? data->GetText() : "";
        // The presence of the encoding attribute picks the path: with it the text is decoded,
        // without it the tile elements are read. Either way count is the number of tiles wanted,
        // and reason is used only on failure.
        bool ok = encoding ? decodeTMXTileData(text, encoding, compression ? compression : "", count, layer.gids, reason)
                           : readTileElements(*data, count, layer.gids, reason);
        if (!ok) return fail("layer '" + shown(layer.name.c_str()) + "': " + reason, data->GetLineNum());
        layer.rowLines = rowLines(*data, encoding && std::strcmp(encoding, "csv") == 0 ? text : nullptr, map.width,
                                  map.height);
        map.layers.push_back(std::move(layer));
        return true;
    }

    // CSV rows are found by counting values and line breaks; tile elements carry their own line;
    // other encodings put every row on the data element's line.
    static std::vector<int> rowLines(const XMLElement& data, const char* csv, int columns, int rows)
    {
        std::vector<int> lines;
        lines.reserve(static_cast<std::size_t>(rows));
        if (csv) {
            int line = data.GetLineNum();
            long long values = 0;
            bool inValue = false;
            for (const char* p = csv; *p && static_cast<int>(lines.size()) < rows; ++p) {
                const bool separator = *p == ',' || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n';
                if (!separator && !inValue && values++ % columns == 0) lines.push_back(line);
                inValue = !separator;
                // Comes after the value test, so a line break counts only for what follows it.
                if (*p == '\n') ++line;
            }
        } else if (!data.Attribute("encoding")) {
            long long index = 0;
            for (const XMLElement* tile = data.FirstChildElement("tile"); tile && static_cast<int>(lines.size()) < rows;
                 tile = tile->NextSiblingElement("tile"))
                if (index++ % columns == 0) lines.push_back(tile->GetLineNum());
        }
        // Both loops stop at rows entries, so this only pads: it fills in rows not found, and
        // every row for the other encodings.
        lines.resize(static_cast<std::size_t>(rows), data.GetLineNum());
        return lines;
    }

    // Succeeds only with exactly count tiles, the number that TMXLayer needs to index its grid by
    // row and column.
    static bool readTileElements(const XMLElement& data, std::size_t count, std::vector<std::uint32_t>& gids,
                                 std::string& reason)
    {
        if (data.Attribute("compression")) {
            reason = "XML tile elements cannot be compressed";
            return false;
        }
        gids.reserve(count);
        for (const XMLElement* tile = data.FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
            // Tested before the push, so surplus elements are refused without growing the vector
            // past count.
            if (gids.size() == count) {
                reason = "layer data holds more than " + std::to_string(count) + " tiles";
                return false;
            }
            std::uint32_t gid = 0;
            const char* text = tile->Attribute("gid");
            // A tile element without a gid is an empty tile and keeps 0; only text that is present
            // but unreadable is refused.
            if (text && !parseTMXGid(text, gid)) {
                reason = "bad tile gid '" + shown(text) + "' at index " + std::to_string(gids.size());
                return false;
            }
            gids.push_back(gid);
        }
        if (gids.size() != count) {
            reason = "layer data holds " + std::to_string(gids.size()) + " tiles, expected " + std::to_string(count);
            return false;
        }
        return true;
    }

    std::string m_folder;
    const TMXParser::FileReader& m_readFile;
    TMXParser::Refusal m_refusal;
    long long m_totalTiles = 0;
};

// Common end of parse and load: one Reader, and on refusal one log line naming the source. The
// caller's refusal is written only on failure and may be null.
std::optional<TMXMapInfo> parseIn(const char* data, std::size_t length, const std::string& sourceName,
                                  const std::string& folder, const TMXParser::FileReader& readFile,
                                  TMXParser::Refusal* refusal)
{
    Reader reader(folder, readFile);
    auto map = reader.read(data, length);
    if (!map) {
        log("tmx: cannot load %s: %s", sourceName.c_str(), reader.refusal().reason.c_str());
        if (refusal) *refusal = reader.refusal();
    }
    return map;
}

}  // namespace

// External tilesets and pictures are looked up relative to the folder part of sourceName, which
// also appears in the log line.
std::optional<TMXMapInfo> TMXParser::parse(const char* data, std::size_t length, const std::string& sourceName,
                                           const FileReader& readFile, Refusal* refusal)
{
    return parseIn(data, length, sourceName, folderOf(sourceName), readFile, refusal);
}

std::optional<TMXTileset> TMXParser::parseTileset(const char* data, std::size_t length, const std::string& sourceName)
{
    // A named object, because the Reader holds a reference to it. It can stay empty, as reading a
    // lone tileset opens no further files.
    const FileReader none;
    Reader reader(folderOf(sourceName), none);
    auto tileset = reader.readTilesetDocument(data, length);
    if (!tileset) log("tmx: cannot load %s: %s", sourceName.c_str(), reader.refusal().reason.c_str());
    return tileset;
}

std::optional<TMXMapInfo> TMXParser::load(const std::string& tmxName, Refusal* refusal)
{
    const FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(tmxName);
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!files.getFileData(path, FileKind::Map, bytes, reason)) {
        log("tmx: cannot load %s: file %s", tmxName.c_str(), reason.c_str());
        if (refusal) *refusal = {"cannot be read: " + reason, 1};
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // An absolute folder makes the joined tileset and picture names absolute too, so they no
    // longer depend on the working directory. If the conversion fails, the path as found is used.
    const std::string folder = folderOf(error ? path : absolute.generic_string());
    // The temporary reader lives until this call returns, which covers the whole life of the
    // Reader that refers to it.
    return parseIn(reinterpret_cast<const char*>(bytes.data()), bytes.size(), tmxName, folder, resourceReader(),
                   refusal);
}

// Looks names up the same way load finds the map itself. The reason for a failure is dropped,
// since a file reader reports only success or failure and readTileset words its own refusal.
TMXParser::FileReader TMXParser::resourceReader()
{
    return [](const std::string& name, std::vector<unsigned char>& out) {
        const FileUtils& files = FileUtils::instance();
        std::string reason;
        return files.getFileData(files.fullPathForFilename(name), FileKind::Map, out, reason);
    };
}

}  // namespace engine
