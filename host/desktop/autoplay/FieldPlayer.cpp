/*
 * Plays the field by carrying out one task at a time. When no task is under way and the pause has
 * run out, step() surveys the field, chooses a task and starts it; later looks take that task
 * through its phases, each of which taps, waits for the game to answer and checks what came of it.
 * finish() ends a task and counts a failure against its tile or obstacle, which the next survey
 * and choice take into account. What is cached from a stage stays until reset(), so reset() must
 * run before another stage is played.
 */
#include "autoplay/FieldPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "autoplay/BotFinger.h"
#include "autoplay/SceneLookup.h"
#include "autoplay/StageResult.h"
#include "battlefield/MapNode.h"
#include "battlefield/Carrot.h"
#include "battlefield/ObjButton.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_Diamond.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_RoundEnemy.h"
#include "data/MapObj.h"
#include "data/MapXml.h"
#include "data/TD_TurretXml.h"
#include "data/TurretData.h"
#include "engine/nodes/Menu.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_Main.h"
#include "turrets/TD_BuildMenu.h"
#include "turrets/TD_Turret.h"

namespace {
// Looks between two surveys of the field, when nothing is under way.
constexpr int kThinkFrames = 6;
// Turns the slow style's seconds into looks: slow:2 pauses for 60 looks.
constexpr double kLooksPerSecond = 30;
// For the tap to land and the panel or menu it opens to pop.
constexpr int kAnswerFrames = 2;
constexpr int kPopFrames = 16;
// A sequence that has not come about by then has failed.
constexpr int kTaskFrames = 90;
// A tile or obstacle that has failed this often is left alone until reset().
constexpr int kMaxFailures = 3;
// A rabbit this much beyond a turret's reach may be in it before the turret is back on it.
constexpr float kCalmMargin = 70;
// Looks that must pass after a deselection before an obstacle is selected again, so that the
// choice does not flip back and forth while rabbits pass.
constexpr int kRefocusFrames = 60;
// What an obstacle is worth besides its gold: each of its gifts, each good tile it frees.
constexpr int kGiftWorth = 400;
constexpr int kTileWorth = 150;
// How far along the road the foremost rabbit may be for the next wave to be called.
constexpr float kHoldingShare = 0.15f;

float distance(engine::Vec2 a, engine::Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Maps levels 1 to 3 onto array places 0 to 2, clamping a level outside them.
std::size_t levelIndex(int level)
{
    return static_cast<std::size_t>(std::clamp(level, 1, 3) - 1);
}

// Nearest distance from a point to what turrets aim at on an obstacle: each covered tile's
// centre for a block, else the picture's reference point.
float obstacleDistance(TD_GameMap& map, ObjButton& button, engine::Vec2 from)
{
    float nearest = distance(from, button.enemy->getReferencePos());
    if (button.enemy->isBlockCollid() && button.obj) {
        for (const engine::Vec2& tile : button.obj->tiles) {
            // Tile vectors hold the column in x and the row in y, while getTileCenter takes the
            // row first.
            nearest = std::min(nearest,
                               distance(from, map.getTileCenter(static_cast<int>(tile.y), static_cast<int>(tile.x))));
        }
    }
    return nearest;
}

// Map objects share the enemy type, so they are told apart here, along with enemies already marked
// for removal.
bool isWaveEnemy(const TD_Enemy& enemy)
{
    return !enemy.isMapObj() && !enemy.isRemove();
}
}  // namespace

// Tile centres are in the map's own space and the finger taps in world space, so the point must be
// converted just before a tap. Without a map it is a default point.
engine::Vec2 FieldPlayer::tileOnScreen(int row, int col)
{
    TD_GameMap* map = getGameMap();
    return map ? map->convertToWorldSpace(map->getTileCenter(row, col)) : engine::Vec2();
}

// The slow style pauses for at least one look, as slow:0.01 would otherwise come to 0. The random
// draw is seeded here and not in reset(), so later stages carry on the same sequence.
FieldPlayer::FieldPlayer(const AutoplaySettings& playSettings)
    : settings(playSettings),
      thinkLooks(playSettings.style == AutoplaySettings::Style::Slow
                     ? std::max(1, static_cast<int>(playSettings.lookSeconds * kLooksPerSecond))
                     : kThinkFrames),
      draw(playSettings.seed)
{
    planner.setUpgrades(playSettings.style != AutoplaySettings::Style::NoUpgrade);
    TurretWorth measured;
    measured.loadXml();
    planner.setWorth(measured);
}

// Drops what belongs to one stage, including the record pointers and the obstacle a task holds on
// to. Clearing roadKnown makes the next survey read the road, table and offer again.
void FieldPlayer::reset()
{
    roadKnown = false;
    freeTiles.clear();
    turrets.clear();
    onOffer.clear();
    table.clear();
    task.reset();
    tileFailures.clear();
    obstacleFailures.clear();
    thinkIn = 0;
    // step() adds one before the first choice, which makes this just enough for an obstacle to be
    // selected at once.
    sinceDeselect = kRefocusFrames;
}

// One look at the field. A task under way has the look to itself: no survey is made and the pause
// does not count down until it is finished.
void FieldPlayer::step(BotFinger& finger, StageResult& tally)
{
    TD_GameMain* game = getGameMain();
    if (!game || !game->getGameMap() || !game->getGameMenu() || !game->getBuildMenu()) return;
    ++sinceDeselect;
    if (task) {
        run(finger, *game, tally);
        return;
    }
    if (thinkIn > 0) {
        --thinkIn;
        return;
    }
    // Set before choosing, so that the pause also holds when nothing is worth doing. At 6, six
    // looks pass idle and the seventh surveys again.
    thinkIn = thinkLooks;
    survey(*game);
    choose(*game);
    // A new task makes its first move in the look that chose it; a wave is called only when there
    // is none.
    if (task) {
        run(finger, *game, tally);
        return;
    }
    if (settings.style == AutoplaySettings::Style::Full) callNextWave(finger, *game, tally);
}

// True when no carrot is lost, carried or away from its place, and no rabbit is returning,
// carrying or far along the road. With no rabbits on the field the carrots alone decide.
bool FieldPlayer::defenceHolds(TD_GameMain& game) const
{
    if (game.getCarrotsLeft() < TD_GameMain::kCarrotCount || !game.getDiamond()) return false;
    for (int i = 0; i < TD_GameMain::kCarrotCount; ++i) {
        const Carrot* carrot = game.getDiamond()->getDiamond(i);
        if (!carrot || carrot->carried || !carrot->atHome) return false;
    }
    // The road counts as at least 2 nodes, which leaves 1 step or more to divide by.
    const float roadSteps = static_cast<float>(std::max<std::size_t>(game.getStagePath().size(), 2) - 1);
    for (const auto& enemy : game.getEnemyList()) {
        if (!isWaveEnemy(*enemy)) continue;
        if (enemy->isReturning() || enemy->getCarriedCarrot()) return false;
        // The path index counts down along the road. With 21 nodes there are 20 steps: index 18 is
        // 0.1 walked and passes, index 16 is 0.2 and does not.
        const float walked = 1 - static_cast<float>(enemy->getPathIndex()) / roadSteps;
        if (walked > kHoldingShare) return false;
    }
    return true;
}

bool FieldPlayer::callNextWave(BotFinger& finger, TD_GameMain& game, StageResult& tally)
{
    const TD_RoundEnemy* spawner = game.getRoundEnemy();
    if (!spawner || !spawner->canCallNextWave() || !defenceHolds(game)) return false;
    // An open panel would take the tap for itself.
    if (game.getBuildMenu()->isBuildingPanelShown()) return false;
    // The tip must be shown and grown to full size before it is tapped.
    const engine::Node* tip = SceneLookup::find(&game, "enemyTip");
    if (!tip || !SceneLookup::isShown(tip) || tip->getScaleX() < 1) return false;
    const engine::Vec2 at = SceneLookup::centreOnScreen(tip);
    if (!SceneLookup::isOnScreen(at) || isHidden(game, at, nullptr)) return false;
    finger.tap(at);
    // Counted as soon as the tap is made; unlike a task, the call is not checked afterwards.
    ++tally.calledEarly;
    return true;
}

// Refreshes the free tiles and turrets that choose() and its helpers work from, so it must come
// before them. The road, the records and the offer are read just once per stage.
void FieldPlayer::survey(TD_GameMain& game)
{
    TD_GameMap& map = *game.getGameMap();
    if (!roadKnown) {
        std::vector<engine::Vec2> road;
        for (const MapNode* node : game.getStagePath()) road.push_back(map.getTileCenter(node->row, node->col));
        planner.setRoad(road);
        TD_TurretXml* records = game.getTurretXml();
        const MapXml* stage = game.getCurrentMapData();
        if (records && stage) {
            // The table has to be filled before chooseOffer(), which takes its records from it.
            for (int id : records->getTurretIds()) table[id] = records->getTurretData(id);
            chooseOffer(stage->turretKinds);
        }
        roadKnown = true;
    }
    freeTiles.clear();
    for (int row = 0; row < map.getRows(); ++row) {
        for (int col = 0; col < map.getCols(); ++col) {
            if (map.getTileAttribute(row, col) != TD_GameMap::kFreeTile) continue;
            // Looking up a tile that has not failed adds it with a count of 0, so it passes.
            if (tileFailures[{row, col}] >= kMaxFailures) continue;
            freeTiles.push_back({row, col, map.getTileCenter(row, col)});
        }
    }
    turrets.clear();
    for (const auto& turret : game.getTurretList()) {
        // Builds, upgrades and sales share one count per tile, so three failures of any mix also
        // take the turret there out of consideration.
        if (turret->isRemove() || tileFailures[{turret->getTileRow(), turret->getTileCol()}] >= kMaxFailures) continue;
        turrets.push_back({turret->getTileRow(), turret->getTileCol(), turret->getKindId(), turret->getLevel(),
                           map.getTileCenter(turret->getTileRow(), turret->getTileCol())});
    }
}

// Kinds named by the stage but missing from the table are left out. The cheapest style narrows
// only the offer; the table keeps its kinds, so turrets of other kinds can still be judged and
// sold.
void FieldPlayer::chooseOffer(const std::vector<int>& stageKinds)
{
    for (int kind : stageKinds) {
        if (table.count(kind)) onOffer[kind] = table[kind];
    }
    if (settings.style == AutoplaySettings::Style::Cheapest) {
        const int cheapest = BuildPlanner::cheapestKind(onOffer);
        std::erase_if(onOffer, [cheapest](const auto& entry) { return entry.first != cheapest; });
    }
}

// Takes the first that applies: dig with a shovel, change the selected obstacle, sell an idle
// turret, then buy. No task is set when none applies.
void FieldPlayer::choose(TD_GameMain& game)
{
    TD_GameMenu& hud = *game.getGameMenu();
    TD_GameMap& map = *game.getGameMap();
    if (hud.getTieQiaoNum() > 0) {
        if (ObjButton* obstacle = bestObstacle(game, true)) {
            task = Task{TaskKind::Shovel};
            task->obstacle = obstacle;
            return;
        }
    }
    if (ObjButton* selected = map.getSelectedObj()) {
        // Rabbits near turrets that reach the selected obstacle call for letting it go. While it
        // stays calm the selection stands and the choice moves on to selling and buying.
        if (selected->enemy && !selected->enemy->isRemove() && !isCalmAround(game, selected)) {
            task = Task{TaskKind::Deselect};
            task->obstacle = selected;
            return;
        }
    } else if (sinceDeselect > kRefocusFrames) {
        ObjButton* obstacle = bestObstacle(game, false);
        if (obstacle && isCalmAround(game, obstacle)) {
            task = Task{TaskKind::Select};
            task->obstacle = obstacle;
            return;
        }
    }
    // A sale goes ahead of any purchase, and its refund is not counted on until a later survey.
    std::optional<BuildPlanner::Action> action = planner.idleTurret(turrets, table);
    if (!action) {
        action = settings.style == AutoplaySettings::Style::Random
                     ? planner.randomPurchase(freeTiles, turrets, onOffer, game.getGold(), draw)
                     : planner.bestPurchase(freeTiles, turrets, onOffer, game.getGold());
    }
    if (!action) return;
    // Indexed by the planner's action kind, so the order must stay Build, Upgrade, Sell as in that
    // enum.
    static constexpr TaskKind kinds[] = {TaskKind::Build, TaskKind::Upgrade, TaskKind::Sell};
    task = Task{kinds[static_cast<int>(action->kind)], action->row, action->col, action->turretKind, action->gold};
    // Kept so that runTool() can tell a finished upgrade by a higher level.
    if (TD_Turret* turret = game.getTurret(action->row, action->col)) task->level = turret->getLevel();
}

// Rates obstacles by gold or gifts plus the good tiles they free. A shovel takes the highest worth
// whatever the life; for shooting, worth is divided by life and at least one turret must reach.
// Returns null when nothing scores above 0, and the first of equals otherwise.
ObjButton* FieldPlayer::bestObstacle(TD_GameMain& game, bool forShovel) const
{
    TD_GameMap& map = *game.getGameMap();
    engine::Menu* menu = map.getObjMenu();
    if (!menu) return nullptr;
    // The cheapest reach on offer decides whether a freed tile is any good.
    int reach = 0;
    // This takes the longest level 1 range on offer, so a freed tile is good when at least one
    // kind on offer would cover enough road from it. With nothing on offer the reach is 0.
    for (const auto& [kind, record] : onOffer) reach = std::max(reach, record->range[0]);
    ObjButton* best = nullptr;
    double bestScore = 0;
    for (engine::Node* child : menu->getChildren()) {
        auto* button = dynamic_cast<ObjButton*>(child);
        if (!button || !button->obj || !button->enemy || button->enemy->isRemove()) continue;
        const MapObj& obj = *button->obj;
        const Cell cell{static_cast<int>(obj.position.y), static_cast<int>(obj.position.x)};
        auto failed = obstacleFailures.find(cell);
        if (failed != obstacleFailures.end() && failed->second >= kMaxFailures) continue;
        // A gift of 2 turrets is worth 800, and 950 with one good tile under it; at 500 life that
        // scores 1.9 for shooting. A gift with no turret count is taken as 1.
        double worth = obj.kind == MapObj::kGiftKind ? kGiftWorth * std::max(1, obj.turretCount) : obj.value;
        for (const engine::Vec2& tile : obj.tiles) {
            const int row = static_cast<int>(tile.y), col = static_cast<int>(tile.x);
            // A tile with no map node is skipped before its centre is measured.
            if (map.getMapNode(row, col) &&
                planner.coverage(map.getTileCenter(row, col), reach) >= BuildPlanner::kLeastCoverage) {
                worth += kTileWorth;
            }
        }
        if (worth <= 0) continue;
        double score = worth;
        if (!forShovel) {
            if (turretsReaching(game, button, false) == 0) continue;
            // Life is taken as at least 1, so that none left does not divide by zero.
            score = worth / std::max(1, button->enemy->getLife());
        }
        if (score > bestScore) {
            bestScore = score;
            best = button;
        }
    }
    return best;
}

// Counts surveyed turrets whose range takes in the obstacle. With rabbitsNear, a turret counts
// only if a wave enemy is also within its range plus the margin: at range 150, a rabbit 210 away
// counts and one 230 away does not.
int FieldPlayer::turretsReaching(TD_GameMain& game, ObjButton* obstacle, bool rabbitsNear) const
{
    TD_GameMap& map = *game.getGameMap();
    int count = 0;
    for (const BuildPlanner::Turret& turret : turrets) {
        auto found = table.find(turret.kind);
        if (found == table.end()) continue;
        const float range = static_cast<float>(found->second->range[levelIndex(turret.level)]);
        if (obstacleDistance(map, *obstacle, turret.centre) > range) continue;
        if (!rabbitsNear) {
            ++count;
            continue;
        }
        for (const auto& enemy : game.getEnemyList()) {
            if (isWaveEnemy(*enemy) && distance(enemy->getReferencePos(), turret.centre) <= range + kCalmMargin) {
                ++count;
                // One rabbit is enough; going on would count the same turret again.
                break;
            }
        }
    }
    return count;
}

// Also true when no turret reaches the obstacle at all.
bool FieldPlayer::isCalmAround(TD_GameMain& game, ObjButton* obstacle) const
{
    return turretsReaching(game, obstacle, true) == 0;
}

// Tells whether the shovel button or an obstacle lies over the point and would take the tap.
// `except` is the obstacle meant to be tapped, which must not count as hiding itself.
bool FieldPlayer::isHidden(TD_GameMain& game, engine::Vec2 point, const ObjButton* except) const
{
    engine::Node* shovel = SceneLookup::find(game.getBuildMenu(), "shovelButton");
    if (shovel && SceneLookup::isShown(shovel) && SceneLookup::covers(shovel, point)) return true;
    engine::Menu* obstacles = game.getGameMap()->getObjMenu();
    if (!obstacles) return false;
    for (engine::Node* child : obstacles->getChildren()) {
        if (child != except && SceneLookup::isShown(child) && SceneLookup::covers(child, point)) return true;
    }
    return false;
}

// On false the task is already gone, so the caller must return without touching it. A covered tile
// is not counted as a failure, as what covers it may go away.
bool FieldPlayer::tapTile(BotFinger& finger, TD_GameMain& game)
{
    const engine::Vec2 at = tileOnScreen(task->row, task->col);
    if (isHidden(game, at, nullptr)) {
        task.reset();
        thinkIn = thinkLooks;
        return false;
    }
    finger.tap(at);
    return true;
}

// Needs a task. `frames` starts again at 0 with each phase, so the limit of 90 looks holds for a
// phase and not for the whole task.
void FieldPlayer::run(BotFinger& finger, TD_GameMain& game, StageResult& tally)
{
    if (++task->frames > kTaskFrames) {
        finish(false);
        return;
    }
    switch (task->kind) {
    case TaskKind::Build: runBuild(finger, game, tally); break;
    case TaskKind::Upgrade:
    case TaskKind::Sell: runTool(finger, game, tally); break;
    case TaskKind::Select:
    case TaskKind::Deselect:
    case TaskKind::Shovel: runObstacle(finger, game, tally); break;
    }
}

// Phase 0 opens the building panel on the tile, phase 1 taps the kind's icon, and phase 2 looks
// whether a turret stands there.
void FieldPlayer::runBuild(BotFinger& finger, TD_GameMain& game, StageResult& tally)
{
    TD_BuildMenu& menu = *game.getBuildMenu();
    const engine::Vec2 tile(static_cast<float>(task->col), static_cast<float>(task->row));
    const bool open = menu.isBuildingPanelShown() && menu.getPanelTile() == tile;
    switch (task->phase) {
    case 0:
        // A tap on the tile of an open panel would close it.
        if (!open && !tapTile(finger, game)) return;
        // Reached only with the panel already open or the tap made; when tapTile() refuses, the
        // task no longer exists.
        task->phase = 1;
        task->frames = 0;
        return;
    case 1: {
        if (task->frames < kAnswerFrames) return;
        if (!open) {
            finish(false);
            return;
        }
        engine::Node* icon = SceneLookup::find(menu.getBuildingPanel(),
                                               "turretIcon" + std::to_string(task->turretKind));
        // A missing or still growing icon is waited for, and the task's time limit ends the wait
        // as a failure.
        if (!icon || icon->getScale() < 0.99f || task->frames < kPopFrames) return;
        const engine::Vec2 at = SceneLookup::centreOnScreen(icon);
        const bool greyed = SceneLookup::find(menu.getBuildingPanel(), "iconCover" + std::to_string(task->turretKind));
        if (greyed || !SceneLookup::isOnScreen(at)) {
            // Not to be had after all: the panel is closed again, as a player would. An icon off
            // the screen counts against the tile.
            finger.tap(tileOnScreen(task->row, task->col));
            // A greyed icon is passed off as a success so that the tile is not blamed and can be
            // chosen again.
            finish(greyed);
            return;
        }
        finger.tap(at);
        task->phase = 2;
        task->frames = 0;
        return;
    }
    default:
        if (task->frames < kAnswerFrames) return;
        // The turret on the tile is the proof of the purchase; the tally adds the price planned
        // when the task was chosen.
        if (game.getTurret(task->row, task->col)) {
            ++tally.built;
            ++tally.builtKinds[task->turretKind];
            tally.goldSpent += task->gold;
            finish(true);
        } else {
            finish(false);
        }
        return;
    }
}

// Upgrades and sales take the same way: tap the turret to open its tool menu, tap the button,
// check the result. Only the button and the check differ.
void FieldPlayer::runTool(BotFinger& finger, TD_GameMain& game, StageResult& tally)
{
    TD_BuildMenu& menu = *game.getBuildMenu();
    const engine::Vec2 tile(static_cast<float>(task->col), static_cast<float>(task->row));
    const bool selling = task->kind == TaskKind::Sell;
    switch (task->phase) {
    case 0:
        if (!tapTile(finger, game)) return;
        task->phase = 1;
        task->frames = 0;
        return;
    case 1: {
        if (task->frames < kAnswerFrames) return;
        engine::Node* button = selling ? menu.getSellButton() : menu.getUpgradeButton();
        // The menu must belong to this tile and accept touches, or the tap could reach another
        // turret's menu or nothing.
        if (!menu.getToolMenu() || menu.getToolTile() != tile || !button || !menu.getToolMenu()->isTouchEnabled()) {
            finish(false);
            return;
        }
        const engine::Vec2 at = SceneLookup::centreOnScreen(button);
        if (!SceneLookup::isOnScreen(at)) {
            finish(false);
            return;
        }
        finger.tap(at);
        task->phase = 2;
        task->frames = 0;
        return;
    }
    default: {
        if (task->frames < kAnswerFrames) return;
        TD_Turret* turret = game.getTurret(task->row, task->col);
        // A sale is proven by the empty tile, an upgrade by a level above the one noted in
        // choose().
        if (selling && !turret) {
            ++tally.sold;
            finish(true);
        } else if (!selling && turret && turret->getLevel() > task->level) {
            ++tally.upgraded;
            tally.goldSpent += task->gold;
            finish(true);
        } else {
            finish(false);
        }
        return;
    }
    }
}

// Select and Deselect tap the obstacle and check the selection. Shovel makes sure the obstacle is
// selected, then taps the shovel button and checks that something was dug.
void FieldPlayer::runObstacle(BotFinger& finger, TD_GameMain& game, StageResult& tally)
{
    TD_GameMap& map = *game.getGameMap();
    ObjButton* obstacle = task->obstacle.get();
    const bool gone = !obstacle->enemy || obstacle->enemy->isRemove() || !obstacle->obj;
    const bool selected = map.getSelectedObj() == obstacle;
    switch (task->phase) {
    case 0:
        // An obstacle that went before the first tap leaves nothing to do and is no failure.
        if (gone) {
            finish(true);
            return;
        }
        // The shovel digs the selected obstacle: select it first unless it is.
        if (task->kind != TaskKind::Shovel || !selected) {
            const engine::Vec2 at = SceneLookup::centreOnScreen(obstacle);
            if (!SceneLookup::isOnScreen(at) || isHidden(game, at, obstacle)) {
                finish(false);
                return;
            }
            finger.tap(at);
        }
        task->phase = 1;
        task->frames = 0;
        return;
    case 1:
        if (task->frames < kAnswerFrames) return;
        if (task->kind == TaskKind::Select || task->kind == TaskKind::Deselect) {
            const bool wanted = task->kind == TaskKind::Select;
            // The wait before the next selection starts even if the deselection did not take.
            if (!wanted) sinceDeselect = 0;
            // Select and Deselect make the same tap, so the state found afterwards decides whether
            // it did what was meant.
            finish(selected == wanted);
            return;
        }
        if (!selected) {
            finish(false);
            return;
        }
        if (engine::Node* shovel = SceneLookup::find(game.getBuildMenu(), "shovelButton")) {
            const engine::Vec2 at = SceneLookup::centreOnScreen(shovel);
            if (!SceneLookup::isShown(shovel) || !SceneLookup::isOnScreen(at)) {
                finish(false);
                return;
            }
            // An obstacle task has no price, so `gold` holds the shovel count from before the tap
            // for the last phase to compare with.
            task->gold = game.getGameMenu()->getTieQiaoNum();
            finger.tap(at);
        }
        task->phase = 2;
        task->frames = 0;
        return;
    default:
        if (task->frames < kAnswerFrames) return;
        // Either sign will do: the obstacle is gone, or the count has dropped, say from 2 to 1.
        if (gone || game.getGameMenu()->getTieQiaoNum() < task->gold) {
            ++tally.shovelsUsed;
            finish(true);
        } else {
            finish(false);
        }
        return;
    }
}

// Failures are kept by cell, for tiles and obstacles apart. An obstacle that has lost its map
// object is counted nowhere; without the check on the obstacle its task's default row and column
// would be blamed.
void FieldPlayer::finish(bool succeeded)
{
    if (!succeeded && task) {
        if (task->obstacle && task->obstacle->obj) {
            const engine::Vec2 at = task->obstacle->obj->position;
            ++obstacleFailures[{static_cast<int>(at.y), static_cast<int>(at.x)}];
        } else if (!task->obstacle) {
            ++tileFailures[{task->row, task->col}];
        }
    }
    // Cleared only after the failure has been counted, which reads the task. The pause then gives
    // the game time before the next survey.
    task.reset();
    thinkIn = thinkLooks;
}
