// Every stage of the stage table against its map, wave script and obstacle table.
#include "ContentFixture.h"
#include "content/StageSetChecks.h"

namespace content {
namespace {

// Runs the per-stage checks over the loaded tables. Rules that concern one stage go through
// expectEveryStage; rules that compare stages with each other get the whole list.
class Stages : public ContentFixture {
protected:
    // A failure here keeps the test body from running. Without it an empty stage table would let
    // every loop over the stages pass with nothing checked.
    void SetUp() override { ASSERT_EQ(tables->stages.size(), 45u) << "the stage table did not load"; }

    // Calls the check with each stage and expects it to return no problems. The assertion inside
    // leaves only this helper, so the calling test carries on after it.
    template <class Check>
    void expectEveryStage(Check check)
    {
        for (const auto& s : tables->stages) {
            SCOPED_TRACE("stage " + s.stage.key);
            // The checks dereference the map, so an unreadable one has to stop the loop first; the
            // stages after it are then not checked.
            ASSERT_TRUE(s.map) << s.mapFile << " cannot be read";
            expectNone(check(s));
        }
    }
};

// Loops by itself with plain expectations, so one run reports all missing files, where
// expectEveryStage would stop at the first unreadable map.
TEST_F(Stages, EveryMapAndScriptExistsAndEveryMapNumberIsUsedOnce)
{
    for (const auto& s : tables->stages) {
        SCOPED_TRACE("stage " + s.stage.key);
        EXPECT_TRUE(s.map);
        EXPECT_TRUE(tables->readable(s.waveFile));
        EXPECT_TRUE(tables->readable(s.obstacleFile));
    }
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
    // The lambda captures nothing and can still read tables because that is a static member; a
    // local variable used here would need a capture.
    expectEveryStage([](const LoadedStage& s) { return checkObstacles(s.obstacles, *s.map, tables->turrets); });
}

TEST_F(Stages, EveryWaveFitsItsRoundInterval)
{
    // The lambda dereferences the options for each stage, so their absence must end the test
    // before the loop.
    ASSERT_TRUE(tables->options);
    expectEveryStage([](const LoadedStage& s) {
        return checkWaves(s.waves, s.waveFile, s.stage, tables->enemies, *tables->options);
    });
}

TEST_F(Stages, FourCarrotsLieByTheGoalEachInPlainSight)
{
    // A size of 0 stands for a picture that was not loaded; measuring with it would give results
    // that mean nothing.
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
    // Runs even when the loop above stopped early, and compares the stages with one another.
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

}  // namespace
}  // namespace content
