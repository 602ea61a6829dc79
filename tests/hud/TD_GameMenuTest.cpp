// The HUD's toggles and its in-game menu, driven by taps on a running stage.
#include "hud/TD_GameMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "battlefield/TD_GameMain.h"
#include "data/MapXml.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "hud/HudFixture.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"
#include "shell/TD_SceneManage.h"

namespace {

using glacis::test::HudFixture;

class GameMenuTest : public HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        ASSERT_TRUE(play(1, 2));
    }
    // Through the menu and its confirmation, as a player does.
    void confirm(const char* menuButton)
    {
        tapNamed("menuButton");
        tapNamed(menuButton);
        tapNamed("confirmOk", 60);
    }
    // 1 at normal speed and 2 while speeded up.
    static int stepsPerFrame() { return engine::Director::instance().getScheduler().getStepsPerFrame(); }
};

TEST_F(GameMenuTest, ContinuingFromTheMenuKeepsThePlayersPause)
{
    // The player's pause and the open menu are separate states. Closing the menu returns the play
    // state to kPlaying, yet the loop stays unscheduled until the pause button is pressed again.
    tapNamed("pauseButton");
    ASSERT_TRUE(hud()->isPaused());
    tapNamed("menuButton");
    ASSERT_TRUE(hud()->isGameMenuOpen());
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kMenuOpen);
    tapNamed("continueButton");
    EXPECT_FALSE(hud()->isGameMenuOpen());
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kPlaying);
    EXPECT_TRUE(hud()->isPaused());
    EXPECT_FALSE(loopRuns());
    tapNamed("pauseButton");
    EXPECT_FALSE(hud()->isPaused());
    EXPECT_TRUE(loopRuns());
}

TEST_F(GameMenuTest, ContinuingFromTheMenuRestartsAStageThatWasNotPaused)
{
    // The counterpart of the test above: here the menu alone stopped the loop, so closing it must
    // schedule the loop again.
    tapNamed("menuButton");
    EXPECT_FALSE(loopRuns());
    tapNamed("continueButton");
    EXPECT_TRUE(loopRuns());
}

// The back key opens the in-game menu from play, paused or not, and nothing else: it closes no page
// of the menu and does nothing over the win and lose panels.
TEST_F(GameMenuTest, TheBackKeyOpensTheMenuFromPlayAndClosesNothing)
{
    tapNamed("pauseButton");
    back();
    ASSERT_TRUE(hud()->isGameMenuOpen()) << "paused";
    tapNamed("optionsButton");
    ASSERT_TRUE(hud()->isOptionPageOpen());
    back();
    EXPECT_TRUE(hud()->isOptionPageOpen());
    // The option page is closed by its own button before the confirmation is opened, so that each
    // back press meets one page at a time.
    tapNamed("gameOptionOk");
    tapNamed("resetButton");
    ASSERT_TRUE(hud()->isConfirmationOpen());
    back();
    EXPECT_TRUE(hud()->isConfirmationOpen());
    tapNamed("confirmCancel");
    back();
    EXPECT_TRUE(hud()->isGameMenuOpen()) << "the menu itself stays";
    // The stage was paused before the menu opened and continuing keeps that pause, so a second
    // press is needed to get the loop running before the stage is won.
    tapNamed("continueButton");
    tapNamed("pauseButton");
    ASSERT_TRUE(loopRuns());

    winWith(4);
    back();
    EXPECT_FALSE(hud()->isGameMenuOpen()) << "over the win panel";
}

TEST_F(GameMenuTest, TheMenuButtonPressedTwiceQuicklyOpensOnePanel)
{
    engine::Node* button = find("menuButton");
    // One frame after each press instead of the usual settling time, so the second tap and the
    // back key arrive while the first press is still being answered. The longer advance then lets
    // every panel that was going to open appear.
    tap(button, 1);
    tap(button, 1);
    back(1);
    advance(30);
    int panels = 0;
    // The comparison adds 1 for a match and 0 otherwise, so two panels under the same name would
    // both be counted, where find() would give just one node.
    for (engine::Node* child : hud()->getChildren()) panels += child->getName() == "gameMenuPanel";
    EXPECT_EQ(panels, 1);
}

TEST_F(GameMenuTest, ResetAfterSpeedUpRunsTheNewStageAtNormalSpeed)
{
    tapNamed("speedUpButton");
    ASSERT_EQ(stepsPerFrame(), 2);
    // Leaves 3 gold: with 300 in hand, for example, it spends 297. Without this the gold check
    // after the reset could pass on an amount that had never changed.
    game()->spendGold(game()->getGold() - 3);
    confirm("resetButton");
    EXPECT_FALSE(hud()->isGameMenuOpen());
    EXPECT_EQ(stepsPerFrame(), 1);
    EXPECT_FALSE(hud()->isSpeededUp());
    EXPECT_EQ(game()->getGold(), game()->getCurrentMapData()->gold) << "the stage starts again with its gold";
    // Either state will do, because the new stage may already have moved from its notice to the
    // countdown during the frames confirm() waits.
    EXPECT_TRUE(messages()->isNoticeShown() || messages()->isCounting());
}

TEST_F(GameMenuTest, CancelLeavesTheMenuOpenAndItsButtonsAwake)
{
    tapNamed("menuButton");
    tapNamed("resetButton");
    ASSERT_TRUE(hud()->isConfirmationOpen());
    ASSERT_NE(find("gameMenuBoard"), nullptr);
    EXPECT_FALSE(find("gameMenuBoard")->isVisible()) << "the menu's board does not show around the confirmation";
    tapNamed("confirmCancel");
    EXPECT_FALSE(hud()->isConfirmationOpen());
    EXPECT_TRUE(hud()->isGameMenuOpen());
    EXPECT_TRUE(find("gameMenuBoard")->isVisible());
    tapNamed("continueButton");
    EXPECT_FALSE(hud()->isGameMenuOpen());
}

// The menu stays on screen under the option page and a cancelled confirmation: a button pressed
// there comes back to its own size, not to the 0.96 of a shrink and a swell by 1.2.
TEST_F(GameMenuTest, PressedMenuButtonsComeBackToTheirOwnSize)
{
    tapNamed("menuButton");
    for (const char* button : {"optionsButton", "resetButton", "selectStageButton"}) {
        SCOPED_TRACE(button);
        tapNamed(button);
        // Gives the press animation time to end, as the scale is only meaningful once the button
        // is at rest.
        advanceSeconds(1);
        EXPECT_FLOAT_EQ(find(button)->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(find(button)->getScaleY(), 1.0f);
        // The options button opens a page and the other two a confirmation, so the way back is
        // picked from what is open. Each round must end on the bare menu, or the next button could
        // not be pressed.
        tapNamed(hud()->isOptionPageOpen() ? "gameOptionOk" : "confirmCancel");
        ASSERT_TRUE(hud()->isGameMenuOpen());
        ASSERT_FALSE(hud()->isOptionPageOpen() || hud()->isConfirmationOpen());
    }
}

TEST_F(GameMenuTest, LeavingWhilePausedLeavesTheNextStageUnpausedWithLoopingMusic)
{
    // Leaves with the pause still set, which is the state that could leak into the next stage. The
    // stage opened at the end must start unpaused with its loop scheduled.
    tapNamed("pauseButton");
    confirm("selectStageButton");
    EXPECT_FALSE(game()->isStarted());
    EXPECT_EQ(engine::Director::instance().getRunningScene(), getSceneManage()->getScene(1));
    auto& audio = engine::AudioEngine::instance();
    EXPECT_NE(audio.currentMusic().find("bg.ogg"), std::string::npos);
    // Longer than the piece: it still sounds only when it loops.
    advanceSeconds(40);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "the front end's music loops";
    EXPECT_NE(find("chapterMenu"), nullptr) << "the front end opens on its chapter selection, after the scroll";
    EXPECT_EQ(find("titleMenu"), nullptr);

    ASSERT_TRUE(play(1, 3));
    EXPECT_FALSE(hud()->isPaused());
    EXPECT_TRUE(loopRuns());
}

TEST_F(GameMenuTest, TheOptionPageShowsAndSetsTheFrontEndsVolumes)
{
    tapNamed("menuButton");
    tapNamed("optionsButton");
    ASSERT_TRUE(hud()->isOptionPageOpen());
    engine::Node* knob = find("musicKnob");
    ASSERT_NE(knob, nullptr);
    engine::Vec2 from = onScreen(knob);
    // Drags to the left, towards quieter. The two bounds work together: a whole-number division of
    // a smaller value by a larger one gives 0, which would satisfy the upper bound and is caught
    // by the lower one.
    drag(from, {from.x - 55, from.y}, 5);
    auto& audio = engine::AudioEngine::instance();
    EXPECT_LT(audio.getBackgroundMusicVolume(), 0.5f);
    EXPECT_GT(audio.getBackgroundMusicVolume(), 0.0f) << "a fraction, not a whole-number division";
    tapNamed("gameOptionOk");
    EXPECT_FALSE(hud()->isOptionPageOpen());
    EXPECT_TRUE(hud()->isGameMenuOpen());
}

TEST_F(GameMenuTest, AKillsRewardCountsAtOnceOnTheBarWithAPopUp)
{
    int before = game()->getGold();
    // No frame runs between the reward and the checks, so both the stage's gold and the number on
    // the bar must change within the call itself, not when the pop-up ends.
    game()->rewardKill(14, {300, 200});
    EXPECT_EQ(game()->getGold(), before + 14);
    EXPECT_EQ(hud()->getShownGold(), before + 14);
    EXPECT_NE(find("goldPopUp"), nullptr);
    advance(70);
    EXPECT_EQ(find("goldPopUp"), nullptr) << "the pop-up goes at the end of its fade";
}

}  // namespace

namespace {

// Where the drawn digits of a number stand on screen, from their pictures.
engine::Rect drawnDigits(const engine::Node* number)
{
    engine::Rect box;
    // Marks that no picture has been met yet. The first one replaces the default box instead of
    // being joined to it, which would stretch the result to wherever the default lies. With no
    // picture at all, the default box is returned.
    bool first = true;
    // A std::function, because the lambda has to call itself by name. Nodes that are no sprite, or
    // have no texture, add nothing to the box but their children are still visited.
    std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node); sprite && sprite->getTexture()) {
            const engine::Size size = sprite->getContentSize();
            // Two opposite corners are taken to world space, so scale and position of all parents
            // are included. The box is right only for sprites that are neither turned nor
            // mirrored.
            const engine::Vec2 low = sprite->convertToWorldSpace({0, 0});
            const engine::Vec2 high = sprite->convertToWorldSpace({size.width, size.height});
            const engine::Rect own(low.x, low.y, high.x - low.x, high.y - low.y);
            box = first ? own : box.unionWith(own);
            first = false;
        }
        for (const engine::Node* child : node->getChildren()) walk(child);
    };
    walk(number);
    return box;
}

// The round counter reads "1/6", not "1/  6": the number of rounds keeps beside the slash
// whether it has one digit or two.
TEST_F(GameMenuTest, TheRoundCounterSpacesBothNumbersEvenlyAroundTheSlash)
{
    // One digit and two, the two widths the total can have here.
    for (int rounds : {6, 20}) {
        SCOPED_TRACE(rounds);
        hud()->setRound(rounds);
        hud()->setCurrentRound(0);
        advance();
        const engine::Rect slash = drawnDigits(find("roundSlash"));
        const engine::Rect current = drawnDigits(find("roundCurrent"));
        const engine::Rect total = drawnDigits(find("roundTotal"));
        // With a slash from 100 to 110, a current number ending at 95 and a total starting at 116,
        // the gaps are 5 and 6, and their difference of 1 is within the 2 allowed.
        const float before = slash.minX() - current.maxX();
        const float after = total.minX() - slash.maxX();
        // Evenness alone is not enough: gaps of -3 and -3 are equal, yet both numbers would
        // overlap the slash.
        EXPECT_GE(before, 0);
        EXPECT_GE(after, 0);
        EXPECT_LE(std::abs(after - before), 2) << before << " before the slash, " << after << " after it";
    }
}

}  // namespace
