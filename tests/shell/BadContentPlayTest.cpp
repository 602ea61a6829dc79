// The game played headless through resource folders with broken files laid over the generated
// ones: from the title page through the stage selection into stage 1-1, a turret built through
// the building panel by taps and a few hundred frames of play. Nothing crashes or hangs, each
// broken file costs a log line naming it, and a stage that cannot run is refused with a message
// while the game goes on: stage 1-2 still plays afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/MapXml.h"
#include "data/TD_DataManage.h"
#include "frontend/FrontEndFixture.h"
#include "support/LogCapture.h"
#include "support/PlantedResources.h"

namespace {

using glacis::test::FrontEndFixture;
using glacis::test::LogCapture;
using glacis::test::PlantedResources;
using Plant = PlantedResources::Plant;

constexpr int kPlayFrames = 300;
// The countdown lasts about 4 s.
constexpr int kCountdownFrames = 5 * 60;

std::string many(const std::string& item, int count)
{
    std::string list = item;
    for (int i = 1; i < count; ++i) list += "," + item;
    return list;
}

std::string allLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines) out += line + (line.ends_with('\n') ? "" : "\n");
    return out;
}

class BadContentPlay : public FrontEndFixture {
protected:
    void play(const std::vector<Plant>& plants)
    {
        folder = std::make_unique<PlantedResources>(GLACIS_RESOURCES, plants);
        useResources(folder->root());
        TD_DataManage::saveTeachingFinshed(true);
        TD_DataManage::saveStageLevel(1, 1, 1);
        TD_DataManage::saveOpenStage(1, 2);
        ASSERT_NO_FATAL_FAILURE(start());
    }

    // Title page, chapter 1's stage page, the stage's button: whether a stage runs afterwards.
    bool enterByTaps(int stage)
    {
        if (!button("startButton")) {
            // Back on the stage page after a refused stage.
            if (!menu->isStageMode()) return false;
        } else {
            openChapters();
            openChapter(1);
            if (::testing::Test::HasFatalFailure()) return false;
        }
        tap(button(TD_DataManage::stageKey(1, stage)), kToStage);
        return inGame();
    }

    // After the countdown: a turret of the first kind on offer built on the first free build
    // tile by two taps, then a few hundred frames at double speed. Whether the turret stood.
    bool buildAndPlay()
    {
        TD_GameMain* game = getGameMain();
        for (int i = 0; i < kCountdownFrames && !game->isStarted(); ++i) advance();
        TD_GameMap* map = getGameMap();
        bool built = false;
        for (int row = 0; row < map->getRows() && !built; ++row)
            for (int col = 0; col < map->getCols() && !built; ++col) {
                if (map->getTileAttribute(row, col) != TD_GameMap::kFreeTile) continue;
                tap(map->convertToWorldSpace(map->getTileCenter(row, col)));
                const auto* record = game->getCurrentMapData();
                if (record && !record->turretKinds.empty())
                    if (engine::Node* icon = find("turretIcon" + std::to_string(record->turretKinds.front())))
                        tap(icon);
                built = game->getTurret(row, col) != nullptr;
                if (!built) tap(map->convertToWorldSpace(map->getTileCenter(row, col)));  // closes the panel
            }
        // At double speed the option table's speed-ups take part too.
        tap(find("speedUpButton"));
        advance(kPlayFrames);
        return built;
    }

    std::unique_ptr<PlantedResources> folder;
};

TEST_F(BadContentPlay, BrokenFilesCostALineEachAndTheStagePlays)
{
    const std::string waves = "iphonehd/db/map1_enemy.xml";
    const struct {
        const char* mistake;
        std::vector<Plant> plants;
        const char* logged;  // a log line names this
        bool buildable = true;
    } cases[] = {
        {"an empty weather effect", {PlantedResources::write("iphonehd/lizi/tq1.plist", "")}, "tq1.plist"},
        {"binary junk for the enemy table",
         {PlantedResources::write("iphonehd/db/diren.xml", std::string("\x89PNG\0\x01\xff", 7))},
         "diren.xml"},
        {"a truncated obstacle table",
         {PlantedResources::write("iphonehd/db/map1_sprite.xml",
                                  "<sprites>\n  <spriteData sID=\"1\" sResID=\"3\" sPos=\"3,")},
         "map1_sprite.xml"},
        {"words for numbers",
         {PlantedResources::replace("iphonehd/db/guanqia.xml", "<flag>0</flag>", "<flag>yes</flag>"),
          PlantedResources::replace(waves, "eHP=\"", "eHP=\"strong\" tuned=\"")},
         nullptr},
        // A negative price buys nothing rather than paying the player.
        {"negative prices",
         {PlantedResources::replace("iphonehd/db/paota.xml", "<cost>100,160,240</cost>",
                                    "<cost>-100,-160,-240</cost>")},
         nullptr,
         false},
        {"zero and negative intervals",
         {PlantedResources::replace("iphonehd/db/option.xml", "roundInterval=\"20\" enemyInterval=\"1\"",
                                    "roundInterval=\"-5\" enemyInterval=\"0\"")},
         nullptr},
        {"a turret speed of 0",
         {PlantedResources::replace("iphonehd/db/option.xml", "turretSpeed=\"2.0\"", "turretSpeed=\"0\""),
          PlantedResources::replace("iphonehd/db/paota.xml", "<interval>0.6,0.55,0.5</interval>",
                                    "<interval>0,0,0</interval>")},
         nullptr},
        {"enemies of life 0",
         {PlantedResources::replace("iphonehd/db/diren.xml", "<life>90</life>", "<life>0</life>")},
         nullptr},
        {"a wave of 10,000 enemies",
         {PlantedResources::replace(waves, "eID=\"1,1,1,1,1\"", "eID=\"" + many("1", 10000) + "\"")},
         nullptr},
        {"obstacles of absurd numbers",
         {PlantedResources::replace(
             "iphonehd/db/map1_sprite.xml", "sPos=\"3,5\" sVal=\"20\" sHP=\"120\" sSize=\"0\" sPosCnt=\"1\"",
             "sPos=\"3,5;-7,99999;2147483647,3\" sVal=\"-99999999\" sHP=\"-5\" sSize=\"7\" sPosCnt=\"100000\"")},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mistake);
        LogCapture log;
        ASSERT_NO_FATAL_FAILURE(play(c.plants));
        ASSERT_TRUE(enterByTaps(1)) << "the stage did not start\n" << allLines(log.lines);
        EXPECT_EQ(buildAndPlay(), c.buildable) << "turret built by taps or not\n" << allLines(log.lines);
        if (c.logged) {
            EXPECT_EQ(log.count(c.logged), 1) << allLines(log.lines);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(BadContentPlay, AStageThatCannotRunIsRefusedAndTheNextOnePlays)
{
    const std::string map = "iphonehd/map/map_1_1.tmx";
    const struct {
        const char* mistake;
        std::vector<Plant> plants;
        const char* logged;  // the refusal names this
    } cases[] = {
        {"a missing map", {PlantedResources::remove(map)}, "map_1_1.tmx"},
        {"a truncated map",
         {PlantedResources::write(map, "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orth")},
         "map_1_1.tmx"},
        {"a map of 10,000 x 10,000 tiles",
         {PlantedResources::replace(map, "width=\"12\" height=\"8\" tilewidth",
                                    "width=\"10000\" height=\"10000\" tilewidth")},
         "exceeds"},
        {"no walkable path",
         {PlantedResources::replace(map, "0,0,0,0,0,0,0,0,113,0,0,0,", "0,0,0,0,0,0,0,0,0,0,0,0,")},
         "no path"},
        {"a missing wave script", {PlantedResources::remove("iphonehd/db/map1_enemy.xml")}, "sends no enemy"},
        {"a wave count in words",
         {PlantedResources::replace("iphonehd/db/guanqia.xml", "<waves>6</waves>", "<waves>six</waves>")},
         "sends no enemy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mistake);
        LogCapture log;
        ASSERT_NO_FATAL_FAILURE(play(c.plants));
        EXPECT_FALSE(enterByTaps(1)) << "the broken stage ran";
        advance(kSettleFrames);
        EXPECT_FALSE(inGame());
        EXPECT_TRUE(log.mentions(c.logged)) << allLines(log.lines);
        EXPECT_EQ(log.count("This stage cannot be played"), 1) << allLines(log.lines);
        ASSERT_TRUE(enterByTaps(2)) << "stage 1-2 did not start after the refusal\n" << allLines(log.lines);
        EXPECT_TRUE(buildAndPlay());
        TearDown();
        SetUp();
    }
}

}  // namespace
