// Double speed is a fast forward: one stage played with the same taps at the same moments of game
// time goes through the same states at either speed, and ends the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battlefield/MapNode.h"
#include "battlefield/StagePlayFixture.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/MapXml.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "hud/TD_GameMenu.h"
#include "support/FindNode.h"
#include "turrets/TD_BuildMenu.h"

namespace {

using glacis::test::StagePlayFixture;

// A stage offering arrows that slow, the beam, poison, rockets and the disc.
constexpr int kChapter = 2;
constexpr int kStage = 8;
constexpr int kTurrets = 10;
// Steps between two taps, and from touching down to lifting; both even, so a sped-up frame
// never falls across one.
constexpr int kTapEvery = 40;
constexpr int kHold = 2;
constexpr int kLimitSteps = 20 * 60 * 60;

struct Outcome {
    int playState = 0;
    int carrots = 0;
    int gold = 0;
    int killed = 0;
    // One line per two steps: gold, carrots, round and every wave enemy where it is.
    std::vector<std::string> trace;
};

class SpeedUpTest : public StagePlayFixture {
protected:
    // Free tiles nearest the road first.
    static std::vector<std::pair<int, int>> buildTiles()
    {
        TD_GameMap& map = *game()->getGameMap();
        std::vector<std::pair<float, std::pair<int, int>>> tiles;
        for (int row = 0; row < map.getRows(); ++row) {
            for (int col = 0; col < map.getCols(); ++col) {
                if (map.getTileAttribute(row, col) != TD_GameMap::kFreeTile) continue;
                float nearest = 1e9f;
                for (const MapNode* node : game()->getStagePath()) {
                    nearest = std::min(nearest, std::hypot(static_cast<float>(node->row - row),
                                                           static_cast<float>(node->col - col)));
                }
                tiles.push_back({nearest, {row, col}});
            }
        }
        std::stable_sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<int, int>> nearest;
        for (std::size_t i = 0; i < tiles.size() && nearest.size() < kTurrets; ++i) nearest.push_back(tiles[i].second);
        return nearest;
    }

    static engine::Vec2 tileOnScreen(std::pair<int, int> tile)
    {
        TD_GameMap* map = game()->getGameMap();
        return map->convertToWorldSpace(map->getTileCenter(tile.first, tile.second));
    }

    // The n-th tap of the script, worked out when it is due: a tile, then an icon of the panel
    // it opened, for each turret; then each turret's tile and its upgrade button.
    static std::optional<engine::Vec2> scriptedTap(int n, const std::vector<std::pair<int, int>>& tiles)
    {
        const int turret = n / 2;
        const int count = static_cast<int>(tiles.size());
        if (turret >= 2 * count) return std::nullopt;
        const std::pair<int, int> tile = tiles[static_cast<std::size_t>(turret % count)];
        if (n % 2 == 0) return tileOnScreen(tile);
        TD_BuildMenu& menu = *game()->getBuildMenu();
        const engine::Node* target = nullptr;
        if (turret < count) {
            const std::vector<int>& kinds = game()->getCurrentMapData()->turretKinds;
            const int kind = kinds[static_cast<std::size_t>(turret) % kinds.size()];
            target = glacis::test::findNode(menu.getBuildingPanel(), "turretIcon" + std::to_string(kind));
        } else {
            target = menu.getUpgradeButton();
        }
        // Nothing to tap closes what the tile opened.
        if (!target) return tileOnScreen(tile);
        return onScreen(target);
    }

    Outcome play(bool spedUp)
    {
        EXPECT_TRUE(enterStage(kChapter, kStage));
        if (spedUp) game()->getGameMenu()->speedUpEvent(nullptr);
        const int stepsPerFrame = engine::Director::instance().getScheduler().getStepsPerFrame();
        EXPECT_EQ(stepsPerFrame, spedUp ? 2 : 1);
        auto& touches = engine::Director::instance().getTouchDispatcher();
        const std::vector<std::pair<int, int>> tiles = buildTiles();
        // Held, so no enemy's address is taken again by a later one.
        std::map<TD_Enemy*, engine::RefPtr<TD_Enemy>> seen;
        Outcome outcome;
        std::optional<engine::Vec2> down;
        int taps = 0;
        for (int step = 0; step < kLimitSteps && game()->getPlayState() == TD_GameMain::kPlaying;
             step += stepsPerFrame) {
            if (step % 2 == 0) {
                std::ostringstream line;
                line << step << ": gold " << game()->getGold() << " carrots "
                     << game()->getCarrotsLeft() << " round " << game()->getCurrentRound();
                for (TD_Enemy* enemy : waveEnemies()) {
                    seen.emplace(enemy, engine::RefPtr<TD_Enemy>(enemy));
                    const engine::Vec2 at = enemy->getReferencePos();
                    line << " | " << at.x << "," << at.y << " life " << enemy->getLife() << " state "
                         << enemy->getEffectState();
                }
                outcome.trace.push_back(line.str());
            }
            if (down && step % kTapEvery == kHold) {
                touches.touchEnded(0, *down);
                down.reset();
            } else if (step > 0 && step % kTapEvery == 0) {
                down = scriptedTap(taps++, tiles);
                if (down) touches.touchBegan(0, *down);
            }
            advance();
        }
        outcome.playState = game()->getPlayState();
        outcome.carrots = game()->getCarrotsLeft();
        outcome.gold = game()->getGold();
        outcome.killed = static_cast<int>(
            std::count_if(seen.begin(), seen.end(), [](const auto& entry) { return entry.first->getLife() < 1; }));
        game()->backToFrontEnd();
        advance();
        return outcome;
    }
};

TEST_F(SpeedUpTest, AStagePlayedAtDoubleSpeedEndsAsAtNormalSpeed)
{
    launch();
    const Outcome normal = play(false);
    const Outcome fast = play(true);
    ASSERT_NE(normal.playState, TD_GameMain::kPlaying) << "the stage came to its end";
    EXPECT_GT(normal.killed, 0) << "the turrets were built and fought";
    EXPECT_EQ(fast.playState, normal.playState);
    EXPECT_EQ(fast.carrots, normal.carrots);
    EXPECT_EQ(fast.gold, normal.gold);
    EXPECT_EQ(fast.killed, normal.killed);
    ASSERT_EQ(fast.trace.size(), normal.trace.size());
    for (std::size_t i = 0; i < normal.trace.size(); ++i) {
        ASSERT_EQ(fast.trace[i], normal.trace[i]) << "the first state apart";
    }
}

}  // namespace
