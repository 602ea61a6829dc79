#pragma once
// A field of a few objects on a scene of its own, without the game: the shared figures loaded
// from the generated resources, a layer to draw on, the enemies a test puts there, the timers
// that register, and a record of what the field's objects report. Its enemy queries answer in
// list order by plain distance; the game layer's own rules are not what these tests look at.
#include <algorithm>
#include <memory>
#include <vector>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_Field.h"
#include "battlefield/TD_FieldListener.h"
#include "battlefield/TD_Time.h"
#include "data/EnemyData.h"
#include "data/TD_ResManage.h"
#include "data/TD_Util.h"
#include "engine/base/RefPtr.h"
#include "engine/core/FileUtils.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "support/SceneFixture.h"
#include "turrets/TD_Turret.h"
#include "turrets/TD_TurretKinds.h"

namespace glacis::test {

class SmallField : public TD_Field, public TD_FieldListener {
public:
    struct Kill {
        int reward;
        engine::Vec2 where;
    };

    // `scene`: the running scene the field's layer joins, so that its figures move.
    explicit SmallField(engine::Scene* scene)
    {
        engine::FileUtils::instance().setResourceRoot(GLACIS_RESOURCES);
        engine::FileUtils::instance().setSearchFolders({"iphonehd"});
        layer = engine::RefPtr<engine::Layer>(engine::Layer::create());
        scene->addChild(layer.get());
        resources = engine::RefPtr<TD_ResManage>(new TD_ResManage);
        resources->release();
        TD_TurretKinds::registerAll(*resources);
        resources->registerEnemyClass(&TD_ResManage::makeFigure<TD_Enemy>);
        resources->init();
        resources->createRes(layer.get());
    }
    ~SmallField() override
    {
        // Its objects may outlive it on the layer; they let go of it first, as on the game layer.
        for (const auto& turret : turrets) {
            turret->clearData();
            turret->setField(nullptr);
        }
        for (const auto& enemy : enemies) {
            enemy->clearData();
            enemy->setField(nullptr);
        }
        layer->removeFromParent();
    }

    // A turret made on this field runs with its layer, as the game layer's do.
    void addTurret(TD_Turret* turret)
    {
        turrets.emplace_back(turret);
        layer->addChild(turret);
    }
    // An enemy of the figure table's first kind standing at `where`, with `life` and `reward`.
    TD_Enemy* addEnemy(engine::Vec2 where, int life, int reward)
    {
        auto* enemy = dynamic_cast<TD_Enemy*>(resources->createEnemy(1));
        if (!enemy) return nullptr;
        enemy->setField(this);
        auto record = engine::RefPtr<EnemyData>(EnemyData::create());
        record->life = life;
        record->speed = 1;
        record->gold = reward;
        enemy->setEnemyData(record.get(), 1.0f, 0);
        enemy->getDisplay()->setPosition(where);
        enemies.emplace_back(enemy);
        // The figure advances while it runs with the layer.
        layer->addChild(enemy);
        return enemy;
    }
    // One logic tick for every registered timer.
    void tick()
    {
        const std::vector<TD_Time*> now = timers;
        for (TD_Time* timer : now) timer->timeEvent(1.0f / TD_Time::kTicksPerSecond);
    }

    engine::Node* getFieldLayer() override { return layer.get(); }
    TD_GameMap* getFieldMap() const override { return nullptr; }
    TD_ObjInfo* getObjInfo() const override { return nullptr; }
    TD_ResManage* getResources() const override { return resources.get(); }
    TD_FieldListener& getEvents() override { return *this; }
    std::minstd_rand& getRandom() override { return random; }
    const std::vector<engine::RefPtr<TD_Enemy>>& getEnemyList() const override { return enemies; }
    TD_Enemy* getEnemy(const engine::Vec2& point, int range) override
    {
        for (const auto& enemy : enemies) {
            if (!enemy->isRemove() && within(enemy.get(), point, range)) return enemy.get();
        }
        return nullptr;
    }
    void setEnemyWithin(const engine::Vec2& point, int range, std::vector<engine::RefPtr<TD_Enemy>>& out, bool,
                        bool) override
    {
        for (const auto& enemy : enemies) {
            if (!enemy->isRemove() && within(enemy.get(), point, range)) out.push_back(enemy);
        }
    }
    void addTimeObj(TD_Time* object) override
    {
        if (std::find(timers.begin(), timers.end(), object) == timers.end()) timers.push_back(object);
    }
    void removeTimeObj(TD_Time* object) override
    {
        timers.erase(std::remove(timers.begin(), timers.end(), object), timers.end());
    }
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
    static bool within(TD_Enemy* enemy, const engine::Vec2& point, int range)
    {
        const engine::Vec2 at = enemy->getReferencePos();
        return TD_Util::GetDistance(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(point.x),
                                    static_cast<int>(point.y)) <= range;
    }
};

// A running scene with a small field on it.
class SmallFieldFixture : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        field = std::make_unique<SmallField>(scene);
    }
    void TearDown() override
    {
        field.reset();
        SceneFixture::TearDown();
    }

    std::unique_ptr<SmallField> field;
};

}  // namespace glacis::test
