/*
 * Checks the shell around the game: what a launch shows and sends to the host, how the field, HUD
 * and message layers are connected, when the music starts, which level is reported at exit, and
 * what going to the background or a host pause does. Tests that loop over cases launch and quit
 * once per case, because launch() refuses to run while an application is held. Singletons such as
 * the audio engine and the settings store outlive quit(), so those tests renew them by hand where
 * a case depends on them.
 */
#include "shell/TD_Main.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battlefield/TD_GameMain.h"
#include "data/TD_DataManage.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_NativeEntries.h"
#include "support/GameFixture.h"
#include "support/OggFile.h"
#include "support/TempFolder.h"

namespace {

// The launch on an empty resource folder: the shell's own behaviour, without content.
class LaunchTest : public glacis::test::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The save folder doubles as the resource folder: launch() insists on an existing
        // directory, and this one has no game content.
        useResources(saveFolder.path().string());
    }
    // Open means that the panel is in the tree below the HUD; its visibility is not looked at.
    static bool gameMenuOpen(TD_GameMenu* hud) { return glacis::test::findNode(hud, "gameMenuPanel") != nullptr; }
};

TEST_F(LaunchTest, FirstLaunchSendsLoadGameOnceAndRemembersIt)
{
    launch();
    EXPECT_EQ(host.eventNames(), std::vector<std::string>{"loadGame"});
    EXPECT_TRUE(TD_DataManage::isFindKey("loadGame"));
    // The save folder stays the same across quit(), so the second launch finds the stored loadGame
    // key. The events are cleared only after quitting because quit() sends an exit event of its
    // own.
    quit();
    host.events.clear();
    launch();
    EXPECT_TRUE(host.eventNames().empty()) << "a second launch sends nothing at start";
}

TEST_F(LaunchTest, LaunchShowsTheFrontEndInSceneOne)
{
    launch();
    TD_LayerManage* layers = getLayerManage();
    ASSERT_NE(layers, nullptr);
    // ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(layers->getShowList().size(), 1u);
    EXPECT_EQ(layers->getShowList().front(), layers->getLayer(1));
    EXPECT_TRUE(layers->getLayer(1)->isVisible());
    EXPECT_FALSE(layers->getLayer(2)->isVisible());
    EXPECT_EQ(static_cast<engine::Node*>(engine::Director::instance().getRunningScene()),
              layers->getLayer(1)->getParent());
}

TEST_F(LaunchTest, TheGameLayerGetsItsHudAndMessagesAsChildrenThatHearTheField)
{
    launch();
    TD_GameMain* game = getGameMain();
    ASSERT_NE(game, nullptr);
    TD_GameMenu* hud = game->getGameMenu();
    TD_GameMsg* messages = game->getGameMsg();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(hud->getParent(), game);
    EXPECT_EQ(messages->getParent(), game);
    // What the field asks of them goes to these very layers.
    EXPECT_EQ(game->getHud(), hud);
    EXPECT_EQ(game->getShovelCount(), hud);
    EXPECT_EQ(game->getMessages(), messages);
    EXPECT_EQ(game->getTutorial(), messages);
    // Gold earned on the field must arrive at this HUD, and the exact 37 also shows that nothing
    // had been counted before.
    game->earnGold(37);
    EXPECT_EQ(hud->getShownGold(), 37);
}

TEST_F(LaunchTest, TheSoundFlagDecidesWhetherTheMusicStarts)
{
    saveFolder.write("iphonehd/sound/.folder", "");
    ASSERT_TRUE(glacis::test::writeOggFile(saveFolder.file("iphonehd/sound/bg.ogg"), 0.5));
    ASSERT_TRUE(glacis::test::writeOggFile(saveFolder.file("iphonehd/sound/count.ogg"), 0.1));
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        // Set before launch(), since the launch decides by this flag whether to start the music
        // and load the effects.
        host.soundOn = soundOn;
        launch();
        auto& audio = engine::AudioEngine::instance();
        EXPECT_EQ(getMain()->isSoundOn(), soundOn);
        EXPECT_EQ(audio.currentMusic().empty(), !soundOn);
        EXPECT_EQ(audio.isEffectLoaded("iphonehd/sound/count.ogg"), soundOn);
        // Loading an effect must not play it, so the log stays empty with sound on too.
        EXPECT_TRUE(audio.effectPlayLog().empty());
        quit();
        // The audio engine outlives quit(). Without the shutdown, the pass with sound off could
        // still find the music and the effect of the pass before.
        audio.shutdown();
    }
}

TEST_F(LaunchTest, LevelAtExitCarriesTheFurthestOpenStage)
{
    // The chapter outweighs the stage: with 2_5 and 1_9 open, 2_5 is the furthest. With nothing
    // stored the report is 1_1.
    const std::pair<std::vector<std::pair<int, int>>, std::string> cases[] = {
        {{}, "1_1"},
        {{{1, 2}, {1, 3}}, "1_3"},
        {{{2, 5}, {1, 9}}, "2_5"},
        // Stage 20 lies beyond the scan of 19 stages per chapter.
        {{{1, 4}, {3, 20}}, "1_4"},
    };
    for (const auto& [open, expected] : cases) {
        SCOPED_TRACE(expected);
        glacis::test::TempFolder store;
        // Replaces the folder set by the fixture before the launch, so each row starts with no
        // open stages.
        engine::SettingsStore::instance().setDirectory(store.path().string());
        launch();
        for (auto [chapter, stage] : open) TD_DataManage::saveOpenStage(chapter, stage);
        host.events.clear();
        quit();
        ASSERT_FALSE(host.events.empty());
        EXPECT_EQ(host.events.back(), (std::pair<std::string, std::string>{"level", expected}));
    }
}

// One state of the field at the moment the application goes to the background, with whether the
// pause menu must then be open.
struct BackgroundCase {
    const char* name;
    bool stageStarted;
    // One of TD_GameMain's play state constants.
    int playState;
    bool pauseButtonDown;
    bool opensMenu;
};

TEST_F(LaunchTest, BackgroundOpensThePauseMenuOnlyWhilePlaying)
{
    const BackgroundCase cases[] = {
        {"playing", true, TD_GameMain::kPlaying, false, true},
        {"playing with the pause button down", true, TD_GameMain::kPlaying, true, true},
        {"before the first countdown ended", false, TD_GameMain::kPlaying, false, false},
        {"after a win", true, TD_GameMain::kWon, false, false},
        {"after a loss", true, TD_GameMain::kLost, false, false},
        {"pause menu already open", true, TD_GameMain::kMenuOpen, false, false},
    };
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        TD_GameMain* gameMain = getGameMain();
        TD_GameMenu* hud = gameMain->getGameMenu();
        // Layer 2 is hidden after a launch, so it is shown here to leave the front end, where
        // going to the background opens no menu.
        getLayerManage()->showLayer(2, false);
        if (c.stageStarted) gameMain->startUpdate();
        if (c.pauseButtonDown) hud->pauseEvent(nullptr);
        // Set last, so that neither startUpdate() nor pauseEvent() can leave a state other than
        // the row's.
        gameMain->setPlayState(c.playState);
        application->applicationDidEnterBackground();
        EXPECT_FALSE(engine::Director::instance().isAnimating());
        EXPECT_EQ(gameMenuOpen(hud), c.opensMenu);
        application->applicationWillEnterForeground();
        EXPECT_TRUE(engine::Director::instance().isAnimating());
        EXPECT_EQ(gameMenuOpen(hud), c.opensMenu) << "the menu stays open until the player continues";
        quit();
    }
}

// No stage is started here, so the loop has to stop without the pause menu being built on the
// hidden game layer.
TEST_F(LaunchTest, BackgroundOnTheFrontEndOnlyStopsTheLoop)
{
    launch();
    application->applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    EXPECT_FALSE(gameMenuOpen(getGameMain()->getGameMenu()));
}

TEST_F(LaunchTest, HostPauseAndResumeGoThroughThePauseToggle)
{
    launch();
    TD_GameMain* gameMain = getGameMain();
    TD_GameMenu* hud = gameMain->getGameMenu();
    nativePauseGame();
    EXPECT_FALSE(hud->isPaused()) << "no stage in play: nothing to pause";

    getLayerManage()->showLayer(2, false);
    // From here on a stage counts as in play; the same host call had no effect before.
    gameMain->startUpdate();
    nativePauseGame();
    EXPECT_TRUE(hud->isPaused());
    EXPECT_TRUE(gameMain->isPaused());
    // Both entries work through a toggle, so a repeated pause must be recognised or it would set
    // the game going again.
    nativePauseGame();
    EXPECT_TRUE(hud->isPaused()) << "pausing while paused changes nothing";
    nativeResumeGame();
    EXPECT_FALSE(hud->isPaused());
    EXPECT_FALSE(gameMain->isPaused());
}

}  // namespace
