/*
 * Runs the enemies' share of each logic step and answers the range queries over the same list.
 * Each enemy moves first; a wave enemy with no carrot then goes through seekCarrot, which picks a
 * target, sends it along a new path or hands it the carrot. Removal is split in two: a flag is set
 * at one point, and sweepEnemy later settles the carrot and the counters and lets the enemy go.
 * The carrot's own flags (atHome, touched, carried) tell later enemies where to look for it.
 */
#include "battlefield/TD_EnemySide.h"

#include <cstdlib>

#include "battlefield/Carrot.h"
#include "battlefield/MapNode.h"
#include "battlefield/ObjButton.h"
#include "battlefield/TD_Diamond.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/MapObj.h"
#include "data/MapXml.h"
#include "data/TD_ParticleManage.h"
#include "data/TD_SoundManage.h"
#include "data/TD_Util.h"

namespace {
const char* const kTakeSound = "iphonehd/sound/take_luobo.ogg";
const char* const kLostParticle = "lizi/xiaoshi2.plist";

// Compared member by member, which is how seekCarrot tells that enemy, carrot, spawn and goal
// share a tile.
struct Cell {
    int row;
    int col;
    bool operator==(const Cell&) const = default;
};

// The cells a dropped carrot may land on when its carrier's own cell is not walkable, in order.
constexpr Cell kDropOffsets[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

// Falls back to the enemy node's own position when it has no display.
engine::Vec2 positionOf(const TD_Enemy* enemy)
{
    engine::Node* display = enemy->getDisplay();
    return display ? display->getPosition() : enemy->getPosition();
}
}  // namespace

TD_EnemySide::TD_EnemySide(TD_GameMain& game) : game(game) {}
TD_EnemySide::~TD_EnemySide() = default;

void TD_EnemySide::doEnemyLogic(float dt)
{
    TD_Diamond* diamond = game.getDiamond();
    if (diamond) diamond->beginStep();
    // Must be taken before the loop, since seekCarrot uses it to bring carrot positions into this
    // layer's coordinates.
    stepFromWorld = game.worldToNodeTransform();
    // By index: the sweep erases the current entry and the next one moves into its place.
    for (std::size_t i = 0; i < enemyList.size();) {
        TD_Enemy* enemy = enemyList[i].get();
        if (enemy->isRemove()) {
            sweepEnemy(i);
            continue;
        }
        enemy->doLogic(dt);
        enemy->doUpdate(dt);
        // Carriers already have their way to the spawn tile, and obstacles never seek, so both
        // skip the carrot decisions.
        if (enemy->getCarriedCarrot() || enemy->isMapObj()) {
            ++i;
            continue;
        }
        // An enemy that just left with a carrot is swept at once, so the carrot counts as lost
        // in this step.
        if (!seekCarrot(enemy)) ++i;
    }
    if (diamond) diamond->endStep();
    // The pass has met every enemy flagged by removeCurrentEnemy, so later removals count again.
    clearingEnemies = false;
}

void TD_EnemySide::sweepEnemy(std::size_t index)
{
    // Turrets, projectiles and carrots may still hold it: they let go when they see it removed.
    engine::RefPtr<TD_Enemy> enemy = enemyList[index];
    // The local reference keeps the enemy alive for the rest of the method once the list has let
    // go of it.
    enemyList.erase(enemyList.begin() + static_cast<std::ptrdiff_t>(index));
    if (Carrot* carrot = enemy->getCarriedCarrot()) {
        // A carrier removed with atEnd set has got away: its carrot is hidden and counted as lost.
        // Otherwise the carrot goes back onto the field for others to fetch.
        if (enemy->isAtEnd()) {
            carrot->sprite->setVisible(false);
            game.setCarrotsLeft(game.getCarrotsLeft() - 1);
        } else {
            dropCarrot(enemy.get(), carrot);
        }
        enemy->setCarriedCarrot(nullptr);
        TD_ParticleManage::showParticle(kLostParticle, positionOf(enemy.get()), &game);
    }
    if (!enemy->isMapObj() && !clearingEnemies) game.setEnemiesLeft(game.getEnemiesLeft() - 1);
    if (TD_Diamond* diamond = game.getDiamond()) diamond->removeLockEnemy(enemy.get());
    enemy->clearData();
    enemy->removeFromParent(true);
    enemy->remove();
}

void TD_EnemySide::dropCarrot(TD_Enemy* enemy, Carrot* carrot)
{
    carrot->carried = false;
    TD_GameMap* gameMap = game.getFieldMap();
    if (!gameMap) return;
    engine::Vec2 at = positionOf(enemy);
    Cell own{gameMap->getObjRow(at.y), gameMap->getObjCol(at.x)};
    Cell landing = own;
    // A walkable own cell is kept. From a blocked cell (4,7) the search tries (3,7), (5,7), (4,6),
    // (4,8) and then the diagonals; if none is walkable, the carrot stays on (4,7).
    if (!gameMap->isMoveNode(own.row, own.col)) {
        for (const Cell& offset : kDropOffsets) {
            Cell next{own.row + offset.row, own.col + offset.col};
            if (gameMap->isMoveNode(next.row, next.col)) {
                landing = next;
                break;
            }
        }
    }
    engine::Vec2 centre = gameMap->getTileCenter(landing.row, landing.col);
    engine::Node* carrots = carrot->sprite->getParent();
    // The sprite's position is in its parent's space, so the tile centre goes from this layer
    // through world space into that one.
    carrot->sprite->setPosition(carrots ? carrots->convertToNodeSpace(game.convertToWorldSpace(centre)) : centre);
}

bool TD_EnemySide::seekCarrot(TD_Enemy* enemy)
{
    MapXml* record = game.getCurrentMapData();
    TD_Diamond* diamond = game.getDiamond();
    TD_GameMap* gameMap = game.getFieldMap();
    if (!diamond || !gameMap || !record) return false;
    // In the map record y is the row and x the column.
    const Cell spawn{static_cast<int>(record->spawn.y), static_cast<int>(record->spawn.x)};
    const Cell goal{static_cast<int>(record->goal.y), static_cast<int>(record->goal.x)};
    engine::Vec2 at = positionOf(enemy);
    const Cell here{gameMap->getObjRow(at.y), gameMap->getObjCol(at.x)};

    Carrot* carrot = diamond->getNearDiamond(at);
    if (!carrot) {
        enemy->setTargetCarrot(nullptr);
        // With no carrot to go for, an enemy at the end of its path turns back to the spawn tile.
        // The returning flag keeps this from starting a new path on every step.
        if (enemy->isAtEnd() && !enemy->isReturning()) {
            walkTo(enemy, spawn.row, spawn.col);
            enemy->setReturning(true);
            enemy->setMoveDir(MoveLeft);
        }
        return false;
    }
    engine::Vec2 carrotAt = stepFromWorld.apply(diamond->carrotInWorld(*carrot));
    const Cell carrotCell{gameMap->getObjRow(carrotAt.y), gameMap->getObjCol(carrotAt.x)};

    // Enemy and carrot both on the spawn tile: there is no way left to carry it, so the enemy
    // leaves with it at once.
    if (carrotCell == spawn && here == spawn) {
        takeAndLeave(enemy, carrot);
        return true;
    }
    // An untouched carrot is sought at the goal. Once it is the enemy's target, the enemy just
    // walks on and picks it up when its path ends.
    Cell seek = goal;
    if (carrot->touched) {
        // A carrot at home is fetched at the goal, a dropped one where it lies.
        if (!carrot->atHome) seek = carrotCell;
    } else if (enemy->getTargetCarrot() == carrot) {
        if (enemy->isAtEnd()) pickUpCarrot(enemy, carrot);
        return false;
    }
    if (here == seek) {
        enemy->setAtEnd(true);
        enemy->setCarriedCarrot(carrot);
        if (seek == spawn) {
            takeAndLeave(enemy, carrot);
            return true;
        }
        enemy->setTargetCarrot(carrot);
        pickUpCarrot(enemy, carrot);
    } else if (enemy->isAtEnd()) {
        // The old path is used up but the carrot lies elsewhere, so a new path is needed. Clearing
        // returning lets the enemy turn back again later should no carrot be left.
        walkTo(enemy, seek.row, seek.col);
        enemy->setReturning(false);
        enemy->setTargetCarrot(carrot);
    } else {
        // Still under way: only the target changes, and the present path is walked to its end
        // first.
        enemy->setTargetCarrot(carrot);
    }
    return false;
}

// Sets both atEnd and the removed flag, because sweepEnemy needs the two together to count the
// carrot as lost.
void TD_EnemySide::takeAndLeave(TD_Enemy* enemy, Carrot* carrot)
{
    enemy->setCarriedCarrot(carrot);
    carrot->carried = true;
    carrot->touched = true;
    carrot->atHome = false;
    carrot->carrier = engine::RefPtr<TD_Enemy>(enemy);
    enemy->setAtEnd(true);
    enemy->doRemove();
    TD_SoundManage::playSound(kTakeSound, false);
}

// Relies on seekCarrot having checked the map and the map record. With atHome cleared and touched
// set, the carrot is sought at its own cell from now on, also after it has been dropped.
void TD_EnemySide::pickUpCarrot(TD_Enemy* enemy, Carrot* carrot)
{
    carrot->atHome = false;
    carrot->carried = true;
    carrot->touched = true;
    carrot->carrier = engine::RefPtr<TD_Enemy>(enemy);
    enemy->setCarriedCarrot(carrot);
    TD_SoundManage::playSound(kTakeSound, false);
    MapXml* record = game.getCurrentMapData();
    walkTo(enemy, static_cast<int>(record->spawn.y), static_cast<int>(record->spawn.x));
    enemy->setMoveDir(MoveLeft);
}

void TD_EnemySide::walkTo(TD_Enemy* enemy, int row, int col)
{
    TD_GameMap* gameMap = game.getFieldMap();
    engine::Vec2 at = positionOf(enemy);
    // The enemy's own path is filled in place, so updatePath() must come after it to start the
    // walk on the new nodes.
    gameMap->setPath(gameMap->getObjRow(at.y), gameMap->getObjCol(at.x), row, col, &enemy->getPath(), true);
    enemy->updatePath();
}

bool TD_EnemySide::inRange(TD_Enemy* enemy, const engine::Vec2& point, int range)
{
    // In the game layer's coordinates, where every figure's display stands. Most of the field is
    // far away: a point outside the square around the circle needs no distance.
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    auto within = [&](engine::Vec2 position) {
        const int px = static_cast<int>(position.x);
        const int py = static_cast<int>(position.y);
        // With range 100, a point 120 away in x is rejected here; one 80 away in both x and y
        // passes, and fails on its distance of about 113.
        if (std::abs(px - x) > range || std::abs(py - y) > range) return false;
        return TD_Util::GetDistance(px, py, x, y) <= range;
    };
    ObjButton* button = enemy->getObstacleButton();
    TD_GameMap* gameMap = game.getFieldMap();
    // A block obstacle is in range as soon as one of its covered cells is, and its picture centre
    // is then not tried. Without its button it is measured at its reference position like the
    // others.
    if (enemy->isBlockCollid() && button && button->obj && gameMap) {
        for (const engine::Vec2& tile : button->obj->tiles) {
            if (within(gameMap->getTileCenter(static_cast<int>(tile.y), static_cast<int>(tile.x)))) return true;
        }
        return false;
    }
    return within(enemy->getReferencePos());
}

TD_Enemy* TD_EnemySide::getEnemy(const engine::Vec2& point, int range)
{
    // The first match in list order wins, not the nearest one.
    for (const auto& entry : enemyList) {
        TD_Enemy* enemy = entry.get();
        if (!enemy || enemy->isRemove() || !enemy->isTargetable()) continue;
        if (inRange(enemy, point, range)) return enemy;
    }
    return nullptr;
}

void TD_EnemySide::setEnemyWithin(const engine::Vec2& point, int range, std::vector<engine::RefPtr<TD_Enemy>>& out,
                                  bool stopAtFirst, bool skipFirstPass)
{
    if (enemyList.empty()) return;
    out.clear();
    bool found = false;
    // With stopAtFirst this pass is only a trigger: one targetable enemy in range is enough to
    // start the second pass.
    if (!skipFirstPass) {
        for (const auto& entry : enemyList) {
            TD_Enemy* enemy = entry.get();
            if (!enemy || enemy->isRemove() || !enemy->isTargetable()) continue;
            if (!inRange(enemy, point, range)) continue;
            out.push_back(entry);
            if (stopAtFirst) {
                found = true;
                break;
            }
        }
    }
    // The second pass takes everything in range, targetable or not. With a targetable A and an
    // untargetable B in range, (false, false) gives A and (true, false) gives both; with B alone,
    // (true, false) gives nothing and (true, true) gives B.
    if (!stopAtFirst || !(found || skipFirstPass)) return;
    // Drops the enemy that served as trigger, which the second pass would otherwise add twice.
    out.clear();
    for (const auto& entry : enemyList) {
        TD_Enemy* enemy = entry.get();
        if (enemy && !enemy->isRemove() && inRange(enemy, point, range)) out.push_back(entry);
    }
}

void TD_EnemySide::removeCurrentEnemy()
{
    for (const auto& enemy : enemyList) {
        if (!enemy->isMapObj()) enemy->doRemove();
    }
    // Read by sweepEnemy, which leaves the number of enemies left unchanged while it is set.
    clearingEnemies = true;
}

void TD_EnemySide::addEnemy(TD_Enemy* enemy)
{
    if (!enemy) return;
    enemyList.emplace_back(enemy);
    // On the field the figure runs with the game layer, so its own per-frame update advances
    // it (and pauses with it); its pictures are drawn by the enemy batch.
    if (!enemy->getParent()) game.addChild(enemy);
}

void TD_EnemySide::clearEnemyList(bool all)
{
    // Over a retained copy: clearing an obstacle may call back into the game layer.
    std::vector<engine::RefPtr<TD_Enemy>> enemies;
    if (all) {
        // The list is already in its final state before the first clearData, so a call back into
        // this class does not meet the enemies being cleared.
        enemies.swap(enemyList);
    } else {
        std::vector<engine::RefPtr<TD_Enemy>> kept;
        // Moves each entry to one side or the other, leaving empty pointers behind until the swap
        // below; the obstacles keep their order.
        for (auto& enemy : enemyList) (enemy->isMapObj() ? kept : enemies).push_back(std::move(enemy));
        enemyList.swap(kept);
    }
    if (TD_Diamond* diamond = game.getDiamond()) {
        // Every lock is released before the first enemy is cleared.
        for (const auto& enemy : enemies) diamond->removeLockEnemy(enemy.get());
    }
    for (const auto& enemy : enemies) {
        enemy->clearData();
        enemy->removeFromParent(true);
        enemy->remove();
    }
}
