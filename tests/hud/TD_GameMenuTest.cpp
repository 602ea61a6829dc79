// The HUD's toggles and its in-game menu, driven by taps on a running stage.
#include "hud/TD_GameMenu.h"

#include <gtest/gtest.h>

#include "battlefield/TD_GameMain.h"
#include "data/MapXml.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "hud/HudFixture.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"
#include "shell/TD_SceneManage.h"

namespace {

using glacis::test::HudFixture;

class GameMenuTest : public HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        ASSERT_TRUE(play(1, 2));
    }
    // Through the menu and its confirmation, as a player does.
    void confirm(const char* menuButton)
    {
        tapNamed("menuButton");
        tapNamed(menuButton);
        tapNamed("confirmOk", 60);
    }
    static int stepsPerFrame() { return engine::Director::instance().getScheduler().getStepsPerFrame(); }
};

TEST_F(GameMenuTest, ContinuingFromTheMenuKeepsThePlayersPause)
{
    tapNamed("pauseButton");
    ASSERT_TRUE(hud()->isPaused());
    tapNamed("menuButton");
    ASSERT_TRUE(hud()->isGameMenuOpen());
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kMenuOpen);
    tapNamed("continueButton");
    EXPECT_FALSE(hud()->isGameMenuOpen());
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kPlaying);
    EXPECT_TRUE(hud()->isPaused());
    EXPECT_FALSE(loopRuns());
    tapNamed("pauseButton");
    EXPECT_FALSE(hud()->isPaused());
    EXPECT_TRUE(loopRuns());
}

TEST_F(GameMenuTest, ContinuingFromTheMenuRestartsAStageThatWasNotPaused)
{
    tapNamed("menuButton");
    EXPECT_FALSE(loopRuns());
    tapNamed("continueButton");
    EXPECT_TRUE(loopRuns());
}

TEST_F(GameMenuTest, TheMenuButtonPressedTwiceQuicklyOpensOnePanel)
{
    engine::Node* button = find("menuButton");
    tap(button, 1);
    tap(button, 1);
    back(1);
    advance(30);
    int panels = 0;
    for (engine::Node* child : hud()->getChildren()) panels += child->getName() == "gameMenuPanel";
    EXPECT_EQ(panels, 1);
}

TEST_F(GameMenuTest, ResetAfterSpeedUpRunsTheNewStageAtNormalSpeed)
{
    tapNamed("speedUpButton");
    ASSERT_EQ(stepsPerFrame(), 2);
    hud()->setGold(3);
    confirm("resetButton");
    EXPECT_FALSE(hud()->isGameMenuOpen());
    EXPECT_EQ(stepsPerFrame(), 1);
    EXPECT_FALSE(hud()->isSpeededUp());
    EXPECT_EQ(hud()->getGold(), game()->getCurrentMapData()->gold) << "the stage starts again with its gold";
    EXPECT_TRUE(messages()->isNoticeShown() || messages()->isCounting());
}

TEST_F(GameMenuTest, CancelLeavesTheMenuOpenAndItsButtonsAwake)
{
    tapNamed("menuButton");
    tapNamed("resetButton");
    ASSERT_TRUE(hud()->isConfirmationOpen());
    ASSERT_NE(find("gameMenuBoard"), nullptr);
    EXPECT_FALSE(find("gameMenuBoard")->isVisible()) << "the menu's board does not show around the confirmation";
    tapNamed("confirmCancel");
    EXPECT_FALSE(hud()->isConfirmationOpen());
    EXPECT_TRUE(hud()->isGameMenuOpen());
    EXPECT_TRUE(find("gameMenuBoard")->isVisible());
    tapNamed("continueButton");
    EXPECT_FALSE(hud()->isGameMenuOpen());
}

TEST_F(GameMenuTest, LeavingWhilePausedLeavesTheNextStageUnpausedWithLoopingMusic)
{
    tapNamed("pauseButton");
    confirm("selectStageButton");
    EXPECT_FALSE(game()->isStarted());
    EXPECT_EQ(engine::Director::instance().getRunningScene(), getSceneManage()->getScene(1));
    auto& audio = engine::AudioEngine::instance();
    EXPECT_NE(audio.currentMusic().find("bg.ogg"), std::string::npos);
    // Longer than the piece: it still sounds only when it loops.
    advanceSeconds(40);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "the front end's music loops";
    EXPECT_NE(find("chapterMenu"), nullptr) << "the front end opens on its chapter selection, after the scroll";
    EXPECT_EQ(find("titleMenu"), nullptr);

    ASSERT_TRUE(play(1, 3));
    EXPECT_FALSE(hud()->isPaused());
    EXPECT_TRUE(loopRuns());
}

TEST_F(GameMenuTest, TheOptionPageShowsAndSetsTheFrontEndsVolumes)
{
    tapNamed("menuButton");
    tapNamed("optionsButton");
    ASSERT_TRUE(hud()->isOptionPageOpen());
    engine::Node* knob = find("musicKnob");
    ASSERT_NE(knob, nullptr);
    engine::Vec2 from = onScreen(knob);
    drag(from, {from.x - 55, from.y}, 5);
    auto& audio = engine::AudioEngine::instance();
    EXPECT_LT(audio.getBackgroundMusicVolume(), 0.5f);
    EXPECT_GT(audio.getBackgroundMusicVolume(), 0.0f) << "a fraction, not a whole-number division";
    tapNamed("gameOptionOk");
    EXPECT_FALSE(hud()->isOptionPageOpen());
    EXPECT_TRUE(hud()->isGameMenuOpen());
}

TEST_F(GameMenuTest, GoldPopUpsCountAtOnce)
{
    int before = hud()->getGold();
    hud()->showGold(14, {300, 200});
    EXPECT_EQ(hud()->getGold(), before + 14);
    EXPECT_NE(find("goldPopUp"), nullptr);
    advance(70);
    EXPECT_EQ(find("goldPopUp"), nullptr) << "the pop-up goes at the end of its fade";
}

}  // namespace
