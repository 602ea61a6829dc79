// The turret, enemy, option, chapter and about tables: complete, well-formed and usable by the
// game's rules.
#include "ContentFixture.h"
#include "content/TableChecks.h"

namespace content {
namespace {

class Tables : public ContentFixture {};

TEST_F(Tables, TurretTableHoldsTheTenKindsAndTheShovelWithTextsAndThreeLevels)
{
    // Only an expectation, so a wrong row count still lets the check below report on the rows
    // themselves.
    EXPECT_EQ(tables->turrets.size(), 11u);
    expectNone(checkTurretTable(tables->turrets, tables->resource("db/paota.xml")));
}

TEST_F(Tables, TurretPricesFitTheirBoardsAndRefundLessThanWasPaid)
{
    expectNone(checkTurretPrices(tables->turrets));
}

TEST_F(Tables, TurretTimesAreWholeFramesAndEveryFirePeriodLastsATick)
{
    expectNone(checkTurretTimes(tables->turrets));
}

TEST_F(Tables, EnemyKindsOneToElevenHaveLifeSpeedGoldAndThreeHelpLines)
{
    // Counts the whole table, 13 entries, which is two more than the kinds one to eleven in the
    // test's name.
    EXPECT_EQ(tables->enemies.size(), 13u);
    expectNone(checkEnemyTable(tables->enemies, tables->resource("db/diren.xml")));
}

TEST_F(Tables, OptionTableGivesPositiveTimingAndSpeedUps)
{
    // The options are dereferenced in the next line, so a table that did not load has to end the
    // test here.
    ASSERT_TRUE(tables->options);
    expectNone(checkOptions(*tables->options));
}

TEST_F(Tables, ChapterTableNamesExactlyTheStagesOfTheStageTable)
{
    ASSERT_TRUE(tables->chapters);
    // Gets both tables, since a stage may be lacking on either side.
    expectNone(checkChapters(*tables->chapters, tables->stages, tables->resource("db/guanqia.xml")));
}

TEST_F(Tables, AboutTextHasItsFourLines)
{
    expectNone(checkAbout(tables->root));
}

}  // namespace
}  // namespace content
