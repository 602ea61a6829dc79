#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "battlefield/EnemyStageFixture.h"
#include "battlefield/TD_RoundEnemy.h"
#include "data/TD_ImgNum.h"
#include "hud/TD_GameMenu.h"
#include "turrets/TD_BuildMenu.h"
#include "support/LogCapture.h"

namespace glacis::test {
namespace {

// What the spawner did, in seconds of play since the countdown's end.
struct Timeline {
    // Per wave, the time of each spawn.
    std::vector<std::vector<float>> spawns;
    std::vector<float> waveStarts;
    // Each time a new enemy tip appears.
    std::vector<float> tips;
};

// The fixture stage waits for a wave every 10 s and an enemy every 1 s. Every spawned enemy is
// shot down at once, so that no carrot is ever taken and only the waves decide the end.
class RoundEnemyTest : public EnemyStageFixture {
protected:
    // One 1 s timer may come a frame late at each fire, a 10 s one a frame per fire too.
    static float tolerance(float seconds) { return (2 + seconds) * kFrame; }

    // Into the stage; the timeline counts from the frame in which play starts.
    void start()
    {
        play();
        spawner = game()->getRoundEnemy();
        ASSERT_NE(spawner, nullptr);
        timeline.spawns.assign(1, {});
        lastTip = engine::RefPtr<engine::Node>(tip());
        if (lastTip) timeline.tips.push_back(0);
    }

    engine::Node* tip() const { return findNode(game(), "enemyTip"); }

    // Frames of play, noting every spawn, wave and new tip.
    void run(float seconds)
    {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            const int round = game()->getCurrentRound();
            const int next = game()->getNextEnemy();
            advance();
            ++frame;
            const float now = static_cast<float>(frame) * kFrame;
            int spawned = game()->getNextEnemy() - next;
            if (game()->getCurrentRound() != round) {
                timeline.waveStarts.push_back(now);
                timeline.spawns.emplace_back();
                spawned = game()->getNextEnemy();
            }
            for (int k = 0; k < spawned; ++k) timeline.spawns.back().push_back(now);
            engine::Node* shown = tip();
            if (shown && shown != lastTip.get()) timeline.tips.push_back(now);
            lastTip = engine::RefPtr<engine::Node>(shown);
            if (shooting) shootDown();
        }
    }

    void shootDown()
    {
        for (TD_Enemy* enemy : waveEnemies()) {
            if (!enemy->isRemove()) enemy->doState(HitNormal, 1e6f, 0, 0);
        }
    }

    void expectTimes(const std::vector<float>& actual, const std::vector<float>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i], expected[i], tolerance(expected[i])) << "entry " << i;
        }
    }

    TD_RoundEnemy* spawner = nullptr;
    Timeline timeline;
    int frame = 0;
    bool shooting = true;
    engine::RefPtr<engine::Node> lastTip;
};

TEST_F(RoundEnemyTest, WavesComeEveryRoundIntervalAndTheirEnemiesEverySecond)
{
    setWaves({5, 5, 5});
    start();
    EXPECT_TRUE(spawner->isRunning());
    run(32);
    ASSERT_EQ(timeline.spawns.size(), 3u);
    expectTimes(timeline.spawns[0], {1, 2, 3, 4, 5});
    expectTimes(timeline.waveStarts, {10, 20});
    ASSERT_EQ(timeline.spawns[1].size(), 5u);
    EXPECT_NEAR(timeline.spawns[1].front(), 10, 1 + tolerance(10));
    EXPECT_EQ(timeline.spawns[2].size(), 5u);
    // At the start, then 7.5 s after the first spawn of each wave but the last.
    expectTimes(timeline.tips, {0, 1 + 7.5f, timeline.spawns[1].front() + 7.5f});
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kWon);
}

// The wave tick leaves entries of a wave that does not fit into its interval behind; the stage
// can still be won once everything that does come is gone.
TEST_F(RoundEnemyTest, AWaveLongerThanItsIntervalStillEndsTheStage)
{
    setWaves({15, 15});
    start();
    EXPECT_EQ(game()->getEnemiesLeft(), 30);
    run(10 + tolerance(10));
    ASSERT_EQ(timeline.spawns.size(), 2u);
    const int firstWave = static_cast<int>(timeline.spawns[0].size());
    EXPECT_LT(firstWave, 15);
    EXPECT_EQ(game()->getEnemiesLeft(),
              15 + static_cast<int>(waveEnemies().size()) - static_cast<int>(timeline.spawns[1].size()))
        << "what can still come and what is on the field";
    run(20);
    EXPECT_EQ(timeline.spawns[1].size(), 15u) << "the last wave spawns in full";
    EXPECT_EQ(game()->getEnemiesLeft(), 0);
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kWon);
}

// An entry that cannot become an enemy never enters the road: it must not stay among the enemies
// to come, or the stage could never be won.
struct UnmadeEntryCase {
    const char* name;
    // A kind the enemy table does not know, or null.
    int kind;
    // Replaces the enemy figures' maker, or null.
    TD_ResManage::FigureFactory figures;
};

void PrintTo(const UnmadeEntryCase& unmade, std::ostream* out)
{
    *out << unmade.name;
}

class UnmadeEntryTest : public RoundEnemyTest, public ::testing::WithParamInterface<UnmadeEntryCase> {};

TEST_P(UnmadeEntryTest, DoesNotKeepTheStageFromBeingWon)
{
    const UnmadeEntryCase& unmade = GetParam();
    setWaves({3, 2});
    if (unmade.kind != 0) game()->getMapXml()->getMapData("1_2")->rounds[0]->enemies[1] = unmade.kind;
    if (unmade.figures) {
        ASSERT_TRUE(getResManage()->registerEnemyClass(unmade.figures));
    }
    LogCapture log;
    start();
    run(30);
    EXPECT_FALSE(log.mentions("Assert error")) << "no half-made figure walks in its place";
    EXPECT_EQ(timeline.spawns[0].size(), 3u) << "every entry takes its turn";
    EXPECT_EQ(game()->getEnemiesLeft(), 0);
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kWon);
}

INSTANTIATE_TEST_SUITE_P(, UnmadeEntryTest,
                         ::testing::Values(UnmadeEntryCase{"UnknownKind", 99, nullptr},
                                           UnmadeEntryCase{"NoFigure", 0,
                                                           [] { return static_cast<Armature*>(nullptr); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The HUD and the lose panel count waves from 1, the spawner from 0.
TEST_F(RoundEnemyTest, TheHudAndTheLosePanelShowTheWaveUnderWayOfAllWaves)
{
    setWaves({5, 5, 5});
    start();
    auto shown = [this](const char* name) {
        auto* number = find<TD_ImgNum>(name);
        return number ? number->getValue() : -1;
    };
    EXPECT_EQ(shown("roundCurrent"), 1);
    EXPECT_EQ(shown("roundTotal"), 3);
    run(10 + tolerance(10));
    ASSERT_EQ(game()->getCurrentRound(), 1);
    EXPECT_EQ(shown("roundCurrent"), 2);
    game()->setCarrotsLeft(0);
    advance();
    ASSERT_EQ(game()->getPlayState(), TD_GameMain::kLost);
    EXPECT_EQ(shown("loseRound"), 2);
    EXPECT_EQ(shown("loseRounds"), 3);
}

TEST_F(RoundEnemyTest, AOneWaveStageShowsTheTipOnlyAtTheStart)
{
    setWaves({5});
    // Nobody shoots: the stage must go on past the time the tip would come back. The first
    // enemy needs about 11 s to reach the carrots.
    shooting = false;
    start();
    run(10);
    expectTimes(timeline.tips, {0});
    expectTimes(timeline.spawns[0], {1, 2, 3, 4, 5});
    EXPECT_TRUE(timeline.waveStarts.empty());
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kPlaying);
    EXPECT_TRUE(spawner->isTipScheduled()) << "the delayed tip keeps firing without effect";
}

TEST_F(RoundEnemyTest, PausingFreezesBothTimersWhereTheyAre)
{
    setWaves({5, 5});
    start();
    run(0.5f);
    game()->stopUpdate();
    run(15);
    EXPECT_TRUE(timeline.spawns[0].empty());
    EXPECT_TRUE(timeline.waveStarts.empty());
    game()->startUpdate();
    run(11);
    expectTimes(timeline.spawns[0], {16, 17, 18, 19, 20});
    expectTimes(timeline.waveStarts, {25});
}

TEST_F(RoundEnemyTest, StartingARunningSpawnerChangesNothing)
{
    setWaves({5, 5});
    start();
    run(0.5f);
    engine::Node* shown = tip();
    ASSERT_NE(shown, nullptr);
    spawner->startUpdate();
    run(0.4f);
    EXPECT_EQ(tip(), shown) << "the tip stays where it was";
    EXPECT_FLOAT_EQ(shown->getScaleX(), 1);
    run(5);
    expectTimes(timeline.spawns[0], {1, 2, 3, 4, 5});
}

TEST_F(RoundEnemyTest, StoppingCancelsBothTimersAndTheDelayedTip)
{
    setWaves({5, 5});
    start();
    run(1.5f);
    ASSERT_EQ(timeline.spawns[0].size(), 1u);
    ASSERT_TRUE(spawner->isTipScheduled());
    spawner->stopUpdate();
    EXPECT_FALSE(spawner->isRunning());
    EXPECT_FALSE(spawner->isTipScheduled());
    run(20);
    EXPECT_EQ(timeline.spawns[0].size(), 1u);
    EXPECT_TRUE(timeline.waveStarts.empty());
    EXPECT_EQ(timeline.tips.size(), 1u);
}


// Two enemies a wave: the wave's last enemy comes 2 s after its start, the tip half-way between
// then and the next wave, 7 s after it.
class CallEarlyTest : public RoundEnemyTest {
protected:
    int gold() const { return game()->getGold(); }
    // The tip of the second wave is up and grown.
    void untilTheTipIsBack()
    {
        setWaves({2, 2, 2});
        start();
        run(7.5f);
        ASSERT_EQ(timeline.tips.size(), 2u);
        ASSERT_EQ(game()->getCurrentRound(), 0);
    }
};

TEST_F(CallEarlyTest, TappingTheTipStartsTheNextWaveAndPaysTwoGoldForEachWholeSecondSaved)
{
    untilTheTipIsBack();
    const int before = gold();
    tap(tip(), 0);
    EXPECT_EQ(game()->getCurrentRound(), 1) << "the wave starts at once";
    EXPECT_EQ(game()->getNextEnemy(), 0);
    // The wave clock had 2.5 s to run: two whole seconds.
    EXPECT_EQ(gold(), before + 2 * TD_RoundEnemy::kGoldPerSecondSaved);
    auto* popUp = find<TD_ImgNum>("goldPopUpNumber");
    ASSERT_NE(popUp, nullptr) << "the gold pop-up of a kill";
    EXPECT_EQ(popUp->getValue(), 4);
    EXPECT_FALSE(spawner->canCallNextWave()) << "its enemies are still to come";

    run(1.5f);
    EXPECT_GE(game()->getNextEnemy(), 1) << "its first enemy within a spawn tick";
    // The called wave keeps its whole interval: the next one comes 10 s after the call.
    run(8);
    EXPECT_EQ(game()->getCurrentRound(), 1);
    run(0.5f + tolerance(10));
    EXPECT_EQ(game()->getCurrentRound(), 2);
    run(10);
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kWon) << "every wave called is still counted";
}

// The obstacles' menu takes taps before the field; the tip standing over an obstacle must still
// be the one tapped.
TEST_F(CallEarlyTest, TheTipOverAnObstacleIsTappedRatherThanTheObstacle)
{
    untilTheTipIsBack();
    TD_GameMap* map = game()->getGameMap();
    // The large gift box of the fixture covers columns 1 and 2 of rows 3 and 4.
    tip()->setPosition(game()->convertToNodeSpace(map->convertToWorldSpace(map->getTileCenter(4, 2))));
    ASSERT_NE(map->getTileAttribute(4, 2), TD_GameMap::kFreeTile);
    tap(tip(), 0);
    EXPECT_EQ(game()->getCurrentRound(), 1);
    EXPECT_EQ(map->getSelectedObj(), nullptr) << "the obstacle under the tip stays unselected";
}

// A turret built through the panel and sold again, then the tip standing over that free build
// tile: the tap calls the wave and opens no panel under it.
TEST_F(CallEarlyTest, TheTipOverAFreeBuildTileIsTappedRatherThanTheTile)
{
    setWaves({2, 2, 2});
    start();
    run(2.5f);
    TD_GameMap* map = game()->getGameMap();
    TD_BuildMenu* panel = game()->getBuildMenu();
    int row = -1, col = -1;
    for (int r = 0; r < 8 && row < 0; ++r) {
        for (int c = 0; c < 12 && row < 0; ++c) {
            if (map->getTileAttribute(r, c) == TD_GameMap::kFreeTile) row = r, col = c;
        }
    }
    ASSERT_GE(row, 0) << "the fixture has a free build tile";
    const engine::Vec2 tile = map->convertToWorldSpace(map->getTileCenter(row, col));
    game()->earnGold(500);
    tap(tile);
    ASSERT_TRUE(panel->isBuildingPanelShown());
    tap(findNode(game(), "turretIcon101"));
    ASSERT_NE(game()->getTurret(row, col), nullptr);
    ASSERT_FALSE(panel->isBuildingPanelShown());
    game()->buildTurret(TD_GameMain::kSellCommand, row, col, true);
    ASSERT_EQ(map->getTileAttribute(row, col), TD_GameMap::kFreeTile);

    run(5);
    ASSERT_EQ(timeline.tips.size(), 2u);
    tip()->setPosition(game()->convertToNodeSpace(tile));
    tap(tip(), 0);
    EXPECT_EQ(game()->getCurrentRound(), 1);
    EXPECT_FALSE(panel->isBuildingPanelShown()) << "the tile under the tip stays closed";
    EXPECT_EQ(panel->getSelectMarker(), nullptr);

    // A quick second tap lands while the tip shrinks away: still the tip's.
    run(0.1f);
    ASSERT_NE(tip(), nullptr);
    tap(tile, 0);
    EXPECT_FALSE(panel->isBuildingPanelShown()) << "a double tap on the tip opens nothing under it";
    EXPECT_EQ(game()->getCurrentRound(), 1) << "nor calls a second wave";
}

// Where no wave can be called, a tap on the tip (or where it stood) changes neither the wave nor
// the gold.
struct NoCallCase {
    const char* name;
    std::vector<int> waves;
    float seconds;
    std::function<void(CallEarlyTest&)> before;
};

void PrintTo(const NoCallCase& noCall, std::ostream* out)
{
    *out << noCall.name;
}

class NoCallTest : public CallEarlyTest, public ::testing::WithParamInterface<NoCallCase> {};

TEST_P(NoCallTest, LeavesTheWaveAndTheGoldAlone)
{
    const NoCallCase& noCall = GetParam();
    setWaves(noCall.waves);
    start();
    run(noCall.seconds);
    const engine::Vec2 where = tip() ? onScreen(tip()) : onScreen(game()->getRoundEnemy());
    if (noCall.before) noCall.before(*this);
    const int round = game()->getCurrentRound();
    const int before = gold();
    tap(where, 0);
    EXPECT_FALSE(game()->callNextWave());
    EXPECT_EQ(game()->getCurrentRound(), round);
    EXPECT_EQ(gold(), before);
    EXPECT_EQ(find<engine::Node>("goldPopUp"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    , NoCallTest,
    ::testing::Values(NoCallCase{"BeforeTheWaveHasSentItsEnemies", {2, 2, 2}, 0.5f, nullptr},
                      NoCallCase{"InTheLastWave", {2, 2}, 12.5f, nullptr},
                      NoCallCase{"WhilePaused", {2, 2, 2}, 7.5f,
                                 [](CallEarlyTest&) { getGameMain()->getGameMenu()->pauseEvent(nullptr); }},
                      NoCallCase{"UnderTheGameMenu", {2, 2, 2}, 7.5f,
                                 [](CallEarlyTest&) { getGameMain()->getGameMenu()->showGameMenu(); }},
                      NoCallCase{"AfterTheWaves", {2}, 12, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glacis::test
