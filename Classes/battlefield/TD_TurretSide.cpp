/*
 * Carries out the build commands on the field's tiles and steps the turrets that result. A new
 * turret comes from createTurret, gets its tile, level and record, then goes through addTurret
 * into the list and under the game layer. Selling and upgrading mark the old turret as removed,
 * and stepTurrets later hands it to disposeTurret; an upgrade made while paused disposes of it at
 * once. Tile lookups skip marked turrets, so a tile can be used again before the sweep.
 */
#include "battlefield/TD_TurretSide.h"

#include <algorithm>

#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_Tutorial.h"
#include "data/TD_ParticleManage.h"
#include "data/TD_ResManage.h"
#include "data/TD_SoundManage.h"
#include "data/TD_TurretXml.h"
#include "engine/nodes/Menu.h"
#include "turrets/TD_BuildMenu.h"
#include "turrets/TD_Turret.h"

TD_TurretSide::TD_TurretSide(TD_GameMain& game) : game(game) {}
TD_TurretSide::~TD_TurretSide() = default;

TD_Turret* TD_TurretSide::createTurret(int kind, int level)
{
    TD_ResManage* resources = game.getResources();
    Armature* figure = resources ? resources->createPT(kind, level) : nullptr;
    // The cast gives null both for a missing figure and for one that is not a turret, so callers
    // need a single test.
    auto* turret = dynamic_cast<TD_Turret*>(figure);
    if (turret) turret->setField(&game);
    return turret;
}

void TD_TurretSide::obstacleCleared()
{
    TD_BuildMenu* buildMenu = game.getBuildMenu();
    TD_GameMap* gameMap = game.getFieldMap();
    if (buildMenu) buildMenu->hideSelectArrow();
    engine::Menu* menu = gameMap ? gameMap->getObjMenu() : nullptr;
    if (!menu) return;
    menu->setTouchEnabled(true);
    TD_Tutorial* tutorial = game.getTutorial();
    // The priority changes only once teaching is done; until then the menu takes taps again at the
    // priority it already had.
    if (tutorial && tutorial->isTeachingDone()) menu->setTouchPriority(0);
}

void TD_TurretSide::buildTurret(int kind, int row, int col, bool pay)
{
    TD_GameMap* gameMap = game.getFieldMap();
    TD_Tutorial* tutorial = game.getTutorial();
    if (kind == TD_GameMain::kSellCommand) {
        TD_Turret* turret = getTurret(row, col);
        if (!turret) return;
        // The list still holds the turret after this, so its data and level stay readable below. A
        // second sell on the same tile finds nothing, because getTurret skips removed turrets.
        turret->doRemove();
        if (gameMap) gameMap->removeBuilding(row, col);
        // A refund written negative in the table must not take gold.
        const int refund = std::max(0, turret->getTurretData().sellPrice[turret->getLevel() - 1]);
        game.earnGold(refund);
        TD_SoundManage::playSound("iphonehd/sound/sell.ogg", false);
        return;
    }
    if (kind == TD_GameMain::kUpgradeCommand) {
        // Holds the old turret through the whole upgrade, as disposeTurret below may drop the
        // list's reference.
        engine::RefPtr<TD_Turret> old(getTurret(row, col));
        if (!old) return;
        int level = old->getLevel();
        if (level >= TurretData::kTopLevel) return;
        TD_TurretXml* table = game.getTurretXml();
        TurretData* record = table ? table->getTurretData(old->getKindId()) : nullptr;
        TD_Turret* upgraded = record ? createTurret(old->getKindId(), level + 1) : nullptr;
        // The new figure is made before the gold is taken, so a failed creation costs nothing.
        // Prices are indexed from 0: going from level 1 to 2 takes cost[1], while cost[0] is the
        // price of building. The upgrade charges whatever `pay` says.
        if (!upgraded || !game.isHaveGold(old->getTurretData().cost[level], true)) return;
        old->doRemove();
        upgraded->setTilePos(row, col);
        upgraded->setLevel(level + 1);
        upgraded->setTurretData(record);
        addTurret(upgraded);
        if (gameMap) gameMap->setBuilding(row, col, upgraded);
        engine::Node* display = upgraded->getDisplay();
        TD_ParticleManage::showParticle("lizi/shengji.plist", display ? display->getPosition() : engine::Vec2(), &game);
        TD_SoundManage::playSound("iphonehd/sound/level.ogg", false);
        // The turret step does not run while paused, so the old turret would stay on screen.
        if (game.isPaused()) {
            for (std::size_t i = 0; i < turretList.size(); ++i) {
                if (turretList[i] == old) {
                    disposeTurret(i);
                    break;
                }
            }
        }
        if (tutorial && !tutorial->isTeachingDone()) tutorial->showTeaching(TD_Tutorial::kTeachDoneStep);
        return;
    }
    TD_TurretXml* table = game.getTurretXml();
    TurretData* record = table ? table->getTurretData(kind) : nullptr;
    if (!record) return;
    TD_Turret* turret = createTurret(kind, 1);
    if (!turret) return;
    // Payment comes after the checks that can still refuse the build, so gold is not taken for a
    // turret that never appears.
    if (pay && !game.isHaveGold(record->cost[0], true)) return;
    turret->setTilePos(row, col);
    turret->setLevel(1);
    turret->setTurretData(record);
    addTurret(turret);
    if (gameMap) gameMap->setBuilding(row, col, turret);
    if (tutorial && !tutorial->isTeachingDone()) tutorial->showTeaching(3);
}

TD_Turret* TD_TurretSide::getTurret(int row, int col)
{
    TD_GameMap* gameMap = game.getFieldMap();
    if (!gameMap) return nullptr;
    for (const auto& turret : turretList) {
        // A sold or upgraded turret waits for the sweep; it is no longer on its tile.
        if (turret->isRemove()) continue;
        engine::Node* display = turret->getDisplay();
        if (!display) continue;
        engine::Vec2 at = display->getPosition();
        // The tile is worked out from the display's position, not from a stored row and column.
        if (gameMap->getObjRow(at.y) == row && gameMap->getObjCol(at.x) == col) return turret.get();
    }
    return nullptr;
}

bool TD_TurretSide::canAffordLevelUp(TD_Turret* turret)
{
    int level = turret->getLevel();
    // The level tests come first because they guard the index into cost. The false argument asks
    // about the gold without spending it.
    return level < TurretData::kTopLevel && level >= 1 && game.isHaveGold(turret->getTurretData().cost[level], false);
}

void TD_TurretSide::doTurretLogic(float dt)
{
    stepTurrets(dt, true);
}

void TD_TurretSide::updateTurrets(float dt)
{
    stepTurrets(dt, false);
}

void TD_TurretSide::stepTurrets(float dt, bool logic)
{
    // By index: a gift obstacle's clean-up may append turrets while the list is walked.
    for (std::size_t i = 0; i < turretList.size();) {
        if (turretList[i]->isRemove()) {
            // The index stays put, since erasing moves the next turret into this slot: removing
            // index 1 of 3 brings the third turret to index 1.
            disposeTurret(i);
            continue;
        }
        // A plain pointer, not a reference to the list slot: an append during doLogic may move the
        // vector's storage, but not the turret itself.
        TD_Turret* turret = turretList[i].get();
        turret->setIsTipLevelUp(canAffordLevelUp(turret));
        if (logic) turret->doLogic(dt);
        turret->doUpdate(dt);
        ++i;
    }
}

void TD_TurretSide::disposeTurret(std::size_t index)
{
    // This reference keeps the turret alive once the erase drops the list's own, so the clean-up
    // calls below still have an object to work on.
    engine::RefPtr<TD_Turret> turret = turretList[index];
    turretList.erase(turretList.begin() + static_cast<std::ptrdiff_t>(index));
    turret->clearData();
    // Its timer has left the field; whoever still holds it must not reach the field through it.
    turret->setField(nullptr);
    // Detached before its figure is torn down, so nothing on screen points at a dead figure.
    turret->removeFromParent(true);
    turret->remove();
}

void TD_TurretSide::addTurret(TD_Turret* turret)
{
    if (!turret) return;
    turretList.emplace_back(turret);
    // As for enemies: the figure advances while it runs with the game layer.
    if (!turret->getParent()) game.addChild(turret);
}

void TD_TurretSide::clearTurretList()
{
    // The list is emptied before any clean-up runs, so a turret appended meanwhile cannot disturb
    // the loop. Each turret then goes through the same order of steps as in disposeTurret.
    std::vector<engine::RefPtr<TD_Turret>> turrets;
    turrets.swap(turretList);
    for (const auto& turret : turrets) {
        turret->clearData();
        turret->setField(nullptr);
        turret->removeFromParent(true);
        turret->remove();
    }
}
