#pragma once
// A field of a few objects on a scene of its own, without the game: the shared figures loaded
// from a resource folder, a layer to draw on, a map when a test loads one, the enemies and
// turrets a test puts there, the timers that register, and a record of what the field's objects
// report. Nothing runs until the test steps it by hand or runs the loop. Its enemy queries answer
// in list order by plain distance; the game layer's own rules are not what these tests look at.
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_Field.h"
#include "battlefield/TD_FieldListener.h"
#include "battlefield/TD_Time.h"
#include "data/EnemyData.h"
#include "data/MapXml.h"
#include "data/TD_ResManage.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "support/OverlaidResources.h"
#include "support/SceneFixture.h"
#include "turrets/TD_Turret.h"

class MapNode;
class TurretData;

namespace glacis::test {

class SmallField : public TD_Field, public TD_FieldListener {
public:
    struct Kill {
        int reward;
        engine::Vec2 where;
    };

    // `scene`: the running scene the field's layer joins, so that its figures move. `root`: the
    // resource folder, the generated resources unless a test lays fixtures over them.
    explicit SmallField(engine::Scene* scene, const std::string& root = GLACIS_RESOURCES);
    ~SmallField() override;

    // Shows the map "map/map_<key>.tmx" of the resource folder where the game layer shows its
    // maps, with the obstacle table "db/map<mapNumber>_sprite.xml"; false when it cannot be
    // loaded. The obstacles stay off the field.
    bool loadMap(const std::string& key, int mapNumber);
    // The centre of a cell of the loaded map.
    engine::Vec2 centre(int row, int col) const;

    // A turret made on this field runs with its layer, as the game layer's do.
    void addTurret(TD_Turret* turret);
    // A turret of the record's kind at the level, standing on the cell of the loaded map.
    TD_Turret* buildTurret(TurretData* record, int row, int col, int level);
    // The turret standing on the cell and not removed, or null.
    TD_Turret* getTurret(int row, int col) const;
    // An enemy of the figure table's first kind standing at `where`, with `life` and `reward`.
    TD_Enemy* addEnemy(engine::Vec2 where, int life, int reward);
    // An enemy of the record's kind set up as the wave spawner sets one up: its path (target
    // first), standing on the cell of the loaded map.
    TD_Enemy* addEnemy(EnemyData* record, int row, int col, const std::vector<MapNode*>& path = {});
    // One logic tick for every registered timer.
    void tick();
    // From the next step on, the game layer's loop once a step: the enemy step (removed ones
    // swept, the others moved), the turret step (the same), then a tick of every timer.
    void run();
    // Double speed: two steps a frame.
    static void setSpeedUp(bool on);

    engine::Node* getFieldLayer() override { return layer.get(); }
    TD_GameMap* getFieldMap() const override { return map.get(); }
    TD_ObjInfo* getObjInfo() const override { return nullptr; }
    TD_ResManage* getResources() const override { return resources.get(); }
    TD_FieldListener& getEvents() override { return *this; }
    std::minstd_rand& getRandom() override { return random; }
    const std::vector<engine::RefPtr<TD_Enemy>>& getEnemyList() const override { return enemies; }
    TD_Enemy* getEnemy(const engine::Vec2& point, int range) override;
    void setEnemyWithin(const engine::Vec2& point, int range, std::vector<engine::RefPtr<TD_Enemy>>& out, bool,
                        bool) override;
    void addTimeObj(TD_Time* object) override;
    void removeTimeObj(TD_Time* object) override;
    // No obstacles stand on a small field.
    void placeGiftTurret(int, int, int) override {}
    void obstacleCleared() override {}
    void rewardKill(int reward, const engine::Vec2& where) override { kills.push_back({reward, where}); }

    engine::RefPtr<engine::Layer> layer;
    engine::RefPtr<TD_ResManage> resources;
    std::vector<engine::RefPtr<TD_Enemy>> enemies;
    std::vector<engine::RefPtr<TD_Turret>> turrets;
    std::vector<TD_Time*> timers;
    std::vector<Kill> kills;
    std::minstd_rand random;

private:
    TD_Enemy* place(TD_Enemy* enemy, EnemyData* record);
    void step(float dt);

    engine::RefPtr<TD_GameMap> map;
    // The loaded map keeps a pointer to its record.
    MapXml mapRecord;
};

// A running scene with a small field on it, in a clean process.
class SmallFieldFixture : public SceneFixture {
protected:
    // Lays the fixture folder over the generated resources of the field; call before SetUp.
    void useFixture(const std::filesystem::path& folder);
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<SmallField> field;

private:
    std::unique_ptr<OverlaidResources> overlay;
};

}  // namespace glacis::test
