// Every loader against a missing and a malformed file: an empty table and one line naming it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/TD_EnemyXml.h"
#include "data/TD_MapXml.h"
#include "data/TD_ObjInfo.h"
#include "data/TD_ObjXml.h"
#include "data/TD_OptionXml.h"
#include "data/TD_TurretXml.h"
#include "engine/base/RefPtr.h"

namespace {

using glacis::test::LogCapture;
using glacis::test::ResourceRoot;
using glacis::test::TempFolder;

// The path does three jobs: it names the case in the trace, it is where the malformed copy is
// written, and it is the text the log line has to contain. It is therefore relative to the
// resource root.
struct Loader {
    const char* file;
    // Loads from the current resource root; true when the result is empty.
    std::function<bool()> loadsNothing;
};

// Nothing is read while this list is built. Each lambda loads when it is called, from the resource
// root set at that moment, and into a table of its own, so no case sees what another one loaded.
std::vector<Loader> loaders()
{
    return {
        {"db/paota.xml",
         [] {
             engine::RefPtr<TD_TurretXml> table = TD_TurretXml::create();
             table->loadXml();
             // The malformed file holds a complete cell with 101 before it breaks off, so a row
             // kept from the readable part would show up here. Asking for 0 catches a row filed
             // without an id.
             return !table->getTurretData(101) && !table->getTurretData(0);
         }},
        {"db/diren.xml",
         [] {
             engine::RefPtr<TD_EnemyXml> table = TD_EnemyXml::create();
             table->loadXml();
             return !table->getEnemyData(1) && !table->getEnemyData(0);
         }},
        {"db/guanqia.xml",
         [] {
             engine::RefPtr<TD_MapXml> table = TD_MapXml::create();
             table->loadXml();
             return !table->getMapData("1_1") && table->getEnemySum("1_1") == 0;
         }},
        {"db/map1_enemy.xml",
         [] {
             engine::RefPtr<TD_MapXml> table = TD_MapXml::create();
             MapXml stage;
             // Set beforehand to see the fallback: without a wave file the stage gets no rounds,
             // and this 3 has to come back as roundsPlayed.
             stage.waveCount = 3;
             table->loadEnemyXml(1, &stage);
             return stage.rounds.empty() && stage.roundsPlayed == 3;
         }},
        {"db/map1_sprite.xml",
         [] {
             std::vector<MapObj*> objs;
             TD_ObjXml().loadXml(1, objs);
             return objs.empty();
         }},
        {"db/chapter.xml",
         [] {
             engine::RefPtr<TD_OptionXml> table = TD_OptionXml::create();
             table->loadChapterFile();
             return table->getChapterCount() == 0 && table->getStageCount(1) == 0;
         }},
        {"iphonehd/map/obj.plist",
         [] {
             engine::RefPtr<TD_ObjInfo> table = TD_ObjInfo::create();
             table->loadObjInfo();
             return !table->getObjInfo(7);
         }},
    };
}

void expectEmptyWithOneLineNaming(const Loader& loader)
{
    SCOPED_TRACE(loader.file);
    // Has to exist before the load, or the line it is meant to catch would be missed.
    LogCapture log;
    EXPECT_TRUE(loader.loadsNothing());
    // Guards the access to lines[0]. It leaves only this helper, so the callers go on with the
    // next loader.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(loader.file), std::string::npos) << log.lines[0];
}

TEST(BrokenTables, AMissingFileGivesAnEmptyTable)
{
    TempFolder folder;
    ResourceRoot root(folder.path());
    for (const Loader& loader : loaders()) expectEmptyWithOneLineNaming(loader);
}

TEST(BrokenTables, AMalformedFileGivesAnEmptyTable)
{
    TempFolder folder;
    // The first cell is whole and the second is cut off with its row and table still open, so each
    // loader meets readable data before the error and must still end up empty.
    for (const Loader& loader : loaders()) folder.write(loader.file, "<table><row><v>101</v><v>cut off");
    ResourceRoot root(folder.path());
    for (const Loader& loader : loaders()) expectEmptyWithOneLineNaming(loader);
}

TEST(BrokenTables, AMissingOptionFileLeavesTheTimingAtZero)
{
    TempFolder folder;
    // The count says 2 while only one chapter is listed, so the expected chapter count of 2 can
    // come only from the attribute.
    folder.write("db/chapter.xml", "<c><chapterCount count='2'/><chapter stageCount='3'/></c>");
    ResourceRoot root(folder.path());
    LogCapture log;
    engine::RefPtr<TD_OptionXml> options = TD_OptionXml::create();
    options->loadOptionFile();
    EXPECT_EQ(options->getRoundInterval(), 0);
    EXPECT_EQ(options->getEnemyInterval(), 0);
    EXPECT_EQ(options->getEnemySpeed(), 0);
    EXPECT_EQ(options->getTurretSpeed(), 0);
    // The chapter file is still read.
    EXPECT_EQ(options->getChapterCount(), 2);
    EXPECT_EQ(options->getStageCount(1), 3);
    EXPECT_EQ(log.count("db/option.xml"), 1);
    // Together with the count above this proves that the single line is about the option file and
    // that the chapter file caused none.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(BrokenTables, LivesAndLifeFactorsAreHeldWithinTheirRangeAsTheyAreRead)
{
    TempFolder folder;
    // The first life, 3000000000, is beyond the largest 32-bit int, 2147483647, and must become
    // kMaxLife. The second, -5, must become 0.
    folder.write("db/diren.xml",
                 "<t><r><v>1</v><v>Huge</v><v>3000000000</v><v>1</v><v>5</v><v>a;b;c</v></r>"
                 "<r><v>2</v><v>Negative</v><v>-5</v><v>1</v><v>5</v><v>a;b;c</v></r></t>");
    // 1e39 is beyond the range of a float, about 3.4e38, and 250 is an ordinary number above the
    // limit; both must end at kMaxLifeFactor. -2 becomes 0, and 1.5 lies within the range and is
    // kept.
    folder.write("db/map1_enemy.xml",
                 "<w><enemyID eID='1' eHP='1e39'/><enemyID eID='1' eHP='-2'/>"
                 "<enemyID eID='1' eHP='250'/><enemyID eID='1' eHP='1.5'/></w>");
    ResourceRoot root(folder.path());
    engine::RefPtr<TD_EnemyXml> enemies = TD_EnemyXml::create();
    enemies->loadXml();
    ASSERT_NE(enemies->getEnemyData(1), nullptr);
    ASSERT_NE(enemies->getEnemyData(2), nullptr);
    EXPECT_EQ(enemies->getEnemyData(1)->life, EnemyData::kMaxLife);
    EXPECT_EQ(enemies->getEnemyData(2)->life, 0);

    engine::RefPtr<TD_MapXml> table = TD_MapXml::create();
    MapXml stage;
    table->loadEnemyXml(1, &stage);
    ASSERT_EQ(stage.rounds.size(), 4u);
    const float expected[] = {RoundData::kMaxLifeFactor, 0, RoundData::kMaxLifeFactor, 1.5f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(stage.rounds[i]->lifeFactor, expected[i]) << "wave " << i + 1;
}

}  // namespace
