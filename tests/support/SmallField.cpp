/*
 * Keeps enemies, turrets and timers in lists and moves them on either by hand or through two
 * scheduler callbacks on the layer. Each step sweeps the enemies, then the turrets; a tick then
 * fires the registered timers. Objects are handed this field before they join a list, and reach
 * the map, the enemies and the timer list through it. Removal is only a flag until the next sweep,
 * so the lookups skip flagged objects. The fixture at the end builds the field after the scene and
 * drops it before the scene goes.
 */
#include "support/SmallField.h"

#include <algorithm>

#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/TD_Util.h"
#include "data/TurretData.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "support/ProcessState.h"
#include "turrets/TD_TurretKinds.h"

namespace glacis::test {

namespace {

// The keys of the loop's two timers on the layer.
const char* const kStepKey = "smallFieldStep";
const char* const kTickKey = "smallFieldTick";

bool within(const TD_Enemy* enemy, const engine::Vec2& point, int range)
{
    // Coordinates lose their fractions before measuring, so 10.9 counts as 10; a distance equal to
    // the range is still inside.
    const engine::Vec2 at = enemy->getReferencePos();
    return TD_Util::GetDistance(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(point.x),
                                static_cast<int>(point.y)) <= range;
}

// One step of a list as the game layer's sweeps take it: removal is a flag, disposal happens
// here; by index, since disposal erases.
template <class Object, class Detach>
void stepAll(std::vector<engine::RefPtr<Object>>& list, float dt, Detach detach)
{
    for (std::size_t i = 0; i < list.size();) {
        // This reference keeps the object alive after the erase, for the cleanup calls that
        // follow.
        engine::RefPtr<Object> object = list[i];
        if (object->isRemove()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            object->clearData();
            detach(*object);
            object->removeFromParent(true);
            object->remove();
            // The index stays put: after the erase the next object has moved into this slot, and
            // advancing would skip it.
            continue;
        }
        // An object flagged by its own doLogic still gets doUpdate now and is disposed of on the
        // next step.
        object->doLogic(dt);
        object->doUpdate(dt);
        ++i;
    }
}

}  // namespace

SmallField::SmallField(engine::Scene* scene, const std::string& root)
{
    // Set before the manager loads anything, so that the figures come from this root.
    engine::FileUtils::instance().setResourceRoot(root);
    engine::FileUtils::instance().setSearchFolders({"iphonehd"});
    layer = engine::RefPtr<engine::Layer>(engine::Layer::create());
    scene->addChild(layer.get());
    resources = engine::RefPtr<TD_ResManage>(new TD_ResManage);
    // The RefPtr holds a reference of its own; this gives back the one from new.
    resources->release();
    TD_TurretKinds::registerAll(*resources);
    resources->registerEnemyClass(&TD_ResManage::makeFigure<TD_Enemy>);
    resources->init();
    resources->createRes(layer.get());
}

SmallField::~SmallField()
{
    auto& scheduler = engine::Director::instance().getScheduler();
    // Both callbacks capture this field, so they have to go before it does.
    scheduler.unschedule(layer.get(), kStepKey);
    scheduler.unschedule(layer.get(), kTickKey);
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

TD_Turret* SmallField::buildTurret(TurretData* record, int row, int col, int level)
{
    auto* turret = dynamic_cast<TD_Turret*>(resources->createPT(record->id, level));
    if (!turret) return nullptr;
    // The field comes first, so that the turret already has it when its cell, level and record are
    // set.
    turret->setField(this);
    turret->setTilePos(row, col);
    turret->setLevel(level);
    turret->setTurretData(record);
    addTurret(turret);
    return turret;
}

TD_Turret* SmallField::getTurret(int row, int col) const
{
    for (const auto& turret : turrets) {
        // A removed turret stays listed until the next sweep; skipping it makes its cell read as
        // empty at once.
        if (!turret->isRemove() && turret->getTileRow() == row && turret->getTileCol() == col) return turret.get();
    }
    return nullptr;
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
    // Placed by position alone: no path and no cell are set, unlike in the overload below.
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
    // The list holds its own reference beside the layer's, so the enemy lives at least until a
    // sweep erases it.
    enemies.emplace_back(enemy);
    // The figure advances while it runs with the layer.
    layer->addChild(enemy);
    return enemy;
}

void SmallField::tick()
{
    // Walks a copy, because a timer event that registers or unregisters a timer changes the live
    // list and would break the iteration. A timer added during a tick first fires on the next one.
    const std::vector<TD_Time*> now = timers;
    for (TD_Time* timer : now) timer->timeEvent(1.0f / TD_Time::kTicksPerSecond);
}

void SmallField::run()
{
    // Both shorter than a step, so each fires once a step, the step before the ticks.
    auto& scheduler = engine::Director::instance().getScheduler();
    scheduler.schedule(layer.get(), kStepKey, [this](float dt) { step(dt); }, 0);
    // The scheduler's dt is ignored: each tick hands the timers the same fixed 1 /
    // kTicksPerSecond.
    scheduler.schedule(layer.get(), kTickKey, [this](float) { tick(); }, 0);
}

void SmallField::setSpeedUp(bool on)
{
    // The setting lives on the shared director and outlasts the field; resetProcessState() puts it
    // back to 1.
    engine::Director::instance().getScheduler().setStepsPerFrame(on ? 2 : 1);
}

void SmallField::step(float dt)
{
    // Enemies go first, so turrets act on this step's positions. An enemy flagged during the
    // turret sweep stays listed until the next step.
    stepAll(enemies, dt, [](TD_Enemy&) {});
    // A disposed turret must not reach the field through its timer.
    stepAll(turrets, dt, [](TD_Turret& turret) { turret.setField(nullptr); });
}

TD_Enemy* SmallField::getEnemy(const engine::Vec2& point, int range)
{
    // The first match wins, not the nearest: with enemies added at distances 90 and 20 and a range
    // of 100, the one at 90 is returned.
    for (const auto& enemy : enemies) {
        if (!enemy->isRemove() && within(enemy.get(), point, range)) return enemy.get();
    }
    return nullptr;
}

void SmallField::setEnemyWithin(const engine::Vec2& point, int range, std::vector<engine::RefPtr<TD_Enemy>>& out,
                                bool, bool)
{
    // Whatever the caller had in the vector is dropped, so no match leaves it empty. The two flags
    // have no effect here.
    out.clear();
    for (const auto& enemy : enemies) {
        if (!enemy->isRemove() && within(enemy.get(), point, range)) out.push_back(enemy);
    }
}

void SmallField::addTimeObj(TD_Time* object)
{
    // A timer listed twice would fire twice a tick, so a repeated registration is ignored.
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
    // Needs the scene made by the base SetUp, and reads the overlay only here, so a later
    // useFixture() does not change this field's root.
    field = std::make_unique<SmallField>(scene, overlay ? overlay->root() : std::string(GLACIS_RESOURCES));
}

void SmallFieldFixture::TearDown()
{
    // The field goes first: its destructor still uses the scheduler and takes its layer off the
    // scene.
    field.reset();
    SceneFixture::TearDown();
    resetProcessState();
}

}  // namespace glacis::test
