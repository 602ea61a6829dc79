// The menu stage played as a player does, by taps alone: built from the building panel and
// upgraded from the tool menu it is won; left alone it is lost.
#include <gtest/gtest.h>

#include <string>

#include "battlefield/TD_GameMain.h"
#include "turrets/TD_Turret.h"
#include "turrets/TurretStageFixture.h"

namespace {

using glacis::test::TurretStageFixture;

constexpr int kBlast = 109;
// Long enough for every Sprout to walk the road there and back.
constexpr int kLimit = 90 * 60;

class BuildMenuPlayTest : public TurretStageFixture {
protected:
    void SetUp() override
    {
        TurretStageFixture::SetUp();
        ASSERT_TRUE(enterStage());
    }

    void buildFromPanel(int kind, int row, int col)
    {
        tap(cellOnScreen(row, col));
        tap(find("turretIcon" + std::to_string(kind)));
    }
    static bool ended()
    {
        return game()->getPlayState() == TD_GameMain::kWon || game()->getPlayState() == TD_GameMain::kLost;
    }
};

TEST_F(BuildMenuPlayTest, BlastTurretsBuiltAndUpgradedByTapsWinTheStage)
{
    buildFromPanel(kBlast, 3, 3);
    buildFromPanel(kBlast, 5, 5);
    buildFromPanel(kBlast, 3, 7);
    tap(cellOnScreen(3, 3));
    tap(find("upgradeButton"));
    ASSERT_EQ(game()->getTurretList().size(), 3u);
    ASSERT_EQ(game()->getTurret(3, 3)->getLevel(), 2) << "upgraded from the tool menu";
    ASSERT_TRUE(advanceUntil(ended, kLimit));
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kWon);
    EXPECT_EQ(game()->getCarrotsLeft(), 4);
    EXPECT_EQ(host.count("stageWin", "1_2"), 1);
}

TEST_F(BuildMenuPlayTest, LeftAloneTheStageIsLost)
{
    ASSERT_TRUE(advanceUntil(ended, kLimit));
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kLost);
    EXPECT_EQ(host.count("stageLose", "1_2"), 1);
}

}  // namespace
