// Every way from a stage in play into a fresh start of a stage, each through the player's taps
// (or the host's pause): the new start must send its first wave.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/MapXml.h"
#include "hud/HudFixture.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_NativeEntries.h"

namespace {

using glacis::test::HudFixture;

enum class Way {
    MenuReset,
    BackKeyMenuReset,
    PausedMenuReset,
    HostPausedMenuReset,
    PanelResetAfterLoss,
    PanelResetAfterWin,
    NextStage,
    Revive,
    SelectStageAndBack,
    PausedSelectStageAndBack,
};

struct RestartCase {
    const char* name;
    Way way;
};

void PrintTo(const RestartCase& restart, std::ostream* out)
{
    *out << restart.name;
}

class StageRestartTest : public HudFixture, public ::testing::WithParamInterface<RestartCase> {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        ASSERT_TRUE(play(1, 2));
        // Some of the first wave is on the road when the player leaves.
        advanceSeconds(3);
    }

    void confirmFromMenu(const char* menuButton)
    {
        tapNamed(menuButton);
        tapNamed("confirmOk", 60);
    }

    void takeTheWay(Way way)
    {
        switch (way) {
        case Way::MenuReset:
            tapNamed("menuButton");
            confirmFromMenu("resetButton");
            break;
        case Way::BackKeyMenuReset:
            back();
            confirmFromMenu("resetButton");
            break;
        case Way::PausedMenuReset:
            tapNamed("pauseButton");
            tapNamed("menuButton");
            confirmFromMenu("resetButton");
            break;
        case Way::HostPausedMenuReset:
            nativePauseGame();
            tapNamed("menuButton");
            confirmFromMenu("resetButton");
            break;
        case Way::PanelResetAfterLoss:
            lose();
            advanceSeconds(1);
            tapNamed("resetButton", 60);
            break;
        case Way::PanelResetAfterWin:
            winWith(4);
            advanceSeconds(1);
            tapNamed("resetButton", 60);
            break;
        case Way::NextStage:
            winWith(4);
            advanceSeconds(1);
            tapNamed("nextButton", 60);
            break;
        case Way::Revive:
            lose();
            advanceSeconds(1);
            tapNamed("reviveButton", 2);
            break;
        case Way::SelectStageAndBack:
            tapNamed("menuButton");
            confirmFromMenu("selectStageButton");
            ASSERT_TRUE(open(1, 2));
            break;
        case Way::PausedSelectStageAndBack:
            tapNamed("pauseButton");
            tapNamed("menuButton");
            confirmFromMenu("selectStageButton");
            ASSERT_TRUE(open(1, 2));
            break;
        }
    }

    // A wave enemy that has left the spawn tile.
    static bool anEnemyWalks()
    {
        const MapXml* record = game()->getCurrentMapData();
        if (!record) return false;
        const engine::Vec2 spawn = game()->getGameMap()->getTileCenter(static_cast<int>(record->spawn.y),
                                                                       static_cast<int>(record->spawn.x));
        for (const auto& enemy : game()->getEnemyList()) {
            if (enemy->isMapObj() || enemy->isRemove()) continue;
            if (enemy->getDisplay()->getPosition().distance(spawn) > 1) return true;
        }
        return false;
    }
};

TEST_P(StageRestartTest, TheFreshStartSendsAnEnemyDownTheRoadWithinItsFirstRound)
{
    ASSERT_NO_FATAL_FAILURE(takeTheWay(GetParam().way));
    // Through a notice and the countdown (or the revive's fade) back into play.
    ASSERT_TRUE(advanceUntil(
        [this] {
            if (messages()->isNoticeShown()) tap(engine::Vec2(400, 240), 1);
            return game()->isStarted() && game()->getPlayState() == TD_GameMain::kPlaying && loopRuns();
        },
        12 * 60));
    ASSERT_FALSE(hud()->isPaused());
    ASSERT_FALSE(anEnemyWalks()) << "the field starts empty";
    const int round = game()->getCurrentRound();
    const int frames = static_cast<int>(game()->getRoundInterval() * 60);
    EXPECT_TRUE(advanceUntil(anEnemyWalks, frames)) << "no enemy came in stage " << game()->getStageKey();
    EXPECT_EQ(game()->getCurrentRound(), round);
}

INSTANTIATE_TEST_SUITE_P(
    , StageRestartTest,
    ::testing::Values(RestartCase{"MenuReset", Way::MenuReset}, RestartCase{"BackKeyMenuReset", Way::BackKeyMenuReset},
                      RestartCase{"PausedMenuReset", Way::PausedMenuReset},
                      RestartCase{"HostPausedMenuReset", Way::HostPausedMenuReset},
                      RestartCase{"PanelResetAfterLoss", Way::PanelResetAfterLoss},
                      RestartCase{"PanelResetAfterWin", Way::PanelResetAfterWin},
                      RestartCase{"NextStage", Way::NextStage}, RestartCase{"Revive", Way::Revive},
                      RestartCase{"SelectStageAndBack", Way::SelectStageAndBack},
                      RestartCase{"PausedSelectStageAndBack", Way::PausedSelectStageAndBack}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
