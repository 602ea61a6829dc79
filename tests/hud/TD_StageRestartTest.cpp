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

// What the player does before leaving, and where the button of the way out is.
enum class Before { Nothing, PauseButton, HostPause };
enum class Opens { MenuButton, BackKey, WinPanel, LosePanel };

struct RestartCase {
    const char* name;
    Before before;
    Opens opens;
    // Pressed on the in-game menu (then confirmed) or on the panel.
    const char* button;
    // The way leads to the front end, from which the player enters the stage again.
    bool comesBack;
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

    void takeTheWay(const RestartCase& restart)
    {
        switch (restart.before) {
        case Before::Nothing: break;
        case Before::PauseButton: tapNamed("pauseButton"); break;
        case Before::HostPause: nativePauseGame(); break;
        }
        bool fromMenu = true;
        switch (restart.opens) {
        case Opens::MenuButton: tapNamed("menuButton"); break;
        case Opens::BackKey: back(); break;
        case Opens::WinPanel:
            winWith(4);
            fromMenu = false;
            break;
        case Opens::LosePanel:
            lose();
            fromMenu = false;
            break;
        }
        if (fromMenu) {
            tapNamed(restart.button);
            tapNamed("confirmOk", 60);
        } else {
            advanceSeconds(1);
            tapNamed(restart.button, 60);
        }
        if (restart.comesBack) {
            ASSERT_TRUE(open(1, 2));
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
    ASSERT_NO_FATAL_FAILURE(takeTheWay(GetParam()));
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
    ::testing::Values(RestartCase{"MenuReset", Before::Nothing, Opens::MenuButton, "resetButton", false},
                      RestartCase{"BackKeyMenuReset", Before::Nothing, Opens::BackKey, "resetButton", false},
                      RestartCase{"PausedMenuReset", Before::PauseButton, Opens::MenuButton, "resetButton", false},
                      RestartCase{"HostPausedMenuReset", Before::HostPause, Opens::MenuButton, "resetButton", false},
                      RestartCase{"PanelResetAfterLoss", Before::Nothing, Opens::LosePanel, "resetButton", false},
                      RestartCase{"PanelResetAfterWin", Before::Nothing, Opens::WinPanel, "resetButton", false},
                      RestartCase{"NextStage", Before::Nothing, Opens::WinPanel, "nextButton", false},
                      RestartCase{"Revive", Before::Nothing, Opens::LosePanel, "reviveButton", false},
                      RestartCase{"SelectStageAndBack", Before::Nothing, Opens::MenuButton, "selectStageButton", true},
                      RestartCase{"PausedSelectStageAndBack", Before::PauseButton, Opens::MenuButton,
                                  "selectStageButton", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
