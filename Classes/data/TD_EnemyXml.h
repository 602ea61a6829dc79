#pragma once
// The enemy table "db/diren.xml": six cell values per enemy kind, kept by kind id.
#include <vector>

#include "data/EnemyData.h"
#include "engine/base/RefMap.h"

class ReadWatcher;

class TD_EnemyXml : public engine::Ref {
public:
    static TD_EnemyXml* create() { return engine::createAutoreleased<TD_EnemyXml>(); }
    bool init() { return true; }

    // Reads the table until the first record whose id cell is empty; a later record with the same
    // id replaces the earlier one. A missing file gives an empty table. A watcher sees each value
    // read under its field's name: "id", "name", "life", "speed", "gold", "help".
    void loadXml(ReadWatcher* watcher = nullptr);
    // The table's record (callers copy what they keep), or null.
    EnemyData* getEnemyData(int id) const { return enemies.find(id); }
    // Every kind of the table, in ascending order.
    std::vector<int> getEnemyIds() const { return enemies.keys(); }

private:
    engine::IntRefMap<EnemyData> enemies;
};
