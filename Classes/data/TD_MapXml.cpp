/*
 * Builds one record per stage from the stage table, fills its waves from the script of its map
 * number, and answers enemy counts from the result. The stage cells are read forward in a fixed
 * order. The records belong to the stages map, so a pointer from getMapData lasts until that key
 * is loaded again or this object goes. The wave count of the table and the waves of the script are
 * kept separately and may differ.
 */
#include "data/TD_MapXml.h"

#include <algorithm>
#include <climits>
#include <string>

#include "data/EnemyData.h"
#include "data/TD_DBMain.h"
#include "data/TD_TableCell.h"
#include "engine/core/Director.h"
#include "xml/ReadWatcher.h"
#include "xml/TD_Number.h"
#include "xml/XmlReader.h"

namespace {

// Carrots are placed from the top-left of the visible area with a fixed offset to the picture.
engine::Vec2 carrotPoint(engine::Vec2 fromTopLeft, float visibleHeight)
{
    // The table measures y downwards and the scene upwards: with a visible height of 640, the
    // point 100,50 becomes 117,612.
    return {fromTopLeft.x + 17, visibleHeight - fromTopLeft.y + 22};
}

}  // namespace

void TD_MapXml::loadXml(ReadWatcher* watcher)
{
    const float visibleHeight = engine::Director::instance().getVisibleSize().height;
    TD_DBMain table;
    table.loadFile("db/guanqia.xml", watcher);
    for (std::string key = table.nextValue("key"); !key.empty(); key = table.nextValue("key")) {
        auto record = std::make_unique<MapXml>();
        record->key = key;
        record->pathType = TD_Number::toInt(table.nextValue("path type"));
        // The path cell is present for path type 1 alone. Reading it for another type would take
        // the spawn cell and shift every later field by one.
        if (record->pathType == 1) record->pathPoints = TD_TableCell(table.nextValue("path"), ",;").points();
        record->spawn = TD_TableCell(table.nextValue("spawn"), ",").pointAt(0);
        record->goal = TD_TableCell(table.nextValue("goal"), ",").pointAt(0);
        TD_TableCell carrots(table.nextValue("carrots"), ",;");
        // Runs over the record's slots and not the cell's pieces, so surplus carrots are ignored
        // and pointAt may be asked for a piece the cell lacks.
        for (std::size_t i = 0; i < record->carrots.size(); ++i) {
            record->carrots[i] = carrotPoint(carrots.pointAt(i), visibleHeight);
        }
        record->mapNumber = TD_Number::toInt(table.nextValue("map"));
        record->gold = TD_Number::toInt(table.nextValue("gold"));
        record->flag = TD_Number::toInt(table.nextValue("flag")) != 0;
        record->number = TD_Number::toInt(table.nextValue("number"));
        TD_TableCell kinds(table.nextValue("kinds"), ",");
        for (std::size_t i = 0; i < kinds.size(); ++i) record->turretKinds.push_back(kinds.intAt(i));
        record->waveCount = TD_Number::toInt(table.nextValue("waves"));
        record->newTurret = TD_Number::toInt(table.nextValue("new turret"));
        // Has to follow the reading of waveCount, which is copied into roundsPlayed there. No
        // watcher is passed on, so the caller's watcher sees the stage table only.
        loadEnemyXml(record->mapNumber, record.get());
        stages[key] = std::move(record);
    }
}

// An enemy's life scaled by its wave's factor is made an int.
static_assert(static_cast<double>(EnemyData::kMaxLife) * RoundData::kMaxLifeFactor <= INT_MAX);

void TD_MapXml::loadEnemyXml(int mapNumber, MapXml* record, ReadWatcher* watcher)
{
    if (!record) return;
    // Set before the script is opened, so a stage without a script still knows its wave count
    // while rounds stays empty.
    record->roundsPlayed = record->waveCount;
    XmlReader reader;
    reader.open(("db/map" + std::to_string(mapNumber) + "_enemy.xml").c_str(), watcher);
    tinyxml2::XMLElement* root = reader.getRoot();
    // The first child is taken whatever its name; the ones after it must be "enemyID".
    for (tinyxml2::XMLElement* wave = root ? root->FirstChildElement() : nullptr; wave;
         wave = wave->NextSiblingElement("enemyID")) {
        auto round = std::make_unique<RoundData>();
        const char* kinds = wave->Attribute("eID");
        TD_TableCell cell(kinds ? kinds : "", ",");
        for (std::size_t i = 0; i < cell.size(); ++i) round->enemies.push_back(cell.intAt(i));
        const char* factor = wave->Attribute("eHP");
        // A missing eHP gives the factor 0. The upper bound is what makes the static_assert above
        // hold for the factors read here.
        round->lifeFactor = factor ? std::clamp(TD_Number::toFloat(factor), 0.0f, RoundData::kMaxLifeFactor) : 0;
        // Waves are appended, so a second call for the same record adds to those already there.
        record->rounds.push_back(std::move(round));
        if (watcher) watcher->record(*wave);
    }
}

MapXml* TD_MapXml::getMapData(const char* key) const
{
    // The lookup builds a std::string from the key, which must not be done from null.
    if (!key) return nullptr;
    auto it = stages.find(key);
    return it == stages.end() ? nullptr : it->second.get();
}

int TD_MapXml::getRoundEnemyCount(const char* key, int round) const
{
    const MapXml* record = getMapData(key);
    if (!record || round < 0 || static_cast<std::size_t>(round) >= record->rounds.size()) return 0;
    return static_cast<int>(record->rounds[static_cast<std::size_t>(round)]->enemies.size());
}

int TD_MapXml::getEnemySumWithRound(const char* key, int round) const
{
    const MapXml* record = getMapData(key);
    if (!record) return 0;
    // Only waves both played and in the script count, so an absurd wave count costs no time.
    const std::size_t played = record->roundsPlayed > 0 ? static_cast<std::size_t>(record->roundsPlayed) : 0;
    // A table that says 30 waves with a script of 20 counts 20.
    const std::size_t last = std::min(played, record->rounds.size());
    int sum = 0;
    // A negative round starts at wave 0, and one past the end gives 0. With waves of 5, 8 and 10
    // enemies, two of them played, round 1 gives 8.
    for (std::size_t i = round > 0 ? static_cast<std::size_t>(round) : 0; i < last; ++i) {
        sum += static_cast<int>(record->rounds[i]->enemies.size());
    }
    return sum;
}
