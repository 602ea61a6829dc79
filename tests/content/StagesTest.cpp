// Every stage of the stage table against its map, wave script and obstacle table.
#include "ContentFixture.h"
#include "content/StageSetChecks.h"
#include "content/TileReach.h"

namespace content {
namespace {

class Stages : public ContentFixture {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test can loop over an
    // empty or partly loaded table and pass without having checked its stages.
    void SetUp() override { ASSERT_EQ(tables->stages.size(), 45u) << "the stage table did not load"; }

    // Runs one check over the stages and reports what it returns under the stage's key. The
    // callers' lambdas dereference s.map freely because the map is asserted before the check is
    // called. That assertion returns from this helper, so an unreadable map also ends the loop for
    // the stages behind it, while the calling test goes on after the call.
    template <class Check>
    void expectEveryStage(Check check)
    {
        for (const auto& s : tables->stages) {
            SCOPED_TRACE("stage " + s.stage.key);
            ASSERT_TRUE(s.map) << s.mapFile << " cannot be read";
            expectNone(check(s));
        }
    }
};

TEST_F(Stages, EveryMapAndScriptExistsAndEveryMapNumberIsUsedOnce)
{
    // Uses its own loop with EXPECT instead of expectEveryStage, so that one run names each
    // missing file of every stage and does not stop at the first.
    for (const auto& s : tables->stages) {
        SCOPED_TRACE("stage " + s.stage.key);
        EXPECT_TRUE(s.map);
        EXPECT_TRUE(tables->readable(s.waveFile));
        EXPECT_TRUE(tables->readable(s.obstacleFile));
    }
    // Takes the whole table, because a map number used twice shows only when stages are compared
    // with each other.
    expectNone(checkMapNumbers(tables->stages));
}

TEST_F(Stages, GridFillsTheDesignScreenAtTheMapOffset)
{
    expectEveryStage([](const LoadedStage& s) { return checkGrid(*s.map); });
}

TEST_F(Stages, EveryRoadLeadsOverWalkableCellsFromSpawnToGoal)
{
    expectEveryStage([](const LoadedStage& s) { return checkRoute(s.stage, *s.map); });
}

TEST_F(Stages, PicturesShowTheRoadAsPathAndBuildTilesAsPlots)
{
    expectEveryStage([](const LoadedStage& s) { return checkPicture(s.stage, *s.map); });
}

TEST_F(Stages, ObstaclesCoverBuildTilesOfTheTurretLayer)
{
    // The lambda captures nothing and still reads tables, which compiles only while tables has
    // static storage. As an ordinary fixture member it would need this to be captured.
    expectEveryStage([](const LoadedStage& s) { return checkObstacles(s.obstacles, *s.map, tables->turrets); });
}

TEST_F(Stages, EveryWaveFitsItsRoundInterval)
{
    // Must come before the loop, since the lambda dereferences the options for each stage.
    ASSERT_TRUE(tables->options);
    expectEveryStage([](const LoadedStage& s) {
        return checkWaves(s.waves, s.waveFile, s.stage, tables->enemies, *tables->options);
    });
}

TEST_F(Stages, FourCarrotsLieByTheGoalEachInPlainSight)
{
    // Asserted once up front, so a missing picture gives one message that names it and not a
    // failure for each stage.
    ASSERT_GT(tables->pictures.carrot.width, 0) << "ui/diamond.png is missing";
    ASSERT_GT(tables->pictures.hudHeight, 0) << "ui/game_menu_bg.png is missing";
    expectEveryStage([](const LoadedStage& s) { return checkCarrots(s.stage, *s.map, tables->pictures); });
}

TEST_F(Stages, RoadBuildTilesObstaclesAndTheWaveTipShowOnTheScreen)
{
    ASSERT_GT(tables->pictures.hudHeight, 0) << "ui/game_menu_bg.png is missing";
    ASSERT_FALSE(tables->pictures.obstacles.empty()) << "map/obj.plist is missing";
    expectEveryStage(
        [](const LoadedStage& s) { return checkScreenPlaces(s.stage, *s.map, s.obstacles, tables->pictures); });
}

TEST_F(Stages, ObstaclesAndDecorationsSuitTheirChaptersTheme)
{
    expectEveryStage([](const LoadedStage& s) { return checkThemes(s.obstacles, *s.map); });
    expectNone(checkChapterThemes(tables->stages));
}

TEST_F(Stages, OfferedTurretKindsExistAndTheFirstIsAffordable)
{
    expectEveryStage([](const LoadedStage& s) { return checkOffers(s.stage, tables->turrets); });
}

TEST_F(Stages, TurretKindsAreIntroducedOneByOneBeforeTheyAreOffered)
{
    expectNone(checkIntroductions(tables->stages, tables->turrets, tables->resource("db/paota.xml")));
}

// Where to build matters: on most stages the best free build tile reaches at least half as many
// road cells again as the median free tile does, at the longest level-1 range on offer (road cell
// centres within that range of the tile's centre), so that finding the good tiles pays.
TEST_F(Stages, OnMostStagesTheBestBuildTileReachesHalfAgainAsMuchRoadAsTheMedianOne)
{
    int spread = 0;
    std::string table;
    for (const auto& s : tables->stages) {
        ASSERT_TRUE(s.map) << s.mapFile << " cannot be read";
        const TileReach r = tileReach(s.stage, *s.map, tables->turrets);
        EXPECT_GT(r.median, 0) << "stage " << s.stage.key << ": half its free build tiles reach no road";
        // With a median of 4 a best of 6 counts and a best of 5 does not. A median of 0 would pass
        // with any best, but the expectation above already fails for it.
        const bool spreads = r.best >= 1.5 * r.median;
        spread += spreads ? 1 : 0;
        table += s.stage.key + ": best " + std::to_string(r.best) + ", median " + std::to_string(r.median) +
                 (spreads ? "" : " (too even)") + "\n";
    }
    // At least 30 of the 45 stages, two thirds, must spread. On failure the message lists each
    // stage with its figures and marks the even ones.
    EXPECT_GE(spread, 30) << table;
}

}  // namespace
}  // namespace content
