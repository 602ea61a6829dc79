// The keyboard's pause and double-speed shortcuts on the real game: they work the HUD's toggles
// while a stage is in play and nowhere else.
#include "GameShortcuts.h"

#include <gtest/gtest.h>

#include "battlefield/TD_GameMain.h"
#include "engine/core/Director.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"
#include "support/GameFixture.h"

namespace {

// Starts each test in the front end. enterStage() leads on to the countdown and startStage()
// further into play, so a test picks its state by the helper it calls.
class GameShortcutsTest : public glacis::test::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        launch();
    }
    static TD_GameMain* game() { return getGameMain(); }
    static TD_GameMenu* hud() { return game()->getGameMenu(); }
    // A stage's logic runs while doLogic is scheduled, so this tells whether play really goes on,
    // apart from what the HUD shows.
    static bool loopRuns() { return game()->isScheduled(&TD_GameMain::doLogic); }
    static int stepsPerFrame() { return engine::Director::instance().getScheduler().getStepsPerFrame(); }
    void enterStage()
    {
        // Must come before the stage is entered, so that it begins with its countdown instead of
        // the tutorial.
        game()->getGameMsg()->skipTeaching();
        ASSERT_TRUE(getMain()->enterStage(1, 1));
        advance();
    }
    void startStage()
    {
        enterStage();
        // Tapping dismisses a notice that would hold up the start. The limit of 600 rounds turns a
        // stage that does not start into a failure instead of an endless loop.
        for (int i = 0; i < 600 && !game()->isStarted(); ++i) {
            if (game()->getGameMsg()->isNoticeShown()) tap(engine::Vec2(400, 240), 1);
            advance();
        }
        ASSERT_TRUE(game()->isStarted());
    }
};

TEST_F(GameShortcutsTest, SpaceTogglesThePauseOfAStageInPlay)
{
    startStage();
    EXPECT_TRUE(GameShortcuts::press(' '));
    EXPECT_TRUE(hud()->isPaused());
    EXPECT_FALSE(loopRuns());
    EXPECT_TRUE(GameShortcuts::press(' '));
    EXPECT_FALSE(hud()->isPaused());
    EXPECT_TRUE(loopRuns());
}

TEST_F(GameShortcutsTest, FTogglesDoubleSpeedAlsoWhilePaused)
{
    startStage();
    EXPECT_TRUE(GameShortcuts::press('f'));
    EXPECT_TRUE(hud()->isSpeededUp());
    EXPECT_EQ(stepsPerFrame(), 2);
    // Paused at double speed, so the next key has to bring the steps from 2 back to 1 without play
    // running.
    GameShortcuts::press(' ');
    EXPECT_TRUE(GameShortcuts::press('f'));
    EXPECT_FALSE(hud()->isSpeededUp());
    EXPECT_EQ(stepsPerFrame(), 1);
}

TEST_F(GameShortcutsTest, DoNothingInTheFrontEnd)
{
    for (char key : {' ', 'f'}) EXPECT_FALSE(GameShortcuts::press(key));
    EXPECT_FALSE(hud()->isPaused());
    EXPECT_EQ(stepsPerFrame(), 1);
}

TEST_F(GameShortcutsTest, DoNothingDuringTheCountdown)
{
    enterStage();
    // Makes sure the keys really are pressed before play begins.
    ASSERT_FALSE(game()->isStarted());
    for (char key : {' ', 'f'}) EXPECT_FALSE(GameShortcuts::press(key));
    EXPECT_FALSE(hud()->isPaused());
    EXPECT_EQ(stepsPerFrame(), 1);
}

TEST_F(GameShortcutsTest, DoNothingUnderTheInGameMenu)
{
    startStage();
    // The menu stops the loop without setting the HUD's pause, so the checks below look at both.
    hud()->showGameMenu();
    for (char key : {' ', 'f'}) EXPECT_FALSE(GameShortcuts::press(key));
    EXPECT_FALSE(hud()->isPaused());
    EXPECT_FALSE(loopRuns()) << "the shortcut must not restart play under the menu";
    EXPECT_EQ(stepsPerFrame(), 1);
}

TEST_F(GameShortcutsTest, OtherKeysAreNoShortcut)
{
    startStage();
    // The capital F is among them: the shortcut takes the small letter.
    for (char key : {'p', 'F', 'x', '1'}) EXPECT_FALSE(GameShortcuts::press(key));
    EXPECT_FALSE(hud()->isPaused());
    EXPECT_FALSE(hud()->isSpeededUp());
}

}  // namespace
