// Stage 1-1 on a fresh save, played by taps alone through the real touch dispatcher: from the
// title page into the stage, every tutorial step, the notice and countdown, turrets built from
// the building panel until the last wave is gone, and the win panel with its stars stored.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/TD_DataManage.h"
#include "hud/HudFixture.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"
#include "shell/TD_SceneManage.h"
#include "turrets/TD_BuildMenu.h"
#include "turrets/TD_Turret.h"

namespace {

using glacis::test::HudFixture;

constexpr int kPopTurretCost = 100;
// Tiles between the road's turns, each in reach of two of its stretches, best first.
const std::vector<std::pair<int, int>> kBuildOrder = {{3, 2}, {3, 4}, {5, 5}, {3, 6}, {5, 7}, {3, 3}, {5, 4},
                                                      {5, 6}, {3, 5}, {3, 1}, {3, 7}, {5, 8}, {5, 9}};
// Six waves, with room to spare.
constexpr int kPlayLimit = 8 * 60 * 60;

class FirstStagePlayTest : public HudFixture {
protected:
    static engine::Vec2 tileOnScreen(int row, int col)
    {
        TD_GameMap* map = game()->getGameMap();
        return map->convertToWorldSpace(map->getTileCenter(row, col));
    }
    static int step() { return messages()->getTeachingStep(); }
    static bool ended()
    {
        return game()->getPlayState() == TD_GameMain::kWon || game()->getPlayState() == TD_GameMain::kLost;
    }
    static bool inStage()
    {
        return runningScene() == static_cast<engine::Node*>(getSceneManage()->getScene(2)) &&
               game()->getStageKey() == "1_1";
    }
};

TEST_F(FirstStagePlayTest, TheFirstStagePlaysFromItsTutorialToTheWinPanelByTaps)
{
    // The title page, the chapter pager and the stage page.
    advance(60);
    tapNamed("startButton", 75);
    tapNamed("chapter1", 60);
    tapNamed(TD_DataManage::stageKey(1, 1).c_str(), 55);
    ASSERT_TRUE(advanceUntil(inStage, 120));

    // The tutorial: the marked tile, the build, the tile again, the upgrade.
    ASSERT_EQ(step(), TD_GameMsg::kTeachFirstStep);
    ASSERT_NE(find("teachMarker"), nullptr);
    const engine::Vec2 taughtTile = tileOnScreen(TD_GameMsg::kTeachRow, TD_GameMsg::kTeachCol);
    tap(taughtTile);
    ASSERT_EQ(step(), 2);
    EXPECT_EQ(find("teachMarker"), nullptr);
    tapNamed("turretIcon101");
    ASSERT_EQ(step(), 3);
    tap(taughtTile);
    ASSERT_EQ(step(), 4);
    tapNamed("upgradeButton");
    ASSERT_EQ(step(), TD_GameMsg::kTeachDoneStep);
    EXPECT_TRUE(TD_DataManage::isFinshedTeaching());
    EXPECT_EQ(game()->getTurret(TD_GameMsg::kTeachRow, TD_GameMsg::kTeachCol)->getLevel(), 2);

    // The obstacle beside the tile, then the shovel: the first press hands out shovels, the second
    // digs the obstacle away.
    tapNamed("obstacle_5_3");
    ASSERT_EQ(step(), TD_GameMsg::kTeachObstacleStep);
    tapNamed("shovelButton");
    ASSERT_GT(hud()->getTieQiaoNum(), 0);
    const int shovels = hud()->getTieQiaoNum();
    tapNamed("shovelButton");
    ASSERT_EQ(step(), TD_GameMsg::kTeachShovelStep);
    EXPECT_EQ(hud()->getTieQiaoNum(), shovels - 1);
    EXPECT_EQ(find("obstacle_5_3"), nullptr);
    EXPECT_FALSE(game()->isStarted());

    // Any touch ends the tutorial; the new turret's notice, then the countdown starts play.
    tap(engine::Vec2(600, 100));
    EXPECT_EQ(find("teachLayer"), nullptr);
    ASSERT_TRUE(messages()->isNoticeShown());
    tap(engine::Vec2(400, 240));
    ASSERT_TRUE(messages()->isCounting());
    ASSERT_TRUE(advanceUntil([] { return game()->isStarted(); }, 10 * 60));

    // Build as the gold allows, tile after tile, until the stage ends.
    std::size_t next = 0;
    ASSERT_TRUE(advanceUntil(
        [&] {
            if (next < kBuildOrder.size() && game()->getGold() >= kPopTurretCost && !ended()) {
                const auto [row, col] = kBuildOrder[next++];
                tap(tileOnScreen(row, col), 2);
                if (find("turretIcon101")) tap(find("turretIcon101"), 2);
                EXPECT_NE(game()->getTurret(row, col), nullptr) << row << "," << col;
            }
            return ended();
        },
        kPlayLimit));
    ASSERT_EQ(game()->getPlayState(), TD_GameMain::kWon)
        << game()->getCarrotsLeft() << " carrots, " << next << " turrets built";
    const int stars = TD_GameMsg::ratingFor(game()->getCarrotsLeft());
    ASSERT_TRUE(advanceUntil([this, stars] { return find("star" + std::to_string(stars)) != nullptr; }, 5 * 60));
    EXPECT_NE(find("winPanel"), nullptr);
    for (int star = 1; star <= stars; ++star) EXPECT_NE(find("star" + std::to_string(star)), nullptr) << star;
    EXPECT_EQ(TD_DataManage::getStageLevel(1, 1), stars);
    EXPECT_TRUE(TD_DataManage::isOpenStage(1, 2));
    EXPECT_EQ(host.count("stageWin", "1_1"), 1);
}

}  // namespace
