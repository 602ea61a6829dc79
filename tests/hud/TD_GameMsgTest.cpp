// The countdown, the win and lose panels and their buttons on real stages.
#include "hud/TD_GameMsg.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "data/TD_DataManage.h"
#include "data/TD_MapXml.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/storage/SettingsStore.h"
#include "hud/HudFixture.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_Main.h"
#include "shell/TD_SceneManage.h"

namespace {

using glacis::test::HudFixture;

// Adds one helper to the shared HUD fixture. The tests play real stages, force an outcome with
// winWith or lose, then check the panels, the saved progress and where the buttons lead.
class GameMsgTest : public HudFixture {
protected:
    // The game's enemy list also holds the map's obstacles and enemies already marked for removal,
    // so its plain size would overstate the wave.
    int waveEnemies() const
    {
        return static_cast<int>(
            std::count_if(game()->getEnemyList().begin(), game()->getEnemyList().end(),
                          [](const auto& enemy) { return !enemy->isMapObj() && !enemy->isRemove(); }));
    }
};

TEST_F(GameMsgTest, TheCountdownCountsThreeTimesGoesOnceAndPlayStartsAfterItsLastAnimation)
{
    ASSERT_TRUE(open(1, 4));  // no notice on this stage
    ASSERT_TRUE(messages()->isCounting());
    // The result is dropped on purpose: the counts further down are meant for the countdown's own
    // sounds.
    takeEffects();
    // 1.0 s before the first digit, three digits of 0.65 s, "go" for 0.8 s, its shrinking 0.2 s.
    advanceSeconds(3.85f);
    // The parts add up to 3.95 s, so 3.85 s in, play must still be waiting.
    EXPECT_FALSE(game()->isStarted());
    EXPECT_FALSE(loopRuns());
    // Twenty frames at 60 a second are about a third of a second, which bounds the start from
    // above at roughly 4.2 s.
    ASSERT_TRUE(advanceUntil([] { return game()->isStarted(); }, 20));
    std::vector<std::string> effects = takeEffects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "count.ogg"), 3);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "go.ogg"), 1);
    EXPECT_TRUE(loopRuns());
    EXPECT_EQ(find("countdown"), nullptr);
}

TEST_F(GameMsgTest, TheBackKeyDuringTheNoticeOpensNoMenu)
{
    ASSERT_TRUE(open(1, 2));
    ASSERT_TRUE(messages()->isNoticeShown());
    back();
    EXPECT_FALSE(hud()->isGameMenuOpen());
    tap(engine::Vec2(400, 240));
    EXPECT_TRUE(messages()->isCounting());
    // The key is tried a second time because the tap has moved from the notice to the countdown,
    // where a menu would be just as wrong.
    back();
    EXPECT_FALSE(hud()->isGameMenuOpen());
    // Neither key press may have held up the countdown: six seconds leave room for its four.
    ASSERT_TRUE(advanceUntil([] { return game()->isStarted(); }, 6 * 60));
    EXPECT_TRUE(loopRuns());
}

TEST_F(GameMsgTest, TheRatingFollowsTheCarrotsLeftAndIsStoredAtOnce)
{
    // Two carrots and one carrot both give one star, so a win never rates 0.
    const struct {
        int carrots;
        int stars;
    } cases[] = {{4, 3}, {3, 2}, {2, 1}, {1, 1}};
    int stage = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carrots);
        // Raised before use, so the four cases run on stages 1-2 to 1-5. On a shared stage the 3
        // stored by the first case would outlast the lower ratings after it.
        ++stage;
        ASSERT_TRUE(play(1, stage));
        winWith(c.carrots);
        EXPECT_EQ(game()->getPlayState(), TD_GameMain::kWon);
        EXPECT_EQ(host.count("stageWin", "1_" + std::to_string(stage)), 1);
        advanceSeconds(2);
        // Checks both ways: with 2 stars, star1 and star2 must exist and star3 must not.
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(find(("star" + std::to_string(slot)).c_str()) != nullptr, slot <= c.stars) << slot;
        }
        // As if the process were killed now: only what reached the file counts.
        auto& store = engine::SettingsStore::instance();
        const std::string folder = store.getDirectory();
        // The folder stays the same; the call is made for the reload, so the checks below don't
        // read values held only in memory.
        store.setDirectory(folder);
        EXPECT_EQ(TD_DataManage::getStageLevel(1, stage), c.stars);
        EXPECT_TRUE(TD_DataManage::isOpenStage(1, stage + 1));
        game()->backToFrontEnd();
        advance();
    }
}

// Every state of the file a win goes through, and so every backup the store keeps of it, holds
// the stage's rating together with the key that opens the next stage: recovering any of them
// never locks the stage the win opened.
TEST_F(GameMsgTest, NoSavedStateHoldsAWonStageWithTheNextOneLocked)
{
    ASSERT_TRUE(play(1, 2));
    auto& store = engine::SettingsStore::instance();
    const std::string folder = store.getDirectory();
    struct Written {
        int rating;
        bool nextOpen;
    };
    std::vector<Written> written;
    store.setAfterFlush([&] {
        // A second store opened on the same folder sees what this flush left on disk, apart from
        // what the shared instance holds in memory.
        const engine::SettingsStore file(folder);
        written.push_back({file.getIntegerForKey("stage_1_2"), file.hasKey("stage_1_3")});
    });
    winWith(4);
    // The hook refers to locals of this test while the store outlives it, so it must be cleared
    // before the test ends.
    store.setAfterFlush(nullptr);
    ASSERT_FALSE(written.empty());
    // Without this the loop below would also pass if the rating had never been written.
    EXPECT_EQ(written.back().rating, 3);
    for (std::size_t i = 0; i < written.size(); ++i) {
        // A rating of 0 means the win isn't recorded yet, so the next stage may be open or locked.
        // Rating 3 without the key stage_1_3 is the state that fails.
        EXPECT_TRUE(written[i].rating == 0 || written[i].nextOpen) << "flush " << i;
    }
}

TEST_F(GameMsgTest, AWorseReplayKeepsTheStoredRatingButShowsItsOwnStars)
{
    ASSERT_TRUE(play(1, 2));
    winWith(4);
    game()->backToFrontEnd();
    ASSERT_TRUE(play(1, 2));
    winWith(1);
    advanceSeconds(2);
    EXPECT_NE(find("star1"), nullptr);
    EXPECT_EQ(find("star2"), nullptr);
    EXPECT_EQ(TD_DataManage::getStageLevel(1, 2), 3);
}

TEST_F(GameMsgTest, WinningAChaptersLastStageOpensTheNextChaptersFirst)
{
    ASSERT_TRUE(play(1, 12));
    winWith(4);
    EXPECT_TRUE(TD_DataManage::isOpenStage(2, 1));
    // Stage 12 ends chapter 1, so simply adding one to the stage number would wrongly open 1-13.
    EXPECT_FALSE(TD_DataManage::isOpenStage(1, 13));
    advanceSeconds(2);
    tapNamed("nextButton", 60);
    EXPECT_EQ(game()->getChapter(), 2);
    EXPECT_EQ(game()->getStage(), 1);
    EXPECT_EQ(game()->getStageKey(), "2_1");
}

TEST_F(GameMsgTest, TheLastStageShowsTheCompletedScreenAndTheNextTouchLeaves)
{
    ASSERT_TRUE(play(4, 9));
    winWith(3);
    EXPECT_TRUE(messages()->isFinalWinShown());
    EXPECT_NE(find("gameCompleted"), nullptr);
    EXPECT_EQ(find("nextButton"), nullptr);
    // Without a button the screen tells how to leave it, below its picture.
    const auto* hint = find<engine::Sprite>("continueHint");
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->getTexture(), nullptr);
    EXPECT_GT(hint->getContentSize().width, 100) << "the words, not an empty picture";
    const engine::Vec2 at = onScreen(hint);
    // Screen y grows upwards and both positions are taken as centres, so half a height is added
    // for the hint's top edge and subtracted for the picture's bottom edge.
    EXPECT_LT(at.y + hint->getContentSize().height / 2, onScreen(find("gameCompleted")).y -
                                                             find("gameCompleted")->getContentSize().height / 2);
    EXPECT_GT(at.y - hint->getContentSize().height / 2, 0);
    EXPECT_EQ(TD_DataManage::getStageLevel(4, 9), 2);
    EXPECT_FALSE(TD_DataManage::isOpenStage(5, 1));
    advanceSeconds(1);
    tap(engine::Vec2(100, 100), 30);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), getSceneManage()->getScene(1));
    EXPECT_FALSE(game()->isStarted());
}

TEST_F(GameMsgTest, ReviveRestoresTheCarrotsGivesGoldAndReplaysTheCurrentRound)
{
    ASSERT_TRUE(play(1, 4));
    // Waits for enemies on the field, so that finding none after the revive proves they were
    // cleared.
    ASSERT_TRUE(advanceUntil([this] { return waveEnemies() >= 2; }, 30 * 60));
    game()->buildTurret(101, 6, 1, false);
    const std::size_t turrets = game()->getTurretList().size();
    const int round = game()->getCurrentRound();
    lose();
    ASSERT_EQ(game()->getPlayState(), TD_GameMain::kLost);
    EXPECT_EQ(host.count("stageLose", "1_4"), 1);
    // Read after the loss, so the difference after the revive is the gift alone.
    const int gold = game()->getGold();
    advanceSeconds(1);
    tapNamed("reviveButton", 2);
    EXPECT_EQ(game()->getGold(), gold + TD_GameMain::kReviveGold);
    advanceSeconds(2);
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kPlaying);
    EXPECT_EQ(game()->getCarrotsLeft(), 4);
    EXPECT_EQ(waveEnemies(), 0);
    EXPECT_EQ(game()->getCurrentRound(), round);
    EXPECT_EQ(game()->getTurretList().size(), turrets);
    // The full count for the round shows that it restarts from its first enemy instead of going on
    // where it broke off.
    EXPECT_EQ(game()->getEnemiesLeft(),
              game()->getMapXml()->getEnemySumWithRound(game()->getStageKey().c_str(), round));
    EXPECT_TRUE(loopRuns());

    // A revived game can be lost again, and the panel must then be visible, not merely present.
    lose();
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kLost);
    advanceSeconds(1);
    EXPECT_NE(find("losePanel"), nullptr);
    EXPECT_TRUE(find("losePanel")->isVisible());
}

TEST_F(GameMsgTest, BackFromThePanelReturnsToTheFrontEndWithItsMusic)
{
    ASSERT_TRUE(play(1, 2));
    lose();
    advanceSeconds(1);
    tapNamed("backButton", 60);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), getSceneManage()->getScene(1));
    // Asking after 40 s also catches music that starts and then stops within that time.
    advanceSeconds(40);
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
}

}  // namespace
