/*
 * Reads the game's XML tables into plain records. Files pass through parseFile, which yields a
 * document with a root element or fails. Turrets, enemies and stages are then flattened into one
 * list of cells and consumed strictly in column order, while waves, obstacles, options and
 * chapters are read from attributes. Failure shows as an empty container or an empty optional, and
 * unreadable numbers become 0, so judging the values is left to the callers.
 */
#include "ContentTables.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace content {
namespace {

// 4 MiB, that is 4 * 1048576 = 4194304 bytes. A file of exactly this size is still accepted.
constexpr std::size_t kMaxFile = 4u << 20;

// Reads leading digits and ignores what follows, so "0;1" gives 0. Text without a number also
// gives 0.
int toInt(const std::string& s) { return std::atoi(s.c_str()); }

}  // namespace

std::string resource(const std::string& name) { return std::string(GLACIS_RESOURCES) + "/iphonehd/" + name; }

// Prefers the file in the "iphonehd" folder and otherwise names the one directly under the
// resources. The second path is returned without a test, so opening it can still fail.
std::string searchedResource(const std::string& name)
{
    const std::string first = resource(name);
    return std::ifstream(first).good() ? first : std::string(GLACIS_RESOURCES) + "/" + name;
}

bool parseFile(const std::string& path, tinyxml2::XMLDocument& doc)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // The size is tested before parsing, so an oversized file never reaches the parser. Requiring
    // a root element lets the loaders use RootElement() without a test of their own.
    return text.size() <= kMaxFile && doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS &&
           doc.RootElement();
}

// Row boundaries are lost in the result, so loaders must know how many cells a record takes. A row
// without cells adds one empty string, which the loaders take as the end of the table when it
// stands where a record would begin.
std::vector<std::string> tableCells(const std::string& path)
{
    tinyxml2::XMLDocument doc;
    std::vector<std::string> cells;
    if (!parseFile(path, doc)) return cells;
    for (const auto* row = doc.RootElement()->FirstChildElement(); row; row = row->NextSiblingElement()) {
        const auto* cell = row->FirstChildElement();
        if (!cell) cells.emplace_back();
        for (; cell; cell = cell->NextSiblingElement()) {
            const auto* node = cell->FirstChild();
            cells.emplace_back(node && node->ToText() ? node->Value() : "");
        }
    }
    return cells;
}

std::vector<std::string> splitPieces(const std::string& text, const std::string& separators)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t p = 0; p <= text.size(); ++p) {
        const bool end = p == text.size();
        if (!end && separators.find(text[p]) == std::string::npos) continue;
        // A separator directly after another one, or at the start, adds nothing, but the end of
        // the text always adds a piece. So ",,1,,2" gives "1" and "2", while "1,2," gives "1", "2"
        // and "".
        if (end || p != start) pieces.push_back(text.substr(start, p - start));
        start = p + 1;
    }
    return pieces;
}

std::vector<Cell> cellPairs(const std::string& text)
{
    const auto pieces = splitPieces(text, ",;");
    std::vector<Cell> cells;
    // A number left without a partner is dropped: "1,2;3" gives only (1,2).
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2)
        cells.push_back({toInt(pieces[i]), toInt(pieces[i + 1])});
    return cells;
}

// Levels count from 1, so level 1 reads the first entry. An unknown list or a level outside it
// gives 0, the same as a stored zero.
double Turret::at(const std::string& list, int level) const
{
    const auto it = lists.find(list);
    if (it == lists.end() || level < 1 || level > static_cast<int>(it->second.size())) return 0;
    return std::strtod(it->second[level - 1].c_str(), nullptr);
}

std::map<int, Turret> loadTurrets(const std::string& path)
{
    // The order is that of the table's columns, since each name takes the next cell. Changing it
    // would file values under the wrong list.
    static const char* kLists[] = {"damage", "spare", "range", "value", "time", "interval", "cost", "sell"};
    const auto cells = tableCells(path);
    std::map<int, Turret> out;
    for (std::size_t i = 0; i < cells.size() && !cells[i].empty();) {
        // Each call takes one cell and moves on, so the order of the calls below is the file
        // format. Past the end it returns an empty string, and a cut-off last record gets zeros
        // and empty texts. A full turret takes 12 cells.
        const auto value = [&]() { return i < cells.size() ? cells[i++] : std::string(); };
        Turret t;
        t.id = toInt(value());
        t.name = value();
        for (const char* list : kLists) t.lists[list] = splitPieces(value(), ",");
        t.notice = value();
        t.help = value();
        out[t.id] = t;
    }
    return out;
}

std::map<int, Enemy> loadEnemies(const std::string& path)
{
    const auto cells = tableCells(path);
    std::map<int, Enemy> out;
    for (std::size_t i = 0; i < cells.size() && !cells[i].empty();) {
        const auto value = [&]() { return i < cells.size() ? cells[i++] : std::string(); };
        Enemy e;
        e.id = toInt(value());
        e.name = value();
        e.life = toInt(value());
        e.speed = std::strtod(value().c_str(), nullptr);
        e.gold = toInt(value());
        e.helpLines = splitPieces(value(), ";");
        // A repeated id replaces the earlier enemy.
        out[e.id] = e;
    }
    return out;
}

std::vector<Stage> loadStages(const std::string& path)
{
    const auto cells = tableCells(path);
    std::vector<Stage> out;
    for (std::size_t i = 0; i < cells.size() && !cells[i].empty();) {
        const auto value = [&]() { return i < cells.size() ? cells[i++] : std::string(); };
        const auto pair = [](const std::string& text) {
            const auto p = splitPieces(text, ",");
            return Cell{p.size() > 0 ? toInt(p[0]) : 0, p.size() > 1 ? toInt(p[1]) : 0};
        };
        Stage s;
        s.key = value();
        const auto keyParts = splitPieces(s.key, "_");
        // "1_12" becomes chapter 1, number 12. A key that does not split into two pieces leaves
        // both at 0.
        s.chapter = keyParts.size() == 2 ? toInt(keyParts[0]) : 0;
        s.number = keyParts.size() == 2 ? toInt(keyParts[1]) : 0;
        s.pathType = toInt(value());
        // The cell with the points exists only for path type 1, so a record has 13 cells then and
        // 12 otherwise. Reading it unconditionally would shift every later field.
        if (s.pathType == 1) s.points = cellPairs(value());
        s.spawn = pair(value());
        s.goal = pair(value());
        // The pair reader is reused here, but these numbers are screen positions, not map cells.
        for (const Cell c : cellPairs(value())) s.carrots.emplace_back(c.column, c.row);
        s.mapNumber = toInt(value());
        s.gold = toInt(value());
        // This cell and the next are not kept, but must be taken so that the kinds are read from
        // the right place.
        value();  // flag
        value();  // number
        for (const auto& piece : splitPieces(value(), ",")) s.kinds.push_back(toInt(piece));
        s.waveCount = toInt(value());
        s.newTurret = toInt(value());
        out.push_back(s);
    }
    return out;
}

std::vector<Wave> loadWaves(const std::string& path)
{
    tinyxml2::XMLDocument doc;
    std::vector<Wave> out;
    if (!parseFile(path, doc)) return out;
    for (const auto* e = doc.RootElement()->FirstChildElement(); e;
         e = e->NextSiblingElement("enemyID")) {
        Wave w;
        for (const auto& piece : splitPieces(e->Attribute("eID") ? e->Attribute("eID") : "", ","))
            w.kinds.push_back(toInt(piece));
        // A missing factor becomes 0, which checkWaves reports.
        w.lifeFactor = e->DoubleAttribute("eHP", 0.0);
        out.push_back(w);
    }
    return out;
}

std::vector<Obstacle> loadObstacles(const std::string& path)
{
    tinyxml2::XMLDocument doc;
    std::vector<Obstacle> out;
    if (!parseFile(path, doc)) return out;
    for (const auto* e = doc.RootElement()->FirstChildElement("spriteData"); e; e = e->NextSiblingElement()) {
        Obstacle o;
        o.kind = e->IntAttribute("sID");
        o.picture = e->IntAttribute("sResID");
        o.value = e->IntAttribute("sVal");
        o.life = e->IntAttribute("sHP");
        o.size = e->IntAttribute("sSize");
        o.tileCount = e->IntAttribute("sPosCnt");
        o.turretCount = e->IntAttribute("sTurretCnt");
        const std::string pos = e->Attribute("sPos") ? e->Attribute("sPos") : "";
        const auto first = splitPieces(pos, ",");
        // The first pair of sPos is the obstacle's own tile. From "2,0;1,0" the comma split gives
        // "2", "0;1" and "0", and toInt stops at the semicolon, so the position is (2,0). The tile
        // list then holds (2,0) and (1,0).
        o.position = {first.size() > 0 ? toInt(first[0]) : 0, first.size() > 1 ? toInt(first[1]) : 0};
        o.tiles = cellPairs(pos);
        out.push_back(o);
    }
    return out;
}

std::optional<Options> loadOptions(const std::string& path)
{
    tinyxml2::XMLDocument doc;
    if (!parseFile(path, doc)) return std::nullopt;
    std::optional<Options> out;
    for (const auto* e = doc.RootElement()->FirstChildElement("info"); e; e = e->NextSiblingElement("info")) {
        // With several "info" elements the last one wins. With none the result stays empty, and a
        // missing attribute reads as 0.
        out = Options{e->DoubleAttribute("roundInterval"), e->DoubleAttribute("enemyInterval"),
                      e->DoubleAttribute("enemySpeed"), e->DoubleAttribute("turretSpeed")};
    }
    return out;
}

std::optional<std::vector<int>> loadChapters(const std::string& path)
{
    tinyxml2::XMLDocument doc;
    if (!parseFile(path, doc)) return std::nullopt;
    const auto* count = doc.RootElement()->FirstChildElement("chapterCount");
    if (!count) return std::nullopt;
    std::vector<int> stages;
    // Only chapters after the chapterCount element are collected. Their number must equal the
    // declared count, otherwise the whole table is refused.
    for (const auto* e = count->NextSiblingElement("chapter"); e; e = e->NextSiblingElement("chapter"))
        stages.push_back(e->IntAttribute("stageCount"));
    if (count->IntAttribute("count") != static_cast<int>(stages.size())) return std::nullopt;
    return stages;
}

}  // namespace content
