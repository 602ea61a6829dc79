// The battlefield's logic with a crowd: 200 enemies walking one stage's path, a third of them
// slowed by a lasting effect, while the game layer runs its loop (enemy step, draw order,
// carrot seeking), its timers and every figure's own update. Headless, fixed step, nothing
// drawn. The enemies start far enough from the goal that none arrives while frames are timed,
// so the field stays the same size: in that steady state a frame must allocate nothing.
//
// Then 60 turrets, six of each of the ten kinds, stand on the build tiles nearest the road and
// fire at the same crowd, whose life is too large to run out while frames are timed. The whole
// again with a crowd of 400, in a child process of its own (bench_battlefield 400).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "battlefield/Carrot.h"
#include "battlefield/MapNode.h"
#include "battlefield/TD_Diamond.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_RoundEnemy.h"
#include "data/MapXml.h"
#include "data/TD_EnemyXml.h"
#include "data/TD_ResManage.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_AppDelegate.h"
#include "shell/TD_Main.h"
#include "turrets/TD_Turret.h"

namespace {

constexpr int kEnemies = 200;
constexpr int kLargeCrowd = 400;
constexpr int kEnemyKind = 1;
constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 600;
constexpr int kHeldFrames = 120;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kTargetStepsPerSecond = 2000;
// The stage with the longest road of the first chapters.
constexpr int kChapter = 2;
constexpr int kStage = 4;
// Cells an enemy of speed 1 walks in the frames below (warm-up and timed, with or without the
// turrets), with room to spare.
constexpr int kCellsWalked = 22;

constexpr int kTurretKinds[] = {101, 103, 104, 105, 106, 107, 108, 109, 110, 111};
constexpr int kTurretsPerKind = 6;
constexpr int kArmedFrames = 600;
constexpr int kArmedWarmUpPasses = 2;
constexpr int kCrowdLife = 1000000000;

using Clock = std::chrono::steady_clock;

// A frame as the launcher's loop runs it: sounds that played out end with their time.
void frame()
{
    engine::Director::instance().mainLoop(kFrame);
    engine::AudioEngine::instance().update(kFrame);
}

// The cells off the road, nearest the road first. A stage has far fewer than 60 free build
// tiles; the turrets' logic does not care what they stand on.
std::vector<std::pair<int, int>> cellsByTheRoad(const TD_GameMap& map, const std::vector<MapNode*>& road)
{
    struct Tile {
        int distance, row, col;
    };
    std::vector<Tile> tiles;
    for (int row = 0; row < map.getRows(); ++row) {
        for (int col = 0; col < map.getCols(); ++col) {
            if (map.isMoveNode(row, col)) continue;
            int nearest = 1 << 20;
            for (const MapNode* node : road)
                nearest = std::min(nearest, std::abs(node->row - row) + std::abs(node->col - col));
            tiles.push_back({nearest, row, col});
        }
    }
    std::stable_sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) { return a.distance < b.distance; });
    std::vector<std::pair<int, int>> cells;
    for (const Tile& tile : tiles) cells.emplace_back(tile.row, tile.col);
    return cells;
}

// Builds the turrets, kinds taking turns, on the cells nearest the road; the number built.
int buildTurrets(TD_GameMain* game)
{
    const std::vector<std::pair<int, int>> cells = cellsByTheRoad(*game->getGameMap(), game->getStagePath());
    const std::size_t wanted = std::size(kTurretKinds) * kTurretsPerKind;
    for (std::size_t i = 0; i < wanted && i < cells.size(); ++i) {
        game->buildTurret(kTurretKinds[i % std::size(kTurretKinds)], cells[i].first, cells[i].second, false);
    }
    return static_cast<int>(game->getTurretList().size());
}

}  // namespace

int main(int argc, char** argv)
{
    const int crowd = argc > 1 ? std::atoi(argv[1]) : kEnemies;
    if (crowd < 1 || crowd > 10000) {
        std::fprintf(stderr, "usage: bench_battlefield [ENEMIES]\n");
        return 2;
    }
    // The figure names of the default crowd stand alone; another crowd's carry its size.
    const std::string suffix = crowd == kEnemies ? "" : "_" + std::to_string(crowd) + "_enemies";
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::error_code error;
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "glacis-bench-battlefield";
    std::filesystem::create_directories(save, error);

    engine::GLView view({800, 480});
    engine::HeadlessRenderer renderer;
    engine::Director& director = engine::Director::instance();
    director.setOpenGLView(&view);
    director.setRenderer(&renderer);
    engine::AudioEngine::instance().useSilentBackend();
    engine::SettingsStore::instance().setDirectory(save.string());
    engine::FileUtils::instance().setResourceRoot(GLACIS_RESOURCES);

    int status = 0;
    {
        auto application = std::make_unique<TD_AppDelegate>();
        if (!application->applicationDidFinishLaunching() || !getMain()->enterStage(kChapter, kStage)) {
            std::fprintf(stderr, "bench_battlefield: stage %d_%d cannot be entered from %s\n", kChapter, kStage,
                         GLACIS_RESOURCES);
            return 1;
        }
        TD_GameMain* game = getGameMain();
        // Through the stage's notice (a touch lets it go), then the countdown.
        auto& touches = engine::Director::instance().getTouchDispatcher();
        for (int i = 0; i < 600 && !game->isStarted(); ++i) {
            if (game->getGameMsg()->isNoticeShown()) {
                touches.touchBegan(0, {400, 240});
                frame();
                touches.touchEnded(0, {400, 240});
            }
            frame();
        }
        if (!game->isStarted()) {
            std::fprintf(stderr, "bench_battlefield: play did not start in stage %d_%d\n", kChapter, kStage);
            return 1;
        }
        // The crowd is the bench's own: no waves, no obstacles (the turrets would shoot them
        // down while frames are timed), no carrot to take.
        game->getRoundEnemy()->stopUpdate();
        game->clearEnemyList(true);
        for (int i = 0; i < TD_Diamond::kCount; ++i) game->getDiamond()->getDiamond(i)->carried = true;

        MapXml* record = game->getCurrentMapData();
        EnemyData* data = game->getEnemyXml()->getEnemyData(kEnemyKind);
        const std::vector<MapNode*>& road = game->getStagePath();
        const int starts = static_cast<int>(road.size()) - kCellsWalked;
        if (!record || !data || starts < 1) {
            std::fprintf(stderr, "bench_battlefield: stage %d_%d has no road long enough\n", kChapter, kStage);
            return 1;
        }
        // Spread over the far part of the road, each walking on from its own cell.
        auto placeOnRoad = [&road, starts](TD_Enemy* enemy, int i) {
            const int start = static_cast<int>(road.size()) - 1 - i % starts;
            enemy->updatePath(std::vector<MapNode*>(road.begin(), road.begin() + start + 1));
            enemy->setTilePos(road[start]->row, road[start]->col);
        };
        for (int i = 0; i < crowd; ++i) {
            auto* enemy = dynamic_cast<TD_Enemy*>(getResManage()->createEnemy(kEnemyKind));
            if (!enemy) {
                std::fprintf(stderr, "bench_battlefield: no enemy figure\n");
                return 1;
            }
            // Handed the field first: it places the figure on its cell and walks it.
            enemy->setField(game);
            placeOnRoad(enemy, i);
            // A life that lasts through the turrets' part below.
            enemy->setEnemyData(data, 1.0f, kCrowdLife);
            if (i % 3 == 0) enemy->doState(HitSlow, 0, 0.8f, 1000.0f);
            game->addEnemy(enemy);
        }
        game->setEnemiesLeft(crowd);

        // A figure's first turns size its tweens' picture names once; a walker that has turned
        // both ways with its pictures shown allocates no more. Turn every one of them twice.
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < kWarmUpFrames; ++i) frame();
            for (const auto& enemy : game->getEnemyList()) {
                if (enemy->isMapObj()) continue;
                EnemyMoveDir facing = enemy->getFaceDir();
                enemy->setMoveDir(facing == MoveLeft ? MoveRight : MoveLeft);
                enemy->setMoveDir(facing == MoveLeft ? MoveLeft : MoveRight);
            }
        }
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
        std::vector<engine::Vec2> places;
        for (const auto& enemy : game->getEnemyList()) places.push_back(enemy->getReferencePos());
        const long long allocationsBefore = allocationCount();
        const Clock::time_point begin = Clock::now();
        for (int i = 0; i < kTimedFrames; ++i) frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        const long long allocations = allocationCount() - allocationsBefore;

        // The same frames once more with the figures' own updates held, to tell the logic's
        // allocations from the figures'.
        engine::Scheduler& scheduler = director.getScheduler();
        for (const auto& enemy : game->getEnemyList()) scheduler.pauseTarget(enemy.get());
        frame();
        const long long logicBefore = allocationCount();
        for (int i = 0; i < kHeldFrames; ++i) frame();
        const long long logicAllocations = allocationCount() - logicBefore;

        // A walker that did not move stands where no turret may reach it: it must have walked.
        int walking = 0;
        for (std::size_t i = 0; i < game->getEnemyList().size() && i < places.size(); ++i) {
            const TD_Enemy* enemy = game->getEnemyList()[i].get();
            const engine::Vec2 place = enemy->getReferencePos();
            const bool moved = place.x != places[i].x || place.y != places[i].y;
            walking += !enemy->isMapObj() && !enemy->isRemove() && moved;
        }
        if (walking != crowd) {
            std::fprintf(stderr, "bench_battlefield: %d of %d enemies walked; the field changed\n", walking,
                         crowd);
            status = 1;
        }
        std::printf("bench: logic_steps_per_s%s %.0f steps/s (%d enemies, %d frames; target at least %.0f)\n",
                    suffix.c_str(), kTimedFrames / seconds, crowd, kTimedFrames, kTargetStepsPerSecond);
        std::printf(
            "bench: logic_allocations_per_step%s %.2f count (target 0 in the steady state; %.2f of them "
            "outside the figures' own updates)\n",
            suffix.c_str(), static_cast<double>(allocations) / kTimedFrames, static_cast<double>(logicAllocations) / kHeldFrames);

        // The same crowd under fire, back where it started so that none arrives while frames are
        // timed (an arrival seeks a carrot, which is no steady step).
        auto placeCrowd = [&] {
            int placed = 0;
            for (const auto& enemy : game->getEnemyList()) {
                if (!enemy->isMapObj()) placeOnRoad(enemy.get(), placed++);
            }
        };
        for (const auto& enemy : game->getEnemyList()) scheduler.resumeTarget(enemy.get());
        placeCrowd();
        const int turrets = buildTurrets(game);
        // The walk the timed frames make, made before: past every turret's first shots, the first
        // projectiles' arrival and the first of each puff, and through the most shots, puffs and
        // sounds at once that the timed frames see (a second time, as the turrets' timers then
        // stand as they will).
        for (int pass = 0; pass < kArmedWarmUpPasses; ++pass) {
            for (int i = 0; i < kArmedFrames; ++i) frame();
            placeCrowd();
        }
        const long long armedBefore = allocationCount();
        const Clock::time_point armedBegin = Clock::now();
        for (int i = 0; i < kArmedFrames; ++i) frame();
        const double armedSeconds = std::chrono::duration<double>(Clock::now() - armedBegin).count();
        const long long armedAllocations = allocationCount() - armedBefore;
        int alive = 0;
        for (const auto& enemy : game->getEnemyList()) alive += !enemy->isMapObj() && !enemy->isRemove();
        if (alive != crowd || turrets != static_cast<int>(std::size(kTurretKinds)) * kTurretsPerKind) {
            std::fprintf(stderr, "bench_battlefield: %d turrets built, %d of %d enemies alive; the field changed\n",
                         turrets, alive, crowd);
            status = 1;
        }
        std::printf(
            "bench: logic_steps_per_s%s_all_kinds %.0f steps/s (%d turrets of 10 kinds, %d enemies, %d "
            "frames; target at least %.0f)\n",
            suffix.c_str(), kArmedFrames / armedSeconds, turrets, crowd, kArmedFrames, kTargetStepsPerSecond);
        std::printf(
            "bench: logic_allocations_per_step%s_all_kinds %.2f count (%lld in %d frames; target 0 in the "
            "steady state)\n",
            suffix.c_str(), static_cast<double>(armedAllocations) / kArmedFrames, armedAllocations, kArmedFrames);
    }
    director.purge();
    engine::AudioEngine::instance().shutdown();
    std::filesystem::remove_all(save, error);
    if (crowd == kEnemies) {
        std::fflush(stdout);
        const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
        if (std::system((self + " " + std::to_string(kLargeCrowd)).c_str()) != 0) status = 1;
    }
    return status;
}
