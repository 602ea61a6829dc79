// The host's pause and resume entries on a real stage.
#include "shell/TD_NativeEntries.h"

#include <gtest/gtest.h>

#include <string>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_RoundEnemy.h"
#include "engine/audio/AudioEngine.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"
#include "support/GameFixture.h"

namespace {

// Every test begins on the title page of a launched game with the generated resources;
// startStage() takes it on to a stage in play.
class NativeEntriesTest : public glacis::test::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        launch();
    }
    static TD_GameMain* game() { return getGameMain(); }
    // Whether the field's logic is scheduled. Tests check it beside the HUD's paused flag, because
    // the two have to agree.
    static bool loopRuns() { return game()->isScheduled(&TD_GameMain::doLogic); }
    // Enters stage 1_1 and runs frames until its countdown is over, tapping the middle of the 800
    // x 480 design whenever a notice is up. A turn takes one frame, or three with a notice: two in
    // the tap and one after it. The limit of 600 turns, 10 seconds without notices, keeps a stage
    // that does not start from hanging the test.
    void startStage()
    {
        game()->getGameMsg()->skipTeaching();
        ASSERT_TRUE(getMain()->enterStage(1, 1));
        for (int i = 0; i < 600 && !game()->isStarted(); ++i) {
            if (game()->getGameMsg()->isNoticeShown()) tap(engine::Vec2(400, 240), 1);
            advance();
        }
        ASSERT_TRUE(game()->isStarted());
    }
};

// The host's sound switch, as the browser page's button flips it: off on the title page silences
// the title music and keeps the stage that follows silent; on again brings back the music of the
// page then shown.
TEST_F(NativeEntriesTest, TheSoundSwitchSilencesTheTitleMusicAndBringsItBack)
{
    auto& audio = engine::AudioEngine::instance();
    // Both halves are needed: the path tells which piece is current, the flag whether it is
    // playing.
    auto titleMusicPlays = [&audio] {
        return audio.isBackgroundMusicPlaying() && audio.currentMusic().find("bg.ogg") != std::string::npos;
    };
    ASSERT_TRUE(titleMusicPlays());
    nativeIsOpenSound(0);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Half a second of frames, in which nothing may start the music again.
    advance(30);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Drops whatever the launch and title page played, so the check below sees only the effects of
    // starting the stage.
    audio.clearEffectPlayLog();
    startStage();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.effectPlayLog().empty()) << "the countdown is silent";
    nativeIsOpenSound(1);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "a stage has no music of its own";

    // Switched off before leaving the stage, so the title page comes up silent and the music can
    // only come from the switch afterwards.
    nativeIsOpenSound(0);
    game()->backToFrontEnd();
    advance();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    nativeIsOpenSound(1);
    EXPECT_TRUE(titleMusicPlays());
}

TEST_F(NativeEntriesTest, ResumeUndoesThePauseThatTheHostMade)
{
    startStage();
    nativePauseGame();
    EXPECT_TRUE(game()->getGameMenu()->isPaused());
    EXPECT_FALSE(loopRuns());
    // Host pauses do not add up: after two of them a single resume sets the game going.
    nativePauseGame();
    nativeResumeGame();
    EXPECT_FALSE(game()->getGameMenu()->isPaused());
    EXPECT_TRUE(loopRuns());
    nativeResumeGame();
    EXPECT_FALSE(game()->getGameMenu()->isPaused()) << "a second resume pauses nothing";
}

TEST_F(NativeEntriesTest, ResumeLeavesThePlayersOwnPause)
{
    startStage();
    // The player pauses first, so the host's pause finds the game already paused and its resume
    // has nothing of its own to undo.
    game()->getGameMenu()->pauseEvent(nullptr);
    nativePauseGame();
    nativeResumeGame();
    EXPECT_TRUE(game()->getGameMenu()->isPaused());
    EXPECT_FALSE(loopRuns());
}

TEST_F(NativeEntriesTest, ResumeStartsNoPlayUnderThePauseMenu)
{
    startStage();
    nativePauseGame();
    // The menu opens on top of the host's pause, and from then on the play state belongs to the
    // menu. A resume must not restart the loop beneath it.
    game()->getGameMenu()->showGameMenu();
    nativeResumeGame();
    EXPECT_TRUE(game()->getGameMenu()->isGameMenuOpen());
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kMenuOpen);
    EXPECT_FALSE(loopRuns());
}

TEST_F(NativeEntriesTest, PauseAndResumeOnTheLosePanelReportNothingTwice)
{
    startStage();
    // With no carrots left, one frame is enough to lose the stage.
    game()->setCarrotsLeft(0);
    advance();
    ASSERT_EQ(game()->getPlayState(), TD_GameMain::kLost);
    nativePauseGame();
    nativeResumeGame();
    // A full second, to give a second stageLose report time to appear.
    advance(60);
    EXPECT_EQ(host.count("stageLose", "1_1"), 1);
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kLost);
    EXPECT_FALSE(loopRuns());
}

TEST_F(NativeEntriesTest, PauseAndResumeInTheFrontEndStartNoSpawner)
{
    startStage();
    game()->backToFrontEnd();
    advance();
    nativePauseGame();
    nativeResumeGame();
    EXPECT_FALSE(game()->getRoundEnemy()->isRunning());
    EXPECT_FALSE(loopRuns());
    // The next stage's first enemy comes after its countdown, not during it.
    ASSERT_TRUE(getMain()->enterStage(1, 2));
    // Three seconds, still within the countdown, as the next check confirms.
    advance(3 * 60);
    EXPECT_FALSE(game()->isStarted());
    // The list may already hold the map's own objects, so each entry is checked instead of
    // expecting an empty list.
    for (const auto& enemy : game()->getEnemyList()) EXPECT_TRUE(enemy->isMapObj());
}

}  // namespace
