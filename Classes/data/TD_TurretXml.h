#pragma once
// The turret table "db/paota.xml": twelve cell values per turret kind, kept by kind id.
#include <vector>

#include "data/TurretData.h"
#include "engine/base/RefMap.h"

class ReadWatcher;

class TD_TurretXml : public engine::Ref {
public:
    static TD_TurretXml* create() { return engine::createAutoreleased<TD_TurretXml>(); }
    bool init() { return true; }

    // Reads the table until the first record whose id cell is empty; a later record with the same
    // id replaces the earlier one. A missing file gives an empty table. A watcher sees each value
    // read under its field's name: "id", "name", the lists "damage" to "sell", "notice", "help".
    void loadXml(ReadWatcher* watcher = nullptr);
    // The table's record (callers copy what they keep), or null.
    TurretData* getTurretData(int id) const { return turrets.find(id); }
    // Every kind id of the table, ascending.
    std::vector<int> getTurretIds() const { return turrets.keys(); }

private:
    engine::IntRefMap<TurretData> turrets;
};
