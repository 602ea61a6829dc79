// The build, upgrade and sell menu on the turret stage, driven by taps through the real touch
// dispatcher.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battlefield/ObjButton.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/TD_DataManage.h"
#include "data/TD_ImgNum.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_NativeEntries.h"
#include "turrets/TD_BuildMenu.h"
#include "turrets/TD_Turret.h"
#include "turrets/TurretStageFixture.h"

namespace {

using glacis::test::TurretStageFixture;

// Exercises building, upgrading, selling, the shovel and pausing on one entered stage, and checks
// that gold, turrets, tile state and menu nodes agree. The usual path is to put a turret on the
// field or leave the tile free, set the gold, tap the cell to open the tool menu or the building
// panel, then tap one of its buttons. The number of frames a tap settles for decides which moment
// is looked at, so it is part of the check. The shovel and pause fixtures build on the same setup.
constexpr int kBlast = 109;
constexpr int kBeam = 105;
constexpr int kBeamCost = 180;
// A free tile with room on every side.
constexpr int kMidRow = 3;
constexpr int kMidCol = 7;

// The menu's sounds played since the log was last cleared, by file name.
std::vector<std::string> soundsPlayed()
{
    std::vector<std::string> names;
    for (const std::string& path : engine::AudioEngine::instance().effectPlayLog()) {
        // Keeps the part after the last slash; without a slash find_last_of gives npos, and npos +
        // 1 wraps to 0, so the whole path stays.
        std::string name = path.substr(path.find_last_of('/') + 1);
        // rfind from position 0 can match only at the start, so turret_select.ogg and
        // turret_select_cancel.ogg both pass while other sounds are dropped.
        if (name.rfind("turret_select", 0) == 0) names.push_back(name);
    }
    // Clears the whole log, the skipped sounds too, so the next call reports only what was played
    // after this one.
    engine::AudioEngine::instance().clearEffectPlayLog();
    return names;
}

class BuildMenuTest : public TurretStageFixture {
protected:
    void SetUp() override
    {
        TurretStageFixture::SetUp();
        ASSERT_TRUE(enterStage());
        // Sounds from entering the stage are dropped, so that the first soundsPlayed() of a test
        // starts from the taps.
        engine::AudioEngine::instance().clearEffectPlayLog();
    }

    void tapCell(int row, int col, int settle = kSettleFrames) { tap(cellOnScreen(row, col), settle); }
    engine::Node* icon(int kind) const { return find("turretIcon" + std::to_string(kind)); }
    // Null when the icon has no grey overlay, which is how the tests tell an affordable kind from
    // one that is too dear.
    engine::Node* cover(int kind) const { return find("iconCover" + std::to_string(kind)); }
    static int gold() { return game()->getGold(); }
};

TEST_F(BuildMenuTest, AFreeTileOpensThePanelASecondTapClosesItAThirdOpensItAgain)
{
    tapCell(kMidRow, kMidCol);
    EXPECT_TRUE(buildMenu()->isBuildingPanelShown());
    EXPECT_NE(buildMenu()->getSelectMarker(), nullptr);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"turret_select.ogg"});

    tapCell(kMidRow, kMidCol);
    EXPECT_FALSE(buildMenu()->isBuildingPanelShown());
    EXPECT_EQ(buildMenu()->getSelectMarker(), nullptr);
    EXPECT_EQ(find("selectMarker"), nullptr) << "the marker leaves the map";
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"turret_select_cancel.ogg"});
    EXPECT_FALSE(buildMenu()->isIconRefresh()) << "a closed panel stops following the gold";

    tapCell(kMidRow, kMidCol);
    EXPECT_TRUE(buildMenu()->isBuildingPanelShown());
    ASSERT_NE(find("selectMarker"), nullptr) << "a removed marker is made afresh";
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"turret_select.ogg"});
}

TEST_F(BuildMenuTest, ThePanelStandsUnderItsTileWithTheIconsInOneRow)
{
    tapCell(kMidRow, kMidCol);
    engine::Vec2 tile = cellOnScreen(kMidRow, kMidCol);
    std::vector<engine::Vec2> places;
    for (int kind : {101, 103, 105, 109}) {
        ASSERT_NE(icon(kind), nullptr) << kind;
        places.push_back(onScreen(icon(kind)));
    }
    for (std::size_t i = 1; i < places.size(); ++i) {
        EXPECT_FLOAT_EQ(places[i].y, places[0].y);
        EXPECT_GT(places[i].x, places[i - 1].x) << "in the stage's order, left to right";
    }
    EXPECT_LT(places[0].y, tile.y) << "below the tile";
    EXPECT_LT(places.front().x, tile.x);
    EXPECT_GT(places.back().x, tile.x);
}

TEST_F(BuildMenuTest, ExactCostIsNotGreyedAndBuildingLeavesNoGold)
{
    // 179 gold is one short of the beam's 180 and the overlay must be there; at exactly 180 it
    // must be gone, and paying leaves 0.
    setGold(kBeamCost - 1);
    tapCell(kMidRow, kMidCol);
    EXPECT_NE(cover(kBeam), nullptr) << "one gold short";
    EXPECT_EQ(cover(101), nullptr);

    setGold(kBeamCost);
    advance();
    EXPECT_EQ(cover(kBeam), nullptr) << "the overlay follows the gold every step";
    EXPECT_EQ(cover(kBlast), nullptr) << "the blast costs 180 as well";
    tap(icon(kBeam));
    TD_Turret* built = game()->getTurret(kMidRow, kMidCol);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->getKindId(), kBeam);
    EXPECT_EQ(gold(), 0);
    EXPECT_FALSE(buildMenu()->isBuildingPanelShown());
    EXPECT_EQ(map()->getTileAttribute(kMidRow, kMidCol), TD_GameMap::kBuiltTile);
}

TEST_F(BuildMenuTest, AKindThatMakesNoTurretCostsNothing)
{
    setGold(500);
    // The call skips the panel, and no turret comes of kind 102 here, so the 500 gold shows that
    // payment depends on a turret being made.
    game()->buildTurret(102, kMidRow, kMidCol, true);
    EXPECT_EQ(game()->getTurret(kMidRow, kMidCol), nullptr);
    EXPECT_EQ(gold(), 500);
}

// Where the upgrade and sell buttons go for a blast turret (range 110) on cells at the edges.
// Row 1 is at the top: its circle crosses the top edge, and the bar's buttons cover row 0.
struct EdgeCase {
    const char* name;
    int row;
    int col;
    engine::Vec2 upgrade;  // direction from the tile's centre
    engine::Vec2 sell;
};

const engine::Vec2 kAbove{0, 1}, kBelow{0, -1}, kRight{1, 0}, kLeft{-1, 0};

TEST_F(BuildMenuTest, ToolButtonsMoveAsideWhereTheRangeCircleLeavesTheScreen)
{
    // A side edge alone leaves the buttons above and below. The top or bottom edge sends them to
    // the right and left, and in a corner each button takes one of the two sides that remain: at
    // the top left, right and below.
    const EdgeCase cases[] = {
        {"middle", 3, 7, kAbove, kBelow},      {"left only", 3, 0, kAbove, kBelow},
        {"top", 1, 5, kRight, kLeft},          {"bottom", 7, 5, kRight, kLeft},
        {"top left", 1, 0, kRight, kBelow},    {"top right", 1, 11, kLeft, kBelow},
        {"bottom left", 7, 0, kAbove, kRight}, {"bottom right", 7, 11, kAbove, kLeft},
    };
    setGold(0);
    for (const EdgeCase& edge : cases) {
        SCOPED_TRACE(edge.name);
        ASSERT_NE(buildFree(kBlast, edge.row, edge.col), nullptr);
        tapCell(edge.row, edge.col, 1);
        engine::MenuItem* upgrade = buildMenu()->getUpgradeButton();
        engine::MenuItem* sell = buildMenu()->getSellButton();
        ASSERT_NE(upgrade, nullptr);
        ASSERT_NE(sell, nullptr);
        engine::Vec2 tile = cellOnScreen(edge.row, edge.col);
        engine::Vec2 up = onScreen(upgrade) - tile;
        engine::Vec2 down = onScreen(sell) - tile;
        auto direction = [](engine::Vec2 v) {
            // Only the side counts, not the distance: offsets within half a pixel become 0, so
            // (0.2, -60) reads as (0, -1), which is kBelow.
            return engine::Vec2(v.x > 0.5f    ? 1.0f
                                : v.x < -0.5f ? -1.0f
                                              : 0.0f,
                                v.y > 0.5f    ? 1.0f
                                : v.y < -0.5f ? -1.0f
                                              : 0.0f);
        };
        EXPECT_EQ(direction(up), edge.upgrade) << up.x << "," << up.y;
        EXPECT_EQ(direction(down), edge.sell) << down.x << "," << down.y;
        // Its grey upgrade button: the next level costs more than the gold.
        EXPECT_EQ(upgrade->getColor(), (engine::Color3B{125, 125, 125}));
    }
}

TEST_F(BuildMenuTest, TheToolMenuShowsItsPricesAndClosesByItselfAfterTwoSeconds)
{
    ASSERT_NE(buildFree(kBlast, kMidRow, kMidCol), nullptr);
    setGold(1000);
    // No settling frames, so the two seconds are counted from the tap itself.
    tapCell(kMidRow, kMidCol, 0);
    ASSERT_NE(buildMenu()->getToolMenu(), nullptr);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"turret_select.ogg"});
    ASSERT_NE(buildMenu()->getUpgradePrice(), nullptr);
    ASSERT_NE(buildMenu()->getSellPrice(), nullptr);
    ASSERT_NE(buildMenu()->getUpgradeButton(), nullptr);
    EXPECT_EQ(buildMenu()->getUpgradePrice()->getValue(), 240) << "the next level's price";
    // 144 is four fifths of the 180 the blast costs to build.
    EXPECT_EQ(buildMenu()->getSellPrice()->getValue(), 144) << "the refund of level 1";
    EXPECT_EQ(buildMenu()->getUpgradeButton()->getColor(), (engine::Color3B{255, 255, 255}));
    ASSERT_NE(find("rangeCircle"), nullptr);

    // 110 frames at 60 a second are about 1.8 seconds, so the menu is still open; 15 more make
    // 125, past the 120 of two seconds.
    advance(110);
    EXPECT_TRUE(buildMenu()->getToolMenu()->isTouchEnabled());
    EXPECT_TRUE(buildMenu()->getSellPrice()->isVisible());
    EXPECT_FLOAT_EQ(find("rangeCircle")->getScaleX(), 1.1f) << "the circle shows the range of 110";
    advance(15);
    EXPECT_FALSE(buildMenu()->getToolMenu()->isTouchEnabled());
    // Closing by itself hides the price boards and disables the menu but keeps the nodes, so they
    // can still be asked here.
    EXPECT_FALSE(buildMenu()->getSellPrice()->isVisible());
    EXPECT_FALSE(buildMenu()->getUpgradePrice()->isVisible());
}

TEST_F(BuildMenuTest, SellingRefundsTheCurrentLevelAndTheTurretGoesOnTheNextStep)
{
    ASSERT_NE(buildFree(kBlast, kMidRow, kMidCol), nullptr);
    // Exactly the price of level 2, so the upgrade leaves 0 and the gold read after the sale is
    // the refund alone.
    setGold(240);
    tapCell(kMidRow, kMidCol);
    tap(buildMenu()->getUpgradeButton());
    // Holding a reference keeps the turret readable after the sale has taken it out of the game's
    // list.
    engine::RefPtr<TD_Turret> upgraded(game()->getTurret(kMidRow, kMidCol));
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(upgraded->getLevel(), 2);
    EXPECT_EQ(gold(), 0);

    tapCell(kMidRow, kMidCol);
    ASSERT_NE(buildMenu()->getSellPrice(), nullptr);
    // Building and upgrading cost 180 + 240 = 420, and four fifths of that is 336.
    EXPECT_EQ(buildMenu()->getSellPrice()->getValue(), 336);
    // Without settling frames the test sees the moment between the sale, which pays and marks the
    // turret, and the step that takes it away.
    tap(buildMenu()->getSellButton(), 0);
    EXPECT_EQ(gold(), 336);
    EXPECT_TRUE(upgraded->isRemove());
    EXPECT_NE(upgraded->getDisplay()->getParent(), nullptr) << "still on screen until the next step";
    advance();
    EXPECT_EQ(upgraded->getDisplay()->getParent(), nullptr) << "off the screen";
    for (const auto& turret : game()->getTurretList()) EXPECT_NE(turret.get(), upgraded.get());
    EXPECT_EQ(map()->getTileAttribute(kMidRow, kMidCol), TD_GameMap::kFreeTile);
}

TEST_F(BuildMenuTest, UpgradingALevelThreeTurretTakesNothing)
{
    ASSERT_NE(buildFree(kBlast, kMidRow, kMidCol), nullptr);
    // 240 pays for level 2 and 320 for level 3; the odd 77 must be left, so a wrong price at
    // either step shows.
    setGold(240 + 320 + 77);
    for (int level = 2; level <= 3; ++level) {
        tapCell(kMidRow, kMidCol);
        tap(buildMenu()->getUpgradeButton());
    }
    ASSERT_NE(game()->getTurret(kMidRow, kMidCol), nullptr);
    ASSERT_EQ(game()->getTurret(kMidRow, kMidCol)->getLevel(), 3);
    EXPECT_EQ(gold(), 77);
    setGold(1000);
    tapCell(kMidRow, kMidCol);
    EXPECT_EQ(buildMenu()->getUpgradePrice(), nullptr) << "no price board at the top level";
    // The button is still there at the top level, and pressing it with plenty of gold must change
    // neither the gold nor the level.
    tap(buildMenu()->getUpgradeButton());
    EXPECT_EQ(gold(), 1000);
    ASSERT_NE(game()->getTurret(kMidRow, kMidCol), nullptr);
    EXPECT_EQ(game()->getTurret(kMidRow, kMidCol)->getLevel(), 3);
}

// Whatever takes the player's attention off the open building panel closes it: an obstacle chosen
// as the turrets' target (the panel would stand over its old tile) and a pause (its icons would
// no longer act).
TEST_F(BuildMenuTest, ChoosingAnObstacleOrPausingClosesTheBuildingPanel)
{
    ObjButton* obstacle = map()->getUserData(5, 9);
    ASSERT_NE(obstacle, nullptr);
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void()> undo;
    };
    // Each undo reverses its act, for example by tapping the obstacle or the pause button a second
    // time, so that the next case can open the panel again.
    const Case cases[] = {
        {"an obstacle chosen", [&] { tap(obstacle); }, [&] { tap(obstacle); }},
        {"the pause button", [&] { tap(find("pauseButton")); }, [&] { tap(find("pauseButton")); }},
        {"the host's pause", [] { nativePauseGame(); }, [] { nativeResumeGame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tapCell(kMidRow, kMidCol);
        ASSERT_TRUE(buildMenu()->isBuildingPanelShown());
        c.act();
        EXPECT_FALSE(buildMenu()->isBuildingPanelShown());
        EXPECT_EQ(buildMenu()->getSelectMarker(), nullptr) << "the tile's marker goes with it";
        c.undo();
        ASSERT_FALSE(game()->getGameMenu()->isPaused());
    }
}

class ShovelTest : public BuildMenuTest {
protected:
    static constexpr int kObstacleRow = 5;
    static constexpr int kObstacleCol = 9;

    static ObjButton* obstacle() { return map()->getUserData(kObstacleRow, kObstacleCol); }
    // The game menu's own count; the test below compares it with the saved one, as the two must
    // change together.
    static int shovels() { return game()->getGameMenu()->getTieQiaoNum(); }
};

TEST_F(ShovelTest, WithNoShovelsItRefillsThemAndThenDestroysTheSelectedObstacle)
{
    ASSERT_NE(obstacle(), nullptr);
    // Keeps the obstacle's enemy alive so its removal mark can be read after the shovel has
    // worked.
    engine::RefPtr<TD_Enemy> backing(obstacle()->enemy);
    ASSERT_EQ(shovels(), 0);
    tap(obstacle());
    ASSERT_TRUE(buildMenu()->isSelectArrowShown());
    engine::Node* shovel = find("shovelButton");
    tap(shovel, 1);
    EXPECT_EQ(shovels(), TD_BuildMenu::kShovelRefill);
    EXPECT_EQ(TD_DataManage::getTieQiaoCount(), TD_BuildMenu::kShovelRefill);
    EXPECT_FALSE(backing->isRemove()) << "refilling is all the first press does";

    // This press spends one shovel, 5 to 4, and is read before a step can sweep the obstacle away.
    tap(shovel, 0);
    EXPECT_TRUE(backing->isRemove());
    EXPECT_EQ(shovels(), 4);
    EXPECT_EQ(TD_DataManage::getTieQiaoCount(), 4);

    // A second press before the destroyed obstacle is swept off the field spends nothing.
    buildMenu()->deleteSpriteEvent(nullptr);
    EXPECT_EQ(shovels(), 4);
    EXPECT_EQ(TD_DataManage::getTieQiaoCount(), 4);
}

class PauseMenuTest : public BuildMenuTest {};

TEST_F(PauseMenuTest, NothingOfTheMenuActsUnderThePauseMenu)
{
    ASSERT_NE(buildFree(kBlast, 3, 2), nullptr);
    setGold(1000);
    // Stocks the shovels first, so that a press acting under the pause menu would show in their
    // number.
    buildMenu()->buyItem();
    // The obstacle is chosen before the panel is opened, because choosing one closes an open
    // panel.
    tap(map()->getUserData(5, 9));
    tapCell(kMidRow, kMidCol);
    ASSERT_TRUE(buildMenu()->isBuildingPanelShown());
    engine::Node* beamIcon = icon(kBeam);
    engine::Node* shovel = find("shovelButton");
    engine::RefPtr<TD_Enemy> backing(map()->getUserData(5, 9)->enemy);

    back();
    ASSERT_TRUE(game()->getGameMenu()->isGameMenuOpen());
    tap(beamIcon);
    EXPECT_EQ(game()->getTurret(kMidRow, kMidCol), nullptr) << "the icon does not build";
    tap(shovel);
    EXPECT_FALSE(backing->isRemove());
    EXPECT_EQ(game()->getGameMenu()->getTieQiaoNum(), TD_BuildMenu::kShovelRefill);
    tapCell(3, 2);
    EXPECT_EQ(buildMenu()->getToolLayer(), nullptr) << "a tap on a turret opens nothing";
    EXPECT_EQ(gold(), 1000);
}

TEST_F(PauseMenuTest, AResetForgetsTheToolMenuAndItsTurret)
{
    ASSERT_NE(buildFree(kBlast, kMidRow, kMidCol), nullptr);
    setGold(1000);
    tapCell(kMidRow, kMidCol, 1);
    ASSERT_NE(buildMenu()->getToolLayer(), nullptr);
    // References keep both old buttons alive past the reset, so their callbacks can be fired
    // afterwards.
    engine::RefPtr<engine::MenuItem> staleSell(buildMenu()->getSellButton());
    engine::RefPtr<engine::MenuItem> staleUpgrade(buildMenu()->getUpgradeButton());

    // What the pause menu's reset does to the layers.
    game()->clearData();
    EXPECT_EQ(buildMenu()->getToolLayer(), nullptr);
    EXPECT_EQ(find("toolLayer"), nullptr);
    EXPECT_EQ(buildMenu()->getSelectMarker(), nullptr);
    EXPECT_EQ(buildMenu()->getBuildingPanel(), nullptr);
    game()->initData();
    ASSERT_TRUE(advanceUntil([] { return game()->isStarted(); }, 10 * 60));

    // The new turret stands on the very tile the old menu was open for, so a button that still
    // acted by tile would sell or upgrade it.
    ASSERT_NE(buildFree(kBeam, kMidRow, kMidCol), nullptr) << "a new turret on the same tile";
    setGold(1000);
    staleUpgrade->activate();
    staleSell->activate();
    EXPECT_EQ(gold(), 1000);
    ASSERT_NE(game()->getTurret(kMidRow, kMidCol), nullptr);
    EXPECT_EQ(game()->getTurret(kMidRow, kMidCol)->getLevel(), 1);
    tapCell(kMidRow, kMidCol, 1);
    EXPECT_NE(buildMenu()->getToolLayer(), nullptr) << "the menu works on the new stage";
}

}  // namespace
