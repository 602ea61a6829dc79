#include "content/ContentTables.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "xml/TD_Number.h"

namespace content {
namespace {

// Far above any table of the game; a bigger file is a mistake, not content.
constexpr std::size_t kMaxFile = 4u << 20;

// As the game reads it: saturated, where atoi's overflow is undefined.
int toInt(const std::string& s)
{
    return TD_Number::toInt(s);
}

// The game's table reader drops the padding XML editors put around a cell's text.
std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// "XML_ERROR_MISMATCHED_ELEMENT" reads "mismatched element".
std::string parserError(const tinyxml2::XMLDocument& doc)
{
    std::string name = doc.ErrorName();
    const std::string prefix = "XML_ERROR_";
    if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return c == '_' ? ' ' : static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace

std::string Problem::text() const
{
    return place.file + ":" + std::to_string(place.line) + ": " + message;
}

std::string resource(const std::string& root, const std::string& name)
{
    return root + "/iphonehd/" + name;
}

std::string searchedResource(const std::string& root, const std::string& name)
{
    const std::string first = resource(root, name);
    return std::ifstream(first).good() ? first : root + "/" + name;
}

bool parseFile(const std::string& path, tinyxml2::XMLDocument& doc, Problems& problems)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return problems.push_back({{path}, "is missing"}), false;
    if (!std::filesystem::is_regular_file(status)) return problems.push_back({{path}, "is not a file"}), false;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFile)
        return problems.push_back({{path}, "is larger than " + std::to_string(kMaxFile >> 20) + " MiB"}), false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    if (!in || text.empty()) return problems.push_back({{path}, "is empty"}), false;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return problems.push_back(
                   {{path, std::max(1, doc.ErrorLineNum())}, "is not well-formed XML: " + parserError(doc)}),
               false;
    if (!doc.RootElement()) return problems.push_back({{path}, "has no root element"}), false;
    return true;
}

std::vector<CellText> tableCells(const std::string& path, Problems& problems)
{
    tinyxml2::XMLDocument doc;
    std::vector<CellText> cells;
    if (!parseFile(path, doc, problems)) return cells;
    for (const auto* row = doc.RootElement()->FirstChildElement(); row; row = row->NextSiblingElement()) {
        const auto* cell = row->FirstChildElement();
        if (!cell) cells.push_back({"", row->GetLineNum()});
        for (; cell; cell = cell->NextSiblingElement()) {
            const auto* node = cell->FirstChild();
            cells.push_back({trimmed(node && node->ToText() ? node->Value() : ""), cell->GetLineNum()});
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
        if (end || p != start) pieces.push_back(text.substr(start, p - start));
        start = p + 1;
    }
    return pieces;
}

std::vector<Cell> cellPairs(const std::string& text)
{
    const auto pieces = splitPieces(text, ",;");
    std::vector<Cell> cells;
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) cells.push_back({toInt(pieces[i]), toInt(pieces[i + 1])});
    return cells;
}

Place Stage::placeOf(const std::string& field) const
{
    const auto it = fieldLines.find(field);
    return it == fieldLines.end() ? place : Place{place.file, it->second};
}

double Turret::at(const std::string& list, int level) const
{
    const auto it = lists.find(list);
    if (it == lists.end() || level < 1 || level > static_cast<int>(it->second.size())) return 0;
    return std::strtod(it->second[level - 1].c_str(), nullptr);
}

namespace {

// Reads a table's cells one after the other, as the game's table reader does.
class CellStream {
public:
    CellStream(const std::string& path, Problems& problems) : file(path), cells(tableCells(path, problems)) {}
    // Another record begins: a cell with text follows.
    bool more() const { return next < cells.size() && !cells[next].text.empty(); }
    // Where the next record begins.
    Place place() const { return {file, next < cells.size() ? cells[next].line : 1}; }
    std::string value() { return next < cells.size() ? cells[next++].text : std::string(); }

private:
    std::string file;
    std::vector<CellText> cells;
    std::size_t next = 0;
};

}  // namespace

std::map<int, Turret> loadTurrets(const std::string& path, Problems& problems)
{
    static const char* kLists[] = {"damage", "spare", "range", "value", "time", "interval", "cost", "sell"};
    CellStream cells(path, problems);
    std::map<int, Turret> out;
    while (cells.more()) {
        Turret t;
        t.place = cells.place();
        t.id = toInt(cells.value());
        t.name = cells.value();
        for (const char* list : kLists) t.lists[list] = splitPieces(cells.value(), ",");
        t.notice = cells.value();
        t.help = cells.value();
        out[t.id] = t;
    }
    return out;
}

std::map<int, Enemy> loadEnemies(const std::string& path, Problems& problems)
{
    CellStream cells(path, problems);
    std::map<int, Enemy> out;
    while (cells.more()) {
        Enemy e;
        e.place = cells.place();
        e.id = toInt(cells.value());
        e.name = cells.value();
        e.life = toInt(cells.value());
        e.speed = std::strtod(cells.value().c_str(), nullptr);
        e.gold = toInt(cells.value());
        e.helpLines = splitPieces(cells.value(), ";");
        out[e.id] = e;
    }
    return out;
}

std::vector<Stage> loadStages(const std::string& path, Problems& problems)
{
    CellStream cells(path, problems);
    std::vector<Stage> out;
    while (cells.more()) {
        const auto pair = [](const std::string& text) {
            const auto p = splitPieces(text, ",");
            return Cell{p.size() > 0 ? toInt(p[0]) : 0, p.size() > 1 ? toInt(p[1]) : 0};
        };
        Stage s;
        s.place = cells.place();
        s.key = cells.value();
        const auto keyParts = splitPieces(s.key, "_");
        s.chapter = keyParts.size() == 2 ? toInt(keyParts[0]) : 0;
        s.number = keyParts.size() == 2 ? toInt(keyParts[1]) : 0;
        const auto field = [&](const char* name) {
            s.fieldLines[name] = cells.place().line;
            return cells.value();
        };
        s.pathType = toInt(field("path"));
        if (s.pathType == 1) s.points = cellPairs(field("path"));
        s.spawn = pair(field("spawn"));
        s.goal = pair(field("goal"));
        for (const Cell c : cellPairs(field("carrots"))) s.carrots.emplace_back(c.column, c.row);
        s.mapNumber = toInt(field("map"));
        s.gold = toInt(field("gold"));
        field("flag");
        field("number");
        for (const auto& piece : splitPieces(field("kinds"), ",")) s.kinds.push_back(toInt(piece));
        s.waveCount = toInt(field("waves"));
        s.newTurret = toInt(field("new turret"));
        out.push_back(s);
    }
    return out;
}

std::vector<Wave> loadWaves(const std::string& path, Problems& problems)
{
    tinyxml2::XMLDocument doc;
    std::vector<Wave> out;
    if (!parseFile(path, doc, problems)) return out;
    for (const auto* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement("enemyID")) {
        Wave w;
        w.place = {path, e->GetLineNum()};
        for (const auto& piece : splitPieces(e->Attribute("eID") ? e->Attribute("eID") : "", ","))
            w.kinds.push_back(toInt(piece));
        w.lifeFactor = e->DoubleAttribute("eHP", 0.0);
        out.push_back(w);
    }
    return out;
}

std::vector<Obstacle> loadObstacles(const std::string& path, Problems& problems)
{
    tinyxml2::XMLDocument doc;
    std::vector<Obstacle> out;
    if (!parseFile(path, doc, problems)) return out;
    for (const auto* e = doc.RootElement()->FirstChildElement("spriteData"); e; e = e->NextSiblingElement()) {
        Obstacle o;
        o.place = {path, e->GetLineNum()};
        o.kind = e->IntAttribute("sID");
        o.picture = e->IntAttribute("sResID");
        o.value = e->IntAttribute("sVal");
        o.life = e->IntAttribute("sHP");
        o.size = e->IntAttribute("sSize");
        o.tileCount = e->IntAttribute("sPosCnt");
        o.turretCount = e->IntAttribute("sTurretCnt");
        const std::string pos = e->Attribute("sPos") ? e->Attribute("sPos") : "";
        const auto first = splitPieces(pos, ",");
        o.position = {first.size() > 0 ? toInt(first[0]) : 0, first.size() > 1 ? toInt(first[1]) : 0};
        o.tiles = cellPairs(pos);
        out.push_back(o);
    }
    return out;
}

std::optional<Options> loadOptions(const std::string& path, Problems& problems)
{
    tinyxml2::XMLDocument doc;
    if (!parseFile(path, doc, problems)) return std::nullopt;
    std::optional<Options> out;
    for (const auto* e = doc.RootElement()->FirstChildElement("info"); e; e = e->NextSiblingElement("info")) {
        out = Options{{path, e->GetLineNum()},
                      e->DoubleAttribute("roundInterval"),
                      e->DoubleAttribute("enemyInterval"),
                      e->DoubleAttribute("enemySpeed"),
                      e->DoubleAttribute("turretSpeed")};
    }
    if (!out) problems.push_back({{path}, "has no \"info\" element"});
    return out;
}

std::optional<Chapters> loadChapters(const std::string& path, Problems& problems)
{
    tinyxml2::XMLDocument doc;
    if (!parseFile(path, doc, problems)) return std::nullopt;
    const auto* count = doc.RootElement()->FirstChildElement("chapterCount");
    if (!count) return problems.push_back({{path}, "has no \"chapterCount\" element"}), std::nullopt;
    Chapters chapters{{path, count->GetLineNum()}, {}};
    for (const auto* e = count->NextSiblingElement("chapter"); e; e = e->NextSiblingElement("chapter"))
        chapters.stageCounts.push_back(e->IntAttribute("stageCount"));
    if (count->IntAttribute("count") != static_cast<int>(chapters.stageCounts.size()))
        return problems.push_back({chapters.place, "counts " + std::to_string(count->IntAttribute("count")) +
                                                       " chapters but lists " +
                                                       std::to_string(chapters.stageCounts.size())}),
               std::nullopt;
    return chapters;
}

}  // namespace content
