#pragma once
// The stage table "db/guanqia.xml" with the wave script "db/map%d_enemy.xml" of every stage,
// kept by stage key.
#include <map>
#include <memory>
#include <string>

#include "data/MapXml.h"
#include "engine/base/Ref.h"

class ReadWatcher;

class TD_MapXml : public engine::Ref {
public:
    static TD_MapXml* create() { return engine::createAutoreleased<TD_MapXml>(); }
    bool init() { return true; }

    // Reads twelve values per stage (thirteen with path type 1) until the first empty key; a later
    // record with the same key replaces the earlier one. Carrot positions are converted with the
    // visible height at the time of the call. A watcher sees each value of the stage table read
    // under its field's name: "key", "path type", "path", "spawn", "goal", "carrots", "map",
    // "gold", "flag", "number", "kinds", "waves", "new turret".
    void loadXml(ReadWatcher* watcher = nullptr);
    // Fills the record's waves from the script of that map number; a null record is ignored. A
    // watcher sees each wave's element.
    void loadEnemyXml(int mapNumber, MapXml* record, ReadWatcher* watcher = nullptr);

    // The stage, or null; a lookup never adds an entry.
    MapXml* getMapData(const char* key) const;
    // Enemies in one wave of the script; 0 outside the script's waves or for an unknown key.
    int getRoundEnemyCount(const char* key, int round) const;
    // Enemies in the waves played from `round` on; waves the script lacks count 0.
    int getEnemySumWithRound(const char* key, int round) const;
    int getEnemySum(const char* key) const { return getEnemySumWithRound(key, 0); }

private:
    std::map<std::string, std::unique_ptr<MapXml>> stages;
};
