// Every stage of the stage table against its map, wave script and obstacle table.
#include <algorithm>
#include <map>
#include <set>

#include "ContentFixture.h"

namespace content {
namespace {

class Stages : public ContentFixture {
protected:
    void SetUp() override { ASSERT_EQ(tables->stages.size(), 45u) << "the stage table did not load"; }

    template <class Check>
    void expectEveryStage(Check check)
    {
        for (const auto& s : tables->stages) {
            SCOPED_TRACE("stage " + s.stage.key);
            ASSERT_TRUE(s.map) << "map_" << s.stage.key << ".tmx " << s.mapError;
            for (const auto& problem : check(s)) ADD_FAILURE() << problem;
        }
    }
};

std::string joined(const std::vector<int>& v)
{
    std::string out;
    for (int x : v) out += std::to_string(x) + " ";
    return out;
}

TEST_F(Stages, EveryMapAndScriptExistsAndEveryMapNumberIsUsedOnce)
{
    std::set<int> numbers;
    for (const auto& s : tables->stages) {
        SCOPED_TRACE("stage " + s.stage.key);
        EXPECT_TRUE(s.map) << s.mapError;
        EXPECT_TRUE(numbers.insert(s.stage.mapNumber).second) << "map number " << s.stage.mapNumber;
        tinyxml2::XMLDocument waves, sprites;
        EXPECT_TRUE(parseFile(resource("db/map" + std::to_string(s.stage.mapNumber) + "_enemy.xml"), waves));
        EXPECT_TRUE(parseFile(resource("db/map" + std::to_string(s.stage.mapNumber) + "_sprite.xml"), sprites));
    }
}

TEST_F(Stages, GridFillsTheDesignScreenAtTheMapOffset)
{
    expectEveryStage([](const LoadedStage& s) {
        Problems p;
        const StageMap& m = *s.map;
        if (Screen::offsetX + m.columns * m.tileWidth < Screen::width ||
            Screen::offsetY + m.rows * m.tileHeight < Screen::height)
            p.push_back("the grid leaves part of the screen bare");
        for (const char* name : {"move", "sprite", "turret"})
            if (!m.layer(name)) p.push_back(std::string("no layer \"") + name + "\"");
        return p;
    });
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
    expectEveryStage([this](const LoadedStage& s) { return checkObstacles(s.obstacles, *s.map, tables->turrets); });
}

TEST_F(Stages, EveryWaveFitsItsRoundInterval)
{
    ASSERT_TRUE(tables->options);
    expectEveryStage([this](const LoadedStage& s) {
        return checkWaves(s.waves, s.stage, tables->enemies, *tables->options);
    });
}

TEST_F(Stages, FourCarrotsLieByTheGoalEachInPlainSight)
{
    ASSERT_GT(tables->pictures.carrot.width, 0) << "ui/diamond.png is missing";
    ASSERT_GT(tables->pictures.hudHeight, 0) << "ui/game_menu_bg.png is missing";
    expectEveryStage([this](const LoadedStage& s) { return checkCarrots(s.stage, *s.map, tables->pictures); });
}

TEST_F(Stages, RoadBuildTilesObstaclesAndTheWaveTipShowOnTheScreen)
{
    ASSERT_GT(tables->pictures.hudHeight, 0) << "ui/game_menu_bg.png is missing";
    ASSERT_FALSE(tables->pictures.obstacles.empty()) << "map/obj.plist is missing";
    expectEveryStage([this](const LoadedStage& s) {
        return checkScreenPlaces(s.stage, *s.map, s.obstacles, tables->pictures);
    });
}

TEST_F(Stages, ObstaclesAndDecorationsSuitTheirChaptersTheme)
{
    expectEveryStage([](const LoadedStage& s) { return checkThemes(s.obstacles, *s.map); });
    // A chapter keeps one landscape from its first stage to its last.
    std::map<int, std::string> chapterTheme;
    for (const auto& s : tables->stages) {
        if (!s.map) continue;
        const auto [it, first] = chapterTheme.emplace(s.stage.chapter, mapTheme(*s.map));
        EXPECT_TRUE(first || it->second == mapTheme(*s.map)) << "stage " << s.stage.key << " leaves its chapter's theme";
    }
}

TEST_F(Stages, OfferedTurretKindsExistAndTheFirstIsAffordable)
{
    expectEveryStage([this](const LoadedStage& s) {
        Problems p;
        const auto& kinds = s.stage.kinds;
        if (kinds.empty() || kinds.size() > 12) p.push_back("offers " + std::to_string(kinds.size()) + " kinds");
        if (std::set<int>(kinds.begin(), kinds.end()).size() != kinds.size()) p.push_back("offers a kind twice");
        int cheapest = 1 << 30;
        for (int k : kinds) {
            if (!tables->turrets.count(k) || k == 501)
                p.push_back("offers turret kind " + std::to_string(k) + ", which does not exist");
            else
                cheapest = std::min(cheapest, static_cast<int>(tables->turrets.at(k).at("cost", 1)));
        }
        if (s.stage.gold < cheapest) p.push_back("the starting gold buys no turret");
        return p;
    });
}

TEST_F(Stages, TurretKindsAreIntroducedOneByOneBeforeTheyAreOffered)
{
    // Stage table order is chapter, then stage: the order of play.
    std::set<int> introduced, offered;
    for (const auto& s : tables->stages) {
        SCOPED_TRACE("stage " + s.stage.key);
        const int fresh = s.stage.newTurret;
        const auto& kinds = s.stage.kinds;
        if (fresh != 0 && fresh != 501) {
            EXPECT_TRUE(std::count(kinds.begin(), kinds.end(), fresh)) << "announces " << fresh << " but does not offer it";
            EXPECT_FALSE(offered.count(fresh)) << "announces " << fresh << ", offered before";
        }
        if (fresh != 0) {
            EXPECT_TRUE(tables->turrets.count(fresh)) << "announces a kind without record: " << fresh;
            EXPECT_TRUE(introduced.insert(fresh).second) << "announces " << fresh << " a second time";
        }
        for (int k : kinds) {
            EXPECT_TRUE(introduced.count(k)) << "offers " << k << " before announcing it; offers " << joined(kinds);
            offered.insert(k);
        }
    }
    for (const auto& [id, t] : tables->turrets) EXPECT_TRUE(introduced.count(id)) << id << " is never announced";
}

}  // namespace
}  // namespace content
