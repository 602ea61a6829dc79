// The tutorial of stage 1-1 and the shovel tip of stage 1-5, on a fresh save, through taps.
#include "hud/TD_GameMsg.h"

#include <gtest/gtest.h>

#include <functional>

#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/MapXml.h"
#include "data/TD_DataManage.h"
#include "data/TD_TurretXml.h"
#include "data/TurretData.h"
#include "hud/HudFixture.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_Main.h"
#include "shell/TD_SceneManage.h"
#include "turrets/TD_BuildMenu.h"
#include "turrets/TD_Turret.h"

namespace {

using glacis::test::HudFixture;

class TeachingTest : public HudFixture {
protected:
    static engine::Vec2 tileOnScreen(int row, int col)
    {
        TD_GameMap* map = game()->getGameMap();
        return map->convertToWorldSpace(map->getTileCenter(row, col));
    }
    static int step() { return messages()->getTeachingStep(); }
    // A node's picture on screen, at its scale of 1.
    static engine::Rect onScreenBox(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 anchor = node->getAnchorPoint();
        const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        return {at.x - anchor.x * size.width, at.y - anchor.y * size.height, size.width, size.height};
    }
    // The hand picture points up and to the left, its fingertip a few points in from the corner.
    engine::Vec2 fingertip() const
    {
        const engine::Rect hand = onScreenBox(find("teachHand"));
        return {hand.minX() + 4, hand.maxY() - 4};
    }
    // Steps 1 to 5 through the taps the tutorial asks for.
    void buildAndUpgrade()
    {
        const engine::Vec2 tile = tileOnScreen(TD_GameMsg::kTeachRow, TD_GameMsg::kTeachCol);
        tap(tile);
        ASSERT_EQ(step(), 2);
        tapNamed("turretIcon101");
        ASSERT_EQ(step(), 3);
        tap(tile);
        ASSERT_EQ(step(), 4);
        tapNamed("upgradeButton");
        ASSERT_EQ(step(), 5);
    }
};

TEST_F(TeachingTest, TheFirstStageTeachesBuildingAndUpgradingBeforeItsCountdown)
{
    ASSERT_TRUE(open(1, 1, true));
    EXPECT_FALSE(messages()->isTeachingDone());
    EXPECT_EQ(step(), 1);
    for (const char* sprite : {"teachCaption", "teachMarker", "teachHand"}) EXPECT_NE(find(sprite), nullptr) << sprite;
    EXPECT_FALSE(messages()->isCounting());
    EXPECT_FALSE(messages()->isNoticeShown());

    // Anywhere but the marked tile nothing happens: a free tile, the road, the top bar.
    TD_GameMap* map = game()->getGameMap();
    for (int row = 0; row < map->getRows(); ++row) {
        for (int col = 0; col < map->getCols(); ++col) {
            if (row == TD_GameMsg::kTeachRow && col == TD_GameMsg::kTeachCol) continue;
            if (map->getTileAttribute(row, col) != TD_GameMap::kFreeTile) continue;
            tap(tileOnScreen(row, col), 2);
            ASSERT_EQ(step(), 1) << row << "," << col;
            ASSERT_FALSE(game()->getBuildMenu()->isBuildingPanelShown()) << row << "," << col;
        }
    }
    tapNamed("pauseButton");
    EXPECT_FALSE(hud()->isPaused()) << "there is no play to pause yet";
    tapNamed("speedUpButton");
    EXPECT_FALSE(hud()->isSpeededUp());

    buildAndUpgrade();
    EXPECT_EQ(game()->getTurretList().back()->getLevel(), 2);
    EXPECT_TRUE(TD_DataManage::isFinshedTeaching());
    EXPECT_EQ(find("teachHand"), nullptr);
    EXPECT_FALSE(game()->isStarted());
    EXPECT_FALSE(messages()->isCounting());

    tap(engine::Vec2(600, 100));
    EXPECT_TRUE(messages()->isTeachingDone());
    EXPECT_EQ(find("teachLayer"), nullptr);
    EXPECT_TRUE(messages()->isNoticeShown() || messages()->isCounting());
    back();
    EXPECT_FALSE(hud()->isGameMenuOpen()) << "the countdown's end would start play under the menu";
    ASSERT_TRUE(advanceUntil(
        [this] {
            if (messages()->isNoticeShown()) tap(engine::Vec2(400, 240), 1);
            return game()->isStarted();
        },
        10 * 60));
    EXPECT_TRUE(loopRuns());
}

// The tutorial's tile sits one row above the screen's bottom edge, so the building panel opens at
// that edge: the hand must still reach it, and then the tool menu's upgrade button.
TEST_F(TeachingTest, TheHandPointsAtTheBuildingIconAndThenAtTheUpgradeButton)
{
    ASSERT_TRUE(open(1, 1, true));
    const engine::Vec2 tile = tileOnScreen(TD_GameMsg::kTeachRow, TD_GameMsg::kTeachCol);
    tap(tile, 12);
    ASSERT_EQ(step(), 2);
    EXPECT_TRUE(onScreenBox(find("turretIcon101")).containsPoint(fingertip())) << fingertip().x << "," << fingertip().y;
    EXPECT_GT(fingertip().y, 0) << "the fingertip stays on screen";
    tapNamed("turretIcon101", 12);
    ASSERT_EQ(step(), 3);
    EXPECT_LT(fingertip().distance(tile), 60) << "back beside the tile";
    tap(tile, 12);
    ASSERT_EQ(step(), 4);
    EXPECT_TRUE(onScreenBox(find("upgradeButton")).containsPoint(fingertip())) << fingertip().x << "," << fingertip().y;
}

// The captions come down from the top edge: resting over the HUD's bar they hid the gold's last
// digit and the pause button.
TEST_F(TeachingTest, EveryCaptionRestsBelowTheHudBar)
{
    ASSERT_TRUE(open(1, 1, true));
    const engine::Rect bar = onScreenBox(find("hudBar"));
    auto captionClearsTheBar = [&](const char* when) {
        advanceSeconds(1);
        const engine::Node* caption = find("teachCaption");
        ASSERT_NE(caption, nullptr) << when;
        const engine::Rect box = onScreenBox(caption);
        EXPECT_LE(box.maxY(), bar.minY()) << when;
        EXPECT_GT(box.maxY(), bar.minY() - 10) << when << ": right under it";
    };
    captionClearsTheBar("first caption");
    const engine::Vec2 tile = tileOnScreen(TD_GameMsg::kTeachRow, TD_GameMsg::kTeachCol);
    tap(tile);
    tapNamed("turretIcon101");
    ASSERT_EQ(step(), 3);
    captionClearsTheBar("after building");
    tap(tile);
    tapNamed("upgradeButton");
    ASSERT_EQ(step(), 5);
    captionClearsTheBar("after the upgrade");
}

TEST_F(TeachingTest, LeavingAfterTheUpgradeSkipsTheTutorialNextTime)
{
    ASSERT_TRUE(open(1, 1, true));
    buildAndUpgrade();
    game()->backToFrontEnd();
    advance();
    ASSERT_TRUE(open(1, 1, true));
    EXPECT_TRUE(messages()->isTeachingDone());
    EXPECT_EQ(find("teachLayer"), nullptr);
    EXPECT_TRUE(messages()->isNoticeShown() || messages()->isCounting());
}

// The in-game menu opens over the tutorial from the bar's button or the back key; under it nothing
// of the tutorial acts, and continuing goes on at the step reached, with the panel the hand
// points at open again.
TEST_F(TeachingTest, TheInGameMenuOpensDuringTheTutorialWhichGoesOnAtItsStep)
{
    struct Case {
        const char* name;
        std::function<void()> openMenu;
    };
    const Case cases[] = {
        {"the menu button", [this] { tapNamed("menuButton"); }},
        {"the back key", [this] { back(); }},
    };
    ASSERT_TRUE(open(1, 1, true));
    const engine::Vec2 tile = tileOnScreen(TD_GameMsg::kTeachRow, TD_GameMsg::kTeachCol);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.openMenu();
        ASSERT_TRUE(hud()->isGameMenuOpen());
        EXPECT_FALSE(find("teachLayer")->isVisible()) << "the caption and the hand would stand over the menu";
        tap(tile);
        EXPECT_EQ(step(), 1) << "the tile under the menu does not react";
        tapNamed("continueButton");
        EXPECT_FALSE(hud()->isGameMenuOpen());
        EXPECT_TRUE(find("teachLayer")->isVisible());
        EXPECT_EQ(step(), 1);
        EXPECT_FALSE(game()->isStarted()) << "continuing starts no play";
        EXPECT_FALSE(loopRuns());
    }

    tap(tile);
    ASSERT_EQ(step(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.openMenu();
        ASSERT_TRUE(hud()->isGameMenuOpen());
        tapNamed("turretIcon101");
        EXPECT_TRUE(game()->getTurretList().empty()) << "the panel's icons sleep under the menu";
        tapNamed("continueButton");
        EXPECT_EQ(step(), 2);
        EXPECT_TRUE(game()->getBuildMenu()->isBuildingPanelShown());
    }
    tapNamed("turretIcon101");
    ASSERT_EQ(step(), 3);
    tap(tile);
    ASSERT_EQ(step(), 4);
    back();
    tapNamed("continueButton");
    tapNamed("upgradeButton");
    EXPECT_EQ(step(), 5);
    EXPECT_EQ(game()->getTurretList().back()->getLevel(), 2);
    // At the last step any tap on the field starts the stage; the one on the menu button does not.
    tapNamed("menuButton");
    ASSERT_TRUE(hud()->isGameMenuOpen());
    EXPECT_FALSE(messages()->isTeachingDone());
    tapNamed("continueButton");
    EXPECT_FALSE(messages()->isCounting());
    advanceSeconds(20);
    EXPECT_EQ(game()->getEnemyList().size(), game()->getGameMap()->getMapObjs().size())
        << "no wave came during the tutorial, only the obstacles stand";
    tap(engine::Vec2(600, 100));
    EXPECT_TRUE(messages()->isTeachingDone());
}

// Reset and select stage from the menu during the tutorial: either way the next start of 1-1 has
// the tutorial again from its first step, with nothing of the first try left.
TEST_F(TeachingTest, LeavingThroughTheMenuBeforeTheUpgradeStartsTheTutorialAgain)
{
    struct Case {
        const char* name;
        const char* menuButton;
        // The way leaves the stage, and the player comes back to it.
        bool comesBack;
    };
    for (const Case& c :
         {Case{"reset", "resetButton", false}, Case{"select stage and back", "selectStageButton", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(1, 1, true));
        const engine::Vec2 tile = tileOnScreen(TD_GameMsg::kTeachRow, TD_GameMsg::kTeachCol);
        tap(tile);
        tapNamed("turretIcon101");
        ASSERT_EQ(step(), 3);
        tapNamed("menuButton");
        tapNamed(c.menuButton);
        tapNamed("confirmOk", 60);
        if (c.comesBack) {
            EXPECT_EQ(runningScene(), static_cast<engine::Node*>(getSceneManage()->getScene(1)));
            ASSERT_TRUE(open(1, 1, true));
        }
        EXPECT_FALSE(messages()->isTeachingDone());
        EXPECT_EQ(step(), 1);
        EXPECT_NE(find("teachMarker"), nullptr);
        EXPECT_NE(find("teachHand"), nullptr);
        EXPECT_TRUE(game()->getTurretList().empty());
        EXPECT_EQ(game()->getGold(), game()->getCurrentMapData()->gold);
        EXPECT_FALSE(messages()->isCounting());
        EXPECT_FALSE(hud()->isGameMenuOpen());
        tap(tile);
        EXPECT_EQ(step(), 2) << "the tutorial takes its taps again";
        game()->backToFrontEnd();
        advance();
    }
}

TEST_F(TeachingTest, ResettingDuringTheTutorialStartsItAgain)
{
    ASSERT_TRUE(open(1, 1, true));
    tap(tileOnScreen(TD_GameMsg::kTeachRow, TD_GameMsg::kTeachCol));
    ASSERT_EQ(step(), 2);
    game()->clearData();
    game()->initData();
    advance();
    EXPECT_EQ(step(), 1);
    EXPECT_NE(find("teachMarker"), nullptr);
    EXPECT_TRUE(game()->getTurretList().empty());
}

TEST_F(TeachingTest, TheShovelTipComesOnTheFirstPlayOfStageFiveOnly)
{
    ASSERT_TRUE(open(1, 5));
    ASSERT_TRUE(messages()->isNoticeShown()) << "stage 1-5 announces the shovel";
    tap(engine::Vec2(400, 240));
    EXPECT_TRUE(messages()->isShovelTipShown());
    EXPECT_FALSE(onScreenBox(find("shovelTipHand")).intersectsRect(onScreenBox(find("shovelTipCaption"))))
        << "the caption comes to rest under the hand, not beneath it";
    EXPECT_EQ(hud()->getTieQiaoNum(), TD_BuildMenu::kShovelRefill);
    EXPECT_EQ(TD_DataManage::getTieQiaoCount(), TD_BuildMenu::kShovelRefill);
    EXPECT_FALSE(messages()->isCounting());
    tap(engine::Vec2(400, 240));
    EXPECT_FALSE(messages()->isShovelTipShown());
    EXPECT_TRUE(messages()->isCounting());

    // Two shovels spent; the replay's notice gives nothing back.
    TD_DataManage::saveTieQiaoNum(3);
    game()->backToFrontEnd();
    advance();
    ASSERT_TRUE(open(1, 5));
    ASSERT_TRUE(messages()->isNoticeShown());
    tap(engine::Vec2(400, 240));
    EXPECT_FALSE(messages()->isShovelTipShown());
    EXPECT_TRUE(messages()->isCounting());
    EXPECT_EQ(hud()->getTieQiaoNum(), 3);
    EXPECT_EQ(TD_DataManage::getTieQiaoCount(), 3);
}

TEST_F(TeachingTest, TheShovelTipIsNotShownOnOtherStages)
{
    ASSERT_TRUE(open(1, 2));
    tap(engine::Vec2(400, 240));
    EXPECT_FALSE(messages()->isShovelTipShown());
    EXPECT_TRUE(messages()->isCounting());
    EXPECT_EQ(hud()->getTieQiaoNum(), 0);
}

}  // namespace
