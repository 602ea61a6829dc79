// Build, upgrade and sell through the game layer's command, with the test turret standing in
// for kind 101 (build 100, upgrades 160 and 240, refunds 80, 208 and 400).
#include <gtest/gtest.h>

#include "battlefield/StagePlayFixture.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TestTurret.h"
#include "data/TD_ResManage.h"
#include "data/TD_TurretXml.h"
#include "data/TurretData.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_Main.h"

namespace {

using glacis::test::StagePlayFixture;
using glacis::test::TestTurret;

// The one tile the build tests work on; it is free when the stage is entered.
constexpr int kRow = 3;
constexpr int kCol = 2;

class BuildTest : public StagePlayFixture {
protected:
    void SetUp() override
    {
        StagePlayFixture::SetUp();
        useFixtureStages();
        launch();
        ASSERT_TRUE(TestTurret::registerKind());
        ASSERT_TRUE(enterStage(1, 1));
    }
    static int gold() { return game()->getGold(); }
    // Empties the purse and fills it again, because gold has no direct setter. It relies on
    // spendGold accepting the exact amount held; a negative value would leave 0, as earnGold
    // ignores it.
    static void setGold(int value)
    {
        game()->spendGold(game()->getGold());
        game()->earnGold(value);
    }
    // Null both for an empty tile and for a turret of another class, so callers check it before
    // use.
    static TestTurret* turretOnTile() { return dynamic_cast<TestTurret*>(game()->getTurret(kRow, kCol)); }
    static int attribute() { return game()->getGameMap()->getTileAttribute(kRow, kCol); }
};

TEST_F(BuildTest, BuildingTakesTheBuildCostOrBuildsNothing)
{
    struct Case {
        const char* name;
        int kind;
        int gold;
        bool built;
    };
    // 100 and 99 sit on either side of the build price. The last two cases hold 1000, so their
    // refusal cannot come from the price.
    const Case cases[] = {
        {"enough gold", TestTurret::kKind, 100, true},
        {"too little gold", TestTurret::kKind, 99, false},
        // Kind 104 is given back a plain figure below, as a kind without a turret class gets.
        {"a kind with no turret class", 104, 1000, false},
        {"a kind the table lacks", 102, 1000, false},
    };
    ASSERT_TRUE(getResManage()->registerTurretClass(104, &TD_ResManage::makeFigure<Armature>));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setGold(c.gold);
        // The last argument says whether the turret is paid for; with false it is a gift and costs
        // nothing.
        game()->buildTurret(c.kind, kRow, kCol, true);
        TestTurret* turret = turretOnTile();
        EXPECT_EQ(turret != nullptr, c.built);
        EXPECT_EQ(game()->getTurretList().size(), c.built ? 1u : 0u);
        EXPECT_EQ(attribute(), c.built ? TD_GameMap::kBuiltTile : TD_GameMap::kFreeTile);
        // A refused build must leave the gold, the tile and the turret list as they were.
        EXPECT_EQ(gold(), c.built ? c.gold - 100 : c.gold);
        if (turret) {
            EXPECT_EQ(turret->getLevel(), 1);
            EXPECT_EQ(turret->getDisplay()->getPosition(), game()->getGameMap()->getTileCenter(kRow, kCol));
            // Frees the tile for the next case. The frame after the sale is needed because a sold
            // turret stays in the list until the next turret step and would spoil the next size
            // check.
            game()->buildTurret(TD_GameMain::kSellCommand, kRow, kCol, true);
            advance();
        }
    }
}

TEST_F(BuildTest, UpgradeReplacesTheTurretAndSellingRefundsItsLevel)
{
    setGold(1000);
    game()->buildTurret(TestTurret::kKind, kRow, kCol, true);
    // Keeps the replaced turret alive once the game has dropped it, so its flags and parent can
    // still be read.
    engine::RefPtr<TestTurret> first(turretOnTile());
    ASSERT_NE(first, nullptr);
    game()->buildTurret(TD_GameMain::kUpgradeCommand, kRow, kCol, true);
    EXPECT_EQ(gold(), 1000 - 100 - 160);
    // For the moment two turrets of this tile are in the list; the lookup by tile must give the
    // new one, not the one marked for removal.
    TestTurret* second = turretOnTile();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(second->getLevel(), 2);
    EXPECT_TRUE(first->isRemove());
    EXPECT_EQ(game()->getTurretList().size(), 2u) << "the old one goes at the next turret step";
    advance();
    EXPECT_EQ(game()->getTurretList().size(), 1u);
    EXPECT_TRUE(first->cleared);
    EXPECT_EQ(first->getDisplay()->getParent(), nullptr);

    game()->buildTurret(TD_GameMain::kUpgradeCommand, kRow, kCol, true);
    ASSERT_NE(turretOnTile(), nullptr);
    EXPECT_EQ(turretOnTile()->getLevel(), 3);
    // 500 by now: 1000 less 100 to build, 160 for level 2 and 240 for level 3.
    int before = gold();
    game()->buildTurret(TD_GameMain::kUpgradeCommand, kRow, kCol, true);
    EXPECT_EQ(gold(), before) << "a level-3 turret is not upgraded";
    ASSERT_NE(turretOnTile(), nullptr);
    EXPECT_EQ(turretOnTile()->getLevel(), 3);

    engine::RefPtr<TestTurret> sold(turretOnTile());
    ASSERT_NE(sold, nullptr);
    game()->buildTurret(TD_GameMain::kSellCommand, kRow, kCol, true);
    // The refund follows the level reached, here 400 for level 3, which brings the gold to 900.
    EXPECT_EQ(gold(), before + 400);
    // The tile is free at once, although the sold turret's figure is still on the field until the
    // next step.
    EXPECT_EQ(attribute(), TD_GameMap::kFreeTile);
    EXPECT_NE(sold->getDisplay()->getParent(), nullptr) << "visible until the next turret step";
    advance();
    EXPECT_TRUE(game()->getTurretList().empty());
    EXPECT_EQ(sold->getDisplay()->getParent(), nullptr);
}

// Prices and refunds written negative in the table: building must not pay the player, selling
// must not take gold.
TEST_F(BuildTest, NegativePricesNeitherPayNorTake)
{
    // The record is changed in place, so the commands below work with the negative numbers.
    TurretData* record = game()->getTurretXml()->getTurretData(TestTurret::kKind);
    ASSERT_NE(record, nullptr);
    record->cost = {-100, -160, -240};
    record->sellPrice = {-80, -200, -400};
    setGold(500);
    game()->buildTurret(TestTurret::kKind, kRow, kCol, true);
    // A negative price is refused outright and not treated as zero, so no turret appears either.
    EXPECT_EQ(turretOnTile(), nullptr);
    EXPECT_EQ(gold(), 500);

    game()->buildTurret(TestTurret::kKind, kRow, kCol, false);
    ASSERT_NE(turretOnTile(), nullptr) << "a gift turret is built whatever its price";
    // Paying -160 would raise the gold to 660; the upgrade is refused and the gift turret stays at
    // level 1.
    game()->buildTurret(TD_GameMain::kUpgradeCommand, kRow, kCol, true);
    ASSERT_NE(turretOnTile(), nullptr);
    EXPECT_EQ(turretOnTile()->getLevel(), 1);
    EXPECT_EQ(gold(), 500);
    game()->buildTurret(TD_GameMain::kSellCommand, kRow, kCol, true);
    // A refund of -80 would leave 420; the sale leaves the gold alone.
    EXPECT_EQ(gold(), 500);
}

TEST_F(BuildTest, WhilePausedAnUpgradeRemovesTheOldTurretAtOnce)
{
    setGold(1000);
    game()->buildTurret(TestTurret::kKind, kRow, kCol, true);
    engine::RefPtr<TestTurret> first(turretOnTile());
    ASSERT_NE(first, nullptr);
    // No turret step comes while the game is paused, so the old turret cannot wait for one as it
    // does in play; the checks follow without advancing a frame.
    game()->getGameMenu()->pauseEvent(nullptr);
    game()->buildTurret(TD_GameMain::kUpgradeCommand, kRow, kCol, true);
    EXPECT_EQ(game()->getTurretList().size(), 1u);
    EXPECT_TRUE(first->cleared);
    EXPECT_EQ(first->getDisplay()->getParent(), nullptr);
    ASSERT_NE(turretOnTile(), nullptr);
    EXPECT_EQ(turretOnTile()->getLevel(), 2);
}

TEST_F(BuildTest, TheLevelUpTipShowsWhileTheNextLevelIsAffordable)
{
    setGold(100);
    game()->buildTurret(TestTurret::kKind, kRow, kCol, true);
    TestTurret* turret = turretOnTile();
    ASSERT_NE(turret, nullptr);
    struct Step {
        int gold;
        bool shown;
    };
    // The next level costs 160.
    for (const Step& step : {Step{159, false}, Step{160, true}, Step{500, true}, Step{20, false}}) {
        SCOPED_TRACE(step.gold);
        setGold(step.gold);
        // The tip follows the gold at the next frame, not at the moment the gold changes.
        advance();
        EXPECT_EQ(turret->getLevelUpTip() != nullptr, step.shown);
    }
    setGold(160);
    advance();
    // Held so that its parent can be read after the turret it belonged to is gone.
    engine::RefPtr<engine::Sprite> tip(turret->getLevelUpTip());
    ASSERT_NE(tip, nullptr);
    // The tip hangs on the game layer and not on the turret's figure, so removing the figure alone
    // would leave it on screen.
    EXPECT_EQ(tip->getParent(), static_cast<engine::Node*>(game()));
    EXPECT_GT(tip->numberOfRunningActions(), 0u) << "it bobs";
    EXPECT_GT(tip->getPositionY(), turret->getDisplay()->getPositionY());

    setGold(10000);
    // Two upgrades in a row take the turret from level 1 to 3 without a frame between them, 400 in
    // all out of 10000.
    game()->buildTurret(TD_GameMain::kUpgradeCommand, kRow, kCol, true);
    game()->buildTurret(TD_GameMain::kUpgradeCommand, kRow, kCol, true);
    advance(2);
    ASSERT_NE(turretOnTile(), nullptr);
    ASSERT_EQ(turretOnTile()->getLevel(), 3);
    EXPECT_EQ(turretOnTile()->getLevelUpTip(), nullptr) << "a level-3 turret never shows it";
    EXPECT_EQ(tip->getParent(), nullptr) << "the replaced turret's tip went with it";
}

}  // namespace

namespace {

// Every way gold changes goes through the game layer, and the bar shows each result.
TEST_F(BuildTest, GoldChangesOnlyThroughItsDoorsAndTheBarShowsEachChange)
{
    struct Step {
        const char* name;
        bool spend;
        int amount;
        bool accepted;
        int goldAfter;
    };
    // Each step starts from the gold the one before left: 100, 40, 40, 40, 55, 55, 0. Both kinds
    // of negative amount change nothing, but spending reports the refusal while earning returns
    // nothing, so accepted is read only for the spending steps.
    const Step steps[] = {
        {"spend what is held", true, 60, true, 40},  {"spend more than is held", true, 41, false, 40},
        {"a negative price", true, -5, false, 40},   {"earn", false, 15, true, 55},
        {"a negative amount", false, -20, true, 55}, {"spend all of it", true, 55, true, 0},
    };
    setGold(100);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Asked before the change, since the answer depends on the gold held at that moment; a
        // negative amount is never affordable, although it is below what is held.
        EXPECT_EQ(game()->canAfford(step.amount), step.amount >= 0 && step.amount <= gold());
        if (step.spend) {
            EXPECT_EQ(game()->spendGold(step.amount), step.accepted);
        } else {
            game()->earnGold(step.amount);
        }
        EXPECT_EQ(gold(), step.goldAfter);
        // No frame passes between the change and this check, so the bar must be updated within the
        // call itself, and after a refusal it must still show the old amount.
        EXPECT_EQ(game()->getGameMenu()->getShownGold(), step.goldAfter);
    }
}

}  // namespace
