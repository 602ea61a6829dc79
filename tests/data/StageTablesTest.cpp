/*
 * Loads the stage, wave, option and chapter tables from the fixture folder and compares them with
 * values worked out by hand. The StageTables fixture loads the stage table anew for each test,
 * under a visible height of 640, and that one load also brings in the wave script of each stage's
 * map. Its tests then only query the result. The option test stands apart with a root and log of
 * its own, because the fixture's log already holds a line about a missing wave script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/TD_MapXml.h"
#include "data/TD_OptionXml.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"

namespace {

using engine::Vec2;
using glacis::test::LogCapture;
using glacis::test::readerLine;
using glacis::test::ResourceRoot;

// The stage table converts carrots with the visible height of the moment it loads.
class VisibleHeight {
public:
    explicit VisibleHeight(float height)
    {
        engine::Director::instance().setDesignResolution({800, height}, engine::ResolutionPolicy::ExactFit);
    }
    // Goes back to a fixed 800 x 480 and not to the size found before, so two of these must not be
    // nested.
    ~VisibleHeight()
    {
        engine::Director::instance().setDesignResolution({800, 480}, engine::ResolutionPolicy::ExactFit);
    }
};

// The member order matters. The root comes first, so it is in place before the table exists, and
// it is destroyed last, after the table reference is given up; its destructor then drains the pool
// and restores the folders.
class StageTables : public ::testing::Test {
protected:
    StageTables() : root(glacis::test::fixtureFolder("tables"))
    {
        // Lives only until the constructor ends. The tests run at 480 again, yet the carrots keep
        // the values computed with 640, as the conversion happens during the load.
        VisibleHeight height(640);
        stages->loadXml();
    }

    ResourceRoot root;
    // Declared ahead of the load in the constructor body, so the lines logged while loading are
    // captured too.
    LogCapture log;
    engine::RefPtr<TD_MapXml> stages = TD_MapXml::create();
};

// Only path type 1 brings the extra value. The table is a flat stream of cells, so taking one too
// many or too few would shift all later records; the correct 1_4 after two stages with a path
// shows that the reader stays in step.
TEST_F(StageTables, RecordsReadTwelveValuesOrThirteenWithAFixedPath)
{
    struct Case {
        const char* key;
        int pathType;
        std::vector<Vec2> pathPoints;
        Vec2 spawn, goal;
        int mapNumber, gold;
        bool flag;
        int number;
        std::vector<int> turretKinds;
        int waveCount, newTurret;
    };
    const std::vector<Case> cases = {
        {"1_1", 0, {}, {0, 1}, {9, 5}, 1, 450, true, 7, {101, 104, 105}, 2, 101},
        {"1_2", 1, {{2, 5}, {3, 5}, {3, 6}}, {2, 5}, {3, 6}, 1, 500, false, 0, {101, 104, 105, 0}, 1, 501},
        // An unpaired path piece is dropped; missing coordinates read as 0.
        {"1_3", 1, {{2, 5}}, {7, 0}, {0, 0}, 2, 600, false, 0, {101}, 2, 0},
        // Types other than 1 have no path cell.
        {"1_4", 2, {}, {4, 4}, {8, 8}, 99, 0, false, 0, {101}, 2000000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const MapXml* stage = stages->getMapData(c.key);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->key, c.key);
        EXPECT_EQ(stage->pathType, c.pathType);
        EXPECT_EQ(stage->pathPoints, c.pathPoints);
        EXPECT_EQ(stage->spawn, c.spawn);
        EXPECT_EQ(stage->goal, c.goal);
        EXPECT_EQ(stage->mapNumber, c.mapNumber);
        EXPECT_EQ(stage->gold, c.gold);
        EXPECT_EQ(stage->flag, c.flag);
        EXPECT_EQ(stage->number, c.number);
        EXPECT_EQ(stage->turretKinds, c.turretKinds);
        EXPECT_EQ(stage->waveCount, c.waveCount);
        // Copied from the wave count whatever the script holds: 1_4 has no waves loaded and still
        // gets 2,000,000,000.
        EXPECT_EQ(stage->roundsPlayed, c.waveCount);
        EXPECT_EQ(stage->newTurret, c.newTurret);
    }
}

TEST_F(StageTables, CarrotsAreMeasuredFromTheTopLeftOfTheVisibleArea)
{
    const MapXml* first = stages->getMapData("1_1");
    const MapXml* second = stages->getMapData("1_2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // 17 is added to x, and y is taken from 662, the visible height of 640 plus 22. The first
    // carrot thus stands for a written 100,200: 100 + 17 = 117 and 662 - 200 = 462. A missing
    // pair, read as 0,0, lands at 17,662.
    EXPECT_EQ(first->carrots, (std::array<Vec2, 4>{Vec2{117, 462}, {317, 462}, {417, 362}, {517, 362}}));
    // Missing pieces read as 0.
    EXPECT_EQ(second->carrots, (std::array<Vec2, 4>{Vec2{18, 660}, {20, 658}, {17, 662}, {17, 662}}));
}

TEST_F(StageTables, WavesComeFromTheScriptOfTheStagesMapNumber)
{
    const MapXml* stage = stages->getMapData("1_1");
    ASSERT_NE(stage, nullptr);
    // Asserted because the lines below index both rounds.
    ASSERT_EQ(stage->rounds.size(), 2u);
    EXPECT_EQ(stage->rounds[0]->enemies, (std::vector<int>{1, 1, 2}));
    EXPECT_FLOAT_EQ(stage->rounds[0]->lifeFactor, 1.5f);
    EXPECT_EQ(stage->rounds[1]->enemies, (std::vector<int>{3}));
    EXPECT_FLOAT_EQ(stage->rounds[1]->lifeFactor, 2);

    // A trailing comma adds an enemy of kind 0, as does a missing "eID"; a missing "eHP" is 0.
    const MapXml* third = stages->getMapData("1_3");
    ASSERT_NE(third, nullptr);
    ASSERT_EQ(third->rounds.size(), 2u);
    EXPECT_EQ(third->rounds[0]->enemies, (std::vector<int>{1, 2, 0}));
    EXPECT_FLOAT_EQ(third->rounds[0]->lifeFactor, 0.333f);
    EXPECT_EQ(third->rounds[1]->enemies, (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(third->rounds[1]->lifeFactor, 0);

    // Map 99 has no script: no waves, and one line naming the file.
    const MapXml* fourth = stages->getMapData("1_4");
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->rounds.empty());
    // Compares the whole log, so this also shows that the stages before 1_4 loaded without a
    // message.
    EXPECT_EQ(log.lines, std::vector<std::string>{readerLine("open", 19, "#fullpathdb/map99_enemy.xml#")});
}

// A sum runs from the given wave, counted from 0, up to the waves played or the waves loaded,
// whichever is fewer. Stage 1_1 has waves of 3 and 1 enemies: from wave 1 that leaves 1, from wave
// 2 nothing, and a start of -1 counts all 4. Without the limit to loaded waves, 1_4 would run
// through two billion rounds that do not exist.
TEST_F(StageTables, EnemyCountsCoverTheWavesPlayedThatTheScriptHas)
{
    struct Case {
        const char* key;
        int from;
        int sumFrom;
        int sum;
    };
    const std::vector<Case> cases = {
        {"1_1", 1, 1, 4},
        {"1_1", 2, 0, 4},
        {"1_1", -1, 4, 4},
        // One wave played of the two loaded.
        {"1_2", 1, 0, 3},
        {"1_3", 1, 1, 4},
        // A huge wave count over a missing script.
        {"1_4", 0, 0, 0},
        {"9_9", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.from));
        EXPECT_EQ(stages->getEnemySumWithRound(c.key, c.from), c.sumFrom);
        // The full sum takes no start, so it repeats for the rows that share a key. In 1_3 enemies
        // of kind 0 count like the others: 3 + 1 = 4.
        EXPECT_EQ(stages->getEnemySum(c.key), c.sum);
    }
    struct RoundCase {
        const char* key;
        int round;
        int count;
    };
    // A single wave is looked up among the loaded ones without regard to the waves played: wave 1
    // of 1_2 has 1 enemy here, although the sums above leave it out. An index outside the loaded
    // waves gives 0.
    for (RoundCase c : std::vector<RoundCase>{
             {"1_1", 0, 3}, {"1_1", 1, 1}, {"1_1", 2, 0}, {"1_1", -1, 0}, {"1_2", 1, 1}, {"9_9", 0, 0}}) {
        SCOPED_TRACE(std::string(c.key) + " wave " + std::to_string(c.round));
        EXPECT_EQ(stages->getRoundEnemyCount(c.key, c.round), c.count);
    }
}

TEST_F(StageTables, UnknownKeysFindNothingAndAddNothing)
{
    // Asked twice on purpose: a lookup that added an entry for an unknown key would show it on the
    // second call.
    EXPECT_EQ(stages->getMapData("9_9"), nullptr);
    EXPECT_EQ(stages->getMapData("9_9"), nullptr);
    EXPECT_EQ(stages->getMapData(nullptr), nullptr);
    // The first empty key ended the table after 1_4.
    EXPECT_EQ(stages->getMapData(""), nullptr);
}

TEST(OptionTables, LastInfoCountsAndChapterCountsComeFromChapterSiblings)
{
    ResourceRoot root(glacis::test::fixtureFolder("tables"));
    LogCapture log;
    engine::RefPtr<TD_OptionXml> options = TD_OptionXml::create();
    // One call reads both the option file and the chapter file, so the chapter counts below need
    // no further load.
    options->loadOptionFile();

    EXPECT_FLOAT_EQ(options->getRoundInterval(), 15.5f);
    EXPECT_FLOAT_EQ(options->getEnemyInterval(), 0.8f);
    EXPECT_FLOAT_EQ(options->getEnemySpeed(), 1);
    EXPECT_FLOAT_EQ(options->getTurretSpeed(), 0);
    EXPECT_EQ(options->getChapterCount(), 4);
    struct Case {
        int chapter;
        int stages;
    };
    // Chapter 4 asks for 500 stages and gets the cap.
    for (Case c : std::vector<Case>{{0, 0}, {1, 12}, {2, 9}, {3, 0}, {4, TD_OptionXml::kMaxCount}, {5, 0}, {-1, 0}}) {
        SCOPED_TRACE(c.chapter);
        // Chapters count from 1; 0, -1 and the 5 beyond the last one give 0 stages instead of
        // reading outside the list.
        EXPECT_EQ(options->getStageCount(c.chapter), c.stages);
    }
    // Spells out the cap as 99, so this text has to follow a change of kMaxCount. Being the only
    // line, it also shows that the other chapters were taken as written.
    EXPECT_EQ(log.lines, std::vector<std::string>{"db/chapter.xml: stage count 500 is out of range, using 99\n"});
}

}  // namespace
