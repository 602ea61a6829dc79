// Stage set-up and the main loop's controls on the small fixture stages.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battlefield/StagePlayFixture.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "data/EnemyData.h"
#include "data/TD_ResManage.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_Main.h"
#include "support/LogCapture.h"

namespace {

using glacis::test::StagePlayFixture;

class StageTest : public StagePlayFixture {
protected:
    void SetUp() override
    {
        StagePlayFixture::SetUp();
        useFixtureStages();
        launch();
    }
    // Both conditions matter: the running scene must be the one that holds layer 1, and that layer
    // must be the last in the show list, with no other layer shown after it.
    static bool frontEndShown()
    {
        TD_LayerManage* layers = getLayerManage();
        return static_cast<engine::Node*>(engine::Director::instance().getRunningScene()) ==
                   layers->getLayer(1)->getParent() &&
               layers->getShowList().back() == layers->getLayer(1);
    }
};

TEST_F(StageTest, AStageThatCannotBePlayedIsRefusedAndThePlayerStaysInTheFrontEnd)
{
    // A stage of chapter 2 and the map file that the log has to name when it is refused.
    struct Case {
        int stage;
        const char* named;
    };
    // 2_2: no map file; 2_3: a map without its walk layer; 2_4: the goal cannot be reached.
    for (const Case& c : {Case{2, "map/map_2_2.tmx"}, Case{3, "map/map_2_3.tmx"}, Case{4, "map/map_2_4.tmx"}}) {
        SCOPED_TRACE(c.named);
        // A new capture for each case, so the count of one message box does not include those of
        // earlier cases.
        glacis::test::LogCapture log;
        // Entering still returns true, because the stage is in the stage table; the refusal shows
        // only in the flag, which is cleared again within the next two frames.
        ASSERT_TRUE(getMain()->enterStage(2, c.stage));
        EXPECT_TRUE(game()->isStageRefused());
        advance(2);
        EXPECT_TRUE(frontEndShown());
        EXPECT_FALSE(game()->isStageRefused());
        EXPECT_FALSE(game()->isStarted());
        EXPECT_FALSE(game()->getGameMsg()->isCounting()) << "no countdown behind the box";
        EXPECT_EQ(log.count("Stage refused"), 1) << "one message box";
        EXPECT_GE(log.count(c.named), 1);
        // Ten seconds at 60 frames a second, time for a spawner left running to put an enemy in
        // the list.
        advance(10 * 60);
        EXPECT_TRUE(game()->getEnemyList().empty()) << "no spawner runs";
    }
    // A playable stage still starts afterwards.
    EXPECT_TRUE(enterStage(1, 1));
}

TEST_F(StageTest, AStageMissingFromTheStageTableIsNotEntered)
{
    // The fixture's chapters hold 2 and 4 stages: 1_3, 1_9999 and 2_5 lie past their chapter's
    // last stage and name no stage, not the next chapter's first.
    for (auto [chapter, stage] : {std::pair{3, 1}, {1, 0}, {0, 1}, {1, 3}, {1, 9999}, {2, 5}}) {
        SCOPED_TRACE(std::to_string(chapter) + "_" + std::to_string(stage));
        EXPECT_FALSE(game()->hasStage(chapter, stage));
        EXPECT_FALSE(getMain()->enterStage(chapter, stage));
    }
    advance();
    EXPECT_TRUE(frontEndShown());
}

TEST_F(StageTest, OnlyTheStepPastAChaptersLastStageMovesToTheNextChapter)
{
    ASSERT_TRUE(enterStage(1, 2));
    // As the win panel's "next" does: one past the last stage.
    game()->clearData();
    game()->setStage(1, 3);
    game()->initData();
    EXPECT_FALSE(game()->isStageRefused());
    EXPECT_EQ(game()->getStageKey(), "2_1");
    EXPECT_EQ(game()->getEnemiesLeft(), 6) << "the waves of stage 2_1";
    game()->clearData();

    glacis::test::LogCapture log;
    game()->setStage(1, 4);
    game()->initData();
    EXPECT_TRUE(game()->isStageRefused());
    EXPECT_EQ(game()->getChapter(), 1) << "a number further past the end is not taken for the next chapter";
    EXPECT_GE(log.count("1_4"), 1);
}

TEST_F(StageTest, SpeedUpRunsTwoStepsAFrameAndANewStageRunsAtNormalSpeed)
{
    ASSERT_TRUE(enterStage(1, 1));
    auto& scheduler = engine::Director::instance().getScheduler();
    game()->getGameMenu()->speedUpEvent(nullptr);
    EXPECT_TRUE(game()->isSpeedUp());
    EXPECT_EQ(scheduler.getStepsPerFrame(), 2);
    EXPECT_EQ(scheduler.getTimeScale(), 1.0f) << "no step is longer than a frame";
    game()->backToFrontEnd();
    advance();
    EXPECT_EQ(scheduler.getStepsPerFrame(), 1);
    EXPECT_FALSE(game()->getGameMenu()->isSpeededUp());
    ASSERT_TRUE(enterStage(1, 2));
    EXPECT_FALSE(game()->isSpeedUp());
}

// The loop's own speed-up (speedUp is the stage's, the HUD's toggle only one caller) must not
// outlive the stage either: a new start runs at normal speed with the flag off.
TEST_F(StageTest, ANewStageStartsAtNormalSpeedWhateverSpedTheLastOneUp)
{
    ASSERT_TRUE(enterStage(1, 1));
    auto& scheduler = engine::Director::instance().getScheduler();
    game()->speedUp();
    ASSERT_EQ(scheduler.getStepsPerFrame(), 2);
    ASSERT_FALSE(game()->getGameMenu()->isSpeededUp());
    game()->clearData();
    game()->initData();
    EXPECT_FALSE(game()->isSpeedUp());
    EXPECT_EQ(scheduler.getStepsPerFrame(), 1);
    ASSERT_TRUE(advanceUntil([] { return game()->isStarted(); }, 10 * 60));
    game()->getGameMenu()->speedUpEvent(nullptr);
    EXPECT_EQ(scheduler.getStepsPerFrame(), 2) << "the toggle and the loop agree again";
}

TEST_F(StageTest, TheWeatherIsForgottenWhenTheStageIsCleared)
{
    ASSERT_TRUE(enterStage(1, 1));
    ASSERT_NE(game()->getWeather(), nullptr);
    game()->clearData();
    EXPECT_EQ(game()->getWeather(), nullptr);
    // The display step that the tear-down schedules runs on before the scene changes.
    advance(3);
    // Called directly with the weather already gone: sorting has to cope with a null weather.
    game()->sortZorder();
}

TEST_F(StageTest, TheBackKeyOpensThePauseMenuOnlyOnceTheCountdownIsOver)
{
    // The tutorial is skipped first, so that the countdown is already running one frame after the
    // stage is entered.
    game()->getGameMsg()->skipTeaching();
    // Main's own call is used because the fixture's enterStage runs on through the countdown, and
    // the first press of the back key has to fall within it.
    ASSERT_TRUE(getMain()->enterStage(1, 1));
    advance();
    ASSERT_TRUE(game()->getGameMsg()->isCounting());
    back();
    EXPECT_FALSE(game()->getGameMenu()->isGameMenuOpen());
    // At most 600 frames; the same key is then pressed again, with the end of the countdown as the
    // only difference.
    ASSERT_TRUE(advanceUntil([] { return game()->isStarted(); }, 10 * 60));
    back();
    EXPECT_TRUE(game()->getGameMenu()->isGameMenuOpen());
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kMenuOpen);
}

// The death sounds are drawn at random, but from the stage's own start: a stage played again
// with the same kills sounds the same, so a recorded session replays as it was heard.
TEST_F(StageTest, AStagePlayedAgainDrawsTheSameDeathSounds)
{
    auto killsHeard = [this] {
        engine::RefPtr<EnemyData> record(EnemyData::create());
        record->id = 1;
        record->life = 1;
        record->speed = 1;
        // Kills that end no stage.
        game()->setEnemiesLeft(1000);
        engine::AudioEngine::instance().clearEffectPlayLog();
        for (int kill = 0; kill < 12; ++kill) {
            auto* enemy = dynamic_cast<TD_Enemy*>(getResManage()->createEnemy(1));
            if (!enemy) break;
            enemy->setField(game());
            enemy->setEnemyData(record.get(), 1, 0);
            game()->addEnemy(enemy);
            enemy->doState(HitNormal, 1, 0, 0);
            // The sweep plays the sound.
            advance();
        }
        return engine::AudioEngine::instance().effectPlayLog();
    };
    ASSERT_TRUE(enterStage(1, 1));
    const std::vector<std::string> first = killsHeard();
    ASSERT_EQ(first.size(), 12u);
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u) << "not one sound for all";
    game()->resetStage();
    ASSERT_TRUE(advanceUntil([] { return game()->isStarted(); }, 10 * 60));
    EXPECT_EQ(killsHeard(), first);
}

}  // namespace
