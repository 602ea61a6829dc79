#include "support/SmallField.h"

#include <algorithm>

#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/TD_Util.h"
#include "engine/core/FileUtils.h"
#include "support/ProcessState.h"
#include "turrets/TD_TurretKinds.h"

namespace glacis::test {

namespace {

bool within(const TD_Enemy* enemy, const engine::Vec2& point, int range)
{
    const engine::Vec2 at = enemy->getReferencePos();
    return TD_Util::GetDistance(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(point.x),
                                static_cast<int>(point.y)) <= range;
}

}  // namespace

SmallField::SmallField(engine::Scene* scene, const std::string& root)
{
    engine::FileUtils::instance().setResourceRoot(root);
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

SmallField::~SmallField()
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

bool SmallField::loadMap(const std::string& key, int mapNumber)
{
    map = engine::RefPtr<TD_GameMap>(TD_GameMap::create());
    if (!map) return false;
    layer->addChild(map.get());
    mapRecord.key = key;
    mapRecord.mapNumber = mapNumber;
    return map->loadMap(&mapRecord, TD_GameMain::kMapOffsetX, TD_GameMain::kMapOffsetY);
}

engine::Vec2 SmallField::centre(int row, int col) const
{
    return map ? map->getTileCenter(row, col) : engine::Vec2();
}

void SmallField::addTurret(TD_Turret* turret)
{
    turrets.emplace_back(turret);
    layer->addChild(turret);
}

TD_Enemy* SmallField::addEnemy(engine::Vec2 where, int life, int reward)
{
    auto record = engine::RefPtr<EnemyData>(EnemyData::create());
    record->id = 1;
    record->life = life;
    record->speed = 1;
    record->gold = reward;
    auto* enemy = dynamic_cast<TD_Enemy*>(resources->createEnemy(record->id));
    if (!enemy) return nullptr;
    enemy->getDisplay()->setPosition(where);
    return place(enemy, record.get());
}

TD_Enemy* SmallField::addEnemy(EnemyData* record, int row, int col, const std::vector<MapNode*>& path)
{
    auto* enemy = dynamic_cast<TD_Enemy*>(resources->createEnemy(record->id));
    if (!enemy) return nullptr;
    enemy->setField(this);
    enemy->updatePath(path);
    enemy->setTilePos(row, col);
    return place(enemy, record);
}

TD_Enemy* SmallField::place(TD_Enemy* enemy, EnemyData* record)
{
    enemy->setField(this);
    enemy->setEnemyData(record, 1.0f, 0);
    enemies.emplace_back(enemy);
    // The figure advances while it runs with the layer.
    layer->addChild(enemy);
    return enemy;
}

void SmallField::tick()
{
    const std::vector<TD_Time*> now = timers;
    for (TD_Time* timer : now) timer->timeEvent(1.0f / TD_Time::kTicksPerSecond);
}

TD_Enemy* SmallField::getEnemy(const engine::Vec2& point, int range)
{
    for (const auto& enemy : enemies) {
        if (!enemy->isRemove() && within(enemy.get(), point, range)) return enemy.get();
    }
    return nullptr;
}

void SmallField::setEnemyWithin(const engine::Vec2& point, int range, std::vector<engine::RefPtr<TD_Enemy>>& out,
                                bool, bool)
{
    for (const auto& enemy : enemies) {
        if (!enemy->isRemove() && within(enemy.get(), point, range)) out.push_back(enemy);
    }
}

void SmallField::addTimeObj(TD_Time* object)
{
    if (std::find(timers.begin(), timers.end(), object) == timers.end()) timers.push_back(object);
}

void SmallField::removeTimeObj(TD_Time* object)
{
    timers.erase(std::remove(timers.begin(), timers.end(), object), timers.end());
}

void SmallFieldFixture::useFixture(const std::filesystem::path& folder)
{
    overlay = std::make_unique<OverlaidResources>(GLACIS_RESOURCES, folder);
}

void SmallFieldFixture::SetUp()
{
    resetProcessState();
    SceneFixture::SetUp();
    field = std::make_unique<SmallField>(scene, overlay ? overlay->root() : std::string(GLACIS_RESOURCES));
}

void SmallFieldFixture::TearDown()
{
    field.reset();
    SceneFixture::TearDown();
    resetProcessState();
}

}  // namespace glacis::test
