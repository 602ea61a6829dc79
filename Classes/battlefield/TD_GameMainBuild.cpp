// The build commands of the game layer (build, upgrade, sell), the gold check and the turrets'
// part of the logic step.
#include "battlefield/TD_GameMain.h"

#include <algorithm>

#include "battlefield/ObjButton.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_Tutorial.h"
#include "data/TD_OptionXml.h"
#include "data/TD_ParticleManage.h"
#include "data/TD_ResManage.h"
#include "data/TD_SoundManage.h"
#include "data/TD_TurretXml.h"
#include "engine/nodes/Menu.h"
#include "turrets/TD_BuildMenu.h"
#include "turrets/TD_Turret.h"

namespace {

}  // namespace

TD_Turret* TD_GameMain::createTurret(int kind, int level)
{
    Armature* figure = resources ? resources->createPT(kind, level) : nullptr;
    auto* turret = dynamic_cast<TD_Turret*>(figure);
    if (turret) turret->setField(this);
    return turret;
}

void TD_GameMain::obstacleCleared()
{
    if (buildMenu) buildMenu->hideSelectArrow();
    engine::Menu* menu = gameMap ? gameMap->getObjMenu() : nullptr;
    if (!menu) return;
    menu->setTouchEnabled(true);
    if (messages && messages->isTeachingDone()) menu->setTouchPriority(0);
}

void TD_GameMain::buildTurret(int kind, int row, int col, bool pay)
{
    if (kind == kSellCommand) {
        TD_Turret* turret = getTurret(row, col);
        if (!turret) return;
        turret->doRemove();
        if (gameMap) gameMap->removeBuilding(row, col);
        // A refund written negative in the table must not take gold.
        const int refund = std::max(0, turret->getTurretData().sellPrice[turret->getLevel() - 1]);
        earnGold(refund);
        TD_SoundManage::playSound("iphonehd/sound/sell.ogg", false);
        return;
    }
    if (kind == kUpgradeCommand) {
        engine::RefPtr<TD_Turret> old(getTurret(row, col));
        if (!old) return;
        int level = old->getLevel();
        if (level >= TurretData::kTopLevel) return;
        TD_TurretXml* table = turretXml.get();
        TurretData* record = table ? table->getTurretData(old->getKindId()) : nullptr;
        TD_Turret* upgraded = record ? createTurret(old->getKindId(), level + 1) : nullptr;
        if (!upgraded || !isHaveGold(old->getTurretData().cost[level], true)) return;
        old->doRemove();
        upgraded->setTilePos(row, col);
        upgraded->setLevel(level + 1);
        upgraded->setTurretData(record);
        addTurret(upgraded);
        if (gameMap) gameMap->setBuilding(row, col, upgraded);
        engine::Node* display = upgraded->getDisplay();
        TD_ParticleManage::showParticle("lizi/shengji.plist", display ? display->getPosition() : engine::Vec2(), this);
        TD_SoundManage::playSound("iphonehd/sound/level.ogg", false);
        // The turret step does not run while paused, so the old turret would stay on screen.
        if (paused) {
            for (std::size_t i = 0; i < turretList.size(); ++i) {
                if (turretList[i] == old) {
                    disposeTurret(i);
                    break;
                }
            }
        }
        if (messages && !messages->isTeachingDone()) messages->showTeaching(TD_Tutorial::kTeachDoneStep);
        return;
    }
    TurretData* record = turretXml ? turretXml->getTurretData(kind) : nullptr;
    if (!record) return;
    TD_Turret* turret = createTurret(kind, 1);
    if (!turret) return;
    if (pay && !isHaveGold(record->cost[0], true)) return;
    turret->setTilePos(row, col);
    turret->setLevel(1);
    turret->setTurretData(record);
    addTurret(turret);
    if (gameMap) gameMap->setBuilding(row, col, turret);
    if (messages && !messages->isTeachingDone()) messages->showTeaching(3);
}

bool TD_GameMain::spendGold(int cost)
{
    if (!canAfford(cost)) return false;
    gold -= cost;
    events.goldChanged(gold);
    return true;
}

void TD_GameMain::earnGold(int amount)
{
    if (amount <= 0) return;
    gold += amount;
    events.goldChanged(gold);
}

void TD_GameMain::rewardKill(int reward, const engine::Vec2& where)
{
    earnGold(reward);
    events.enemyKilled(reward, where);
}

TD_Turret* TD_GameMain::getTurret(int row, int col)
{
    if (!gameMap) return nullptr;
    for (const auto& turret : turretList) {
        // A sold or upgraded turret waits for the sweep; it is no longer on its tile.
        if (turret->isRemove()) continue;
        engine::Node* display = turret->getDisplay();
        if (!display) continue;
        engine::Vec2 at = display->getPosition();
        if (gameMap->getObjRow(at.y) == row && gameMap->getObjCol(at.x) == col) return turret.get();
    }
    return nullptr;
}

bool TD_GameMain::canAffordLevelUp(TD_Turret* turret)
{
    int level = turret->getLevel();
    return level < TurretData::kTopLevel && level >= 1 && isHaveGold(turret->getTurretData().cost[level], false);
}

void TD_GameMain::doTurretLogic(float dt)
{
    // By index: a gift obstacle's clean-up may append turrets while the list is walked.
    for (std::size_t i = 0; i < turretList.size();) {
        if (turretList[i]->isRemove()) {
            disposeTurret(i);
            continue;
        }
        TD_Turret* turret = turretList[i].get();
        turret->setIsTipLevelUp(canAffordLevelUp(turret));
        turret->doLogic(dt);
        turret->doUpdate(dt);
        ++i;
    }
}

void TD_GameMain::disposeTurret(std::size_t index)
{
    engine::RefPtr<TD_Turret> turret = turretList[index];
    turretList.erase(turretList.begin() + static_cast<std::ptrdiff_t>(index));
    turret->clearData();
    // Its timer has left the field; whoever still holds it must not reach the field through it.
    turret->setField(nullptr);
    // Detached before its figure is torn down, so nothing on screen points at a dead figure.
    turret->removeFromParent(true);
    turret->remove();
}

void TD_GameMain::addTurret(TD_Turret* turret)
{
    if (!turret) return;
    turretList.emplace_back(turret);
    // As for enemies: the figure advances while it runs with this layer.
    if (!turret->getParent()) addChild(turret);
}

void TD_GameMain::clearTurretList()
{
    std::vector<engine::RefPtr<TD_Turret>> turrets;
    turrets.swap(turretList);
    for (const auto& turret : turrets) {
        turret->clearData();
        turret->setField(nullptr);
        turret->removeFromParent(true);
        turret->remove();
    }
}
