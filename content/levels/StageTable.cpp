/*
 * Reads the stage table and, for each stage, the obstacle table of its map. The XML cells are
 * flattened into one list and taken strictly in order, so a field is known by its position and not
 * by its element name. A stage table that cannot be read gives no result, while an unreadable
 * obstacle table leaves that stage without obstacles.
 */
#include "StageTable.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>

#include <fstream>
#include <sstream>

namespace levels {
namespace {

constexpr std::size_t kMaxFileBytes = 4u << 20;

// False when the file cannot be read or exceeds the size a level file may have.
bool readTextFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return out.size() <= kMaxFileBytes;
}

// Numbers of a list cell split at any of the separators, empty pieces dropped.
std::vector<int> numbersOf(const std::string& text)
{
    std::vector<int> out;
    std::string piece;
    // The added comma flushes the last piece, so "3,4;5" gives 3, 4 and 5. A piece that does not
    // start with a number counts as 0.
    for (char c : text + ",") {
        if (c == ',' || c == ';') {
            if (!piece.empty()) out.push_back(std::atoi(piece.c_str()));
            piece.clear();
        } else {
            piece += c;
        }
    }
    return out;
}

std::vector<Cell> cellsOf(const std::string& text)
{
    const auto n = numbersOf(text);
    std::vector<Cell> cells;
    // Takes the numbers in pairs and drops an odd one at the end: "1,2,3" gives the single cell 1,
    // 2.
    for (std::size_t i = 0; i + 1 < n.size(); i += 2) cells.push_back({n[i], n[i + 1]});
    return cells;
}

bool parse(const std::string& path, tinyxml2::XMLDocument& doc)
{
    std::string text;
    if (!readTextFile(path, text) || doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        std::fprintf(stderr, "level tools: %s: cannot be read as XML\n", path.c_str());
        return false;
    }
    return true;
}

std::vector<Obstacle> obstaclesOf(const std::string& path)
{
    std::vector<Obstacle> out;
    tinyxml2::XMLDocument doc;
    if (!parse(path, doc) || !doc.RootElement()) return out;
    for (const auto* e = doc.RootElement()->FirstChildElement("spriteData"); e; e = e->NextSiblingElement()) {
        const char* pos = e->Attribute("sPos");
        out.push_back({e->IntAttribute("sID"), e->IntAttribute("sResID"), cellsOf(pos ? pos : "")});
    }
    return out;
}

}  // namespace

std::optional<StageTable> StageTable::load(const std::string& dataFolder)
{
    tinyxml2::XMLDocument doc;
    if (!parse(dataFolder + "/db/guanqia.xml", doc) || !doc.RootElement()) return std::nullopt;
    std::vector<std::string> cells;
    for (const auto* row = doc.RootElement()->FirstChildElement(); row; row = row->NextSiblingElement())
        for (const auto* cell = row->FirstChildElement(); cell; cell = cell->NextSiblingElement())
            cells.emplace_back(cell->GetText() ? cell->GetText() : "");
    StageTable table;
    std::size_t i = 0;
    // Past the end this yields empty strings, so a truncated last stage gets zeros and empty
    // lists, and the empty key then ends the loop.
    auto next = [&]() { return i < cells.size() ? cells[i++] : std::string(); };
    for (std::string key = next(); !key.empty(); key = next()) {
        StagePlan plan;
        plan.key = key;
        // The path cell is taken only after a flag of 1; with any other flag the next cell is
        // already the spawn.
        if (std::atoi(next().c_str()) == 1) plan.fixedPath = cellsOf(next());
        const auto spawn = numbersOf(next()), goal = numbersOf(next());
        if (spawn.size() >= 2) plan.spawn = {spawn[0], spawn[1]};
        if (goal.size() >= 2) plan.goal = {goal[0], goal[1]};
        const auto carrots = numbersOf(next());
        for (std::size_t c = 0; c + 1 < carrots.size(); c += 2) plan.carrots.emplace_back(carrots[c], carrots[c + 1]);
        plan.mapNumber = std::atoi(next().c_str());
        // These cells are not needed but must be consumed to reach the next key. A stage takes 12
        // cells, or 13 with a fixed path.
        for (int skip = 0; skip < 6; ++skip) next();  // gold, flag, number, kinds, waves, new kind
        plan.obstacles = obstaclesOf(dataFolder + "/db/map" + std::to_string(plan.mapNumber) + "_sprite.xml");
        table.m_stages.push_back(std::move(plan));
    }
    return table;
}

}  // namespace levels
