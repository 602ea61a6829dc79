/*
 * Builds the bar along the top edge of the stage and keeps its numbers, round bar and buttons in
 * step with the values handed to its setters. init makes the pictures, number fields and buttons
 * once; the setters store a value and redraw what shows it, skipping number fields that do not
 * exist. Pause and double speed are flags kept here, while the stopping, starting and speeding up
 * is done by calls to the game layer. A null sender marks a call made by code and not by a button,
 * and passes the tutorial's block on the two toggles.
 */
#include "hud/TD_GameMenu.h"

#include <string>

#include "battlefield/TD_GameMain.h"
#include "data/TD_Animation.h"
#include "data/TD_CustomBtn.h"
#include "data/TD_ImgNum.h"
#include "data/TD_SoundManage.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "turrets/TD_BuildMenu.h"

namespace {
constexpr int kGoldBits = 5;
constexpr int kRoundBits = 2;
constexpr int kRoundDigitWidth = 10;
// Where the number of rounds starts when it fills its places, right after the slash.
constexpr float kRoundTotalX = 455;

// The value is left to the caller: init sets gold and shovels to 0, while the two round numbers
// wait for setRound and setCurrentRound.
TD_ImgNum* makeNumber(const char* sheet, int digitWidth, int bits, engine::Vec2 position, const char* name)
{
    TD_ImgNum* number = TD_ImgNum::create();
    number->setNumImage(sheet);
    number->setNumWidth(digitWidth);
    number->setBits(bits);
    number->setPosition(position);
    number->setName(name);
    return number;
}
}  // namespace

TD_GameMenu* TD_GameMenu::create()
{
    return engine::createAutoreleased<TD_GameMenu>();
}

bool TD_GameMenu::init()
{
    if (!engine::Layer::init()) return false;
    engine::Size visible = engine::Director::instance().getVisibleSize();
    float w = visible.width;
    float h = visible.height;

    if (engine::Sprite* bar = engine::Sprite::create("ui/game_menu_bg.png")) {
        bar->setName("hudBar");
        // Stays 0 when the picture cannot be made, and getBarHeight then reports no bar at all.
        barHeight = bar->getContentSize().height;
        bar->setAnchorPoint({0, 0});
        bar->setPosition(0, h - barHeight);
        addChild(bar);
    }
    roundBar = engine::Sprite::create("ui/round_bar.png");
    if (roundBar) {
        roundBar->setAnchorPoint({0, 0.5f});
        roundBar->setPosition(308, h - 25);
        roundBar->setName("roundBar");
        // The full width is kept because updateRoundBar later cuts the texture rectangle down; it
        // is both the base of the step per round and the upper limit.
        roundBarWidth = roundBar->getContentSize().width;
        addChild(roundBar);
    }
    roundTotalNum = makeNumber("ui/font3.png", kRoundDigitWidth, kRoundBits, {kRoundTotalX, h - 25}, "roundTotal");
    roundCurrentNum = makeNumber("ui/font3.png", kRoundDigitWidth, kRoundBits, {420, h - 25}, "roundCurrent");
    addChild(roundTotalNum);
    addChild(roundCurrentNum);
    if (engine::Sprite* slash = engine::Sprite::create("ui/gang.png")) {
        slash->setName("roundSlash");
        slash->setPosition(308 + roundBarWidth / 2, h - 25);
        addChild(slash);
    }
    goldNum = makeNumber("ui/font2.png", 20, kGoldBits, {47, h - 27}, "gold");
    goldNum->setValue(0);
    addChild(goldNum);
    shovelNum = makeNumber("ui/font2.png", 20, kGoldBits, {190, h - 27}, "shovels");
    shovelNum->setValue(0);
    addChild(shovelNum);

    menu = engine::Menu::create();
    menu->setName("hudMenu");
    addChild(menu);
    pauseButton = TD_CustomBtn::create("ui/pause_btn.png", "", this, &TD_GameMenu::pauseEvent);
    TD_CustomBtn* menuButton = TD_CustomBtn::create("ui/option_btn.png", "ui/option_btn_press.png", this,
                                                    &TD_GameMenu::menuEvent);
    speedUpButton = TD_CustomBtn::create("ui/speedUp_btn.png", "", this, &TD_GameMenu::speedUpEvent);
    struct Placed {
        TD_CustomBtn* button;
        float fromRight;
        const char* name;
    };
    // fromRight counts from the right edge of the screen: at a width of 960 the pause button's x
    // is 480 - 170 = 310 from the centre, which is 790 from the left.
    for (const Placed& placed : {Placed{pauseButton, 170, "pauseButton"}, Placed{menuButton, 100, "menuButton"},
                                 Placed{speedUpButton, 30, "speedUpButton"}}) {
        if (!placed.button) continue;
        // The menu's origin is the screen's centre.
        placed.button->setPosition(w / 2 - placed.fromRight, h / 2 - placed.button->getContentSize().height / 2);
        placed.button->setName(placed.name);
        menu->addChild(placed.button);
    }
    setTouchEnabled(true);
    return true;
}

void TD_GameMenu::setGold(int value)
{
    if (goldNum) goldNum->setValue(value);
}

int TD_GameMenu::getShownGold() const
{
    // -1 means there is no number field, so it cannot be mistaken for a shown 0.
    return goldNum ? goldNum->getValue() : -1;
}

// The pop-up becomes a child of the game layer, so without one nothing is shown. The gold number
// on the bar is not touched here; it changes through setGold.
void TD_GameMenu::showGold(int amount, const engine::Vec2& position)
{
    TD_GameMain* gameMain = game;
    if (!gameMain) return;
    engine::Layer* popUp = engine::Layer::create();
    popUp->setName("goldPopUp");
    if (engine::Sprite* board = engine::Sprite::create("ui/get_money_board.png")) popUp->addChild(board);
    TD_ImgNum* number = makeNumber("ui/font1.png", 10, 4, {-16, 0}, "goldPopUpNumber");
    number->setValue(amount);
    popUp->addChild(number);
    popUp->setPosition(position);
    gameMain->addChild(popUp);
    // The pop-up hops in place while its pictures fade; the end of the fade takes it away.
    TD_Animation::jumpTo<TD_GameMenu>(popUp, nullptr, 0.8f, position, 50, nullptr, nullptr);
    // The fade runs 0.1 seconds longer than the hop, so the pop-up has landed before it is taken
    // away.
    TD_Animation::fadeOut(popUp, this, 0.9f, &TD_GameMenu::showGoldEnd, popUp);
}

void TD_GameMenu::showGoldEnd(engine::Ref* popUp)
{
    // One call per faded child; the first one takes the pop-up away.
    auto* node = static_cast<engine::Node*>(popUp);
    if (node->getParent()) node->removeFromParent(true);
}

void TD_GameMenu::setRound(int count)
{
    // At least one round keeps the division for the step width below away from zero.
    if (count < 1) count = 1;
    roundCount = count;
    if (roundTotalNum) {
        roundTotalNum->setValue(count);
        // The digits stand at the right of their places: a shorter number moves left to keep its
        // first digit beside the slash, as the current round's last digit is on its other side.
        const int digits = static_cast<int>(std::to_string(count).size());
        // With 8 rounds there is one digit, so x is 455 - (2 - 1) * 10 = 445; with 12 rounds both
        // places are filled and x stays 455.
        roundTotalNum->setPositionX(kRoundTotalX - static_cast<float>((kRoundBits - digits) * kRoundDigitWidth));
    }
    roundStepWidth = roundBarWidth / static_cast<float>(count);
    // The current round is kept, so a new total rescales the bar around it; only setCurrentRound
    // moves it.
    updateRoundBar();
}

void TD_GameMenu::setCurrentRound(int index)
{
    currentRound = index + 1;
    if (roundCurrentNum) roundCurrentNum->setValue(currentRound);
    updateRoundBar();
}

// Shows the bar's left part in proportion to the rounds reached. With a bar 200 wide and 10 rounds
// the step is 20, so round 3 shows 60.
void TD_GameMenu::updateRoundBar()
{
    if (!roundBar) return;
    engine::Rect rect = roundBar->getTextureRect();
    float width = static_cast<float>(currentRound) * roundStepWidth;
    // A round number beyond the total would ask for more than the picture has, so the bar stops at
    // its full width.
    rect.size.width = width < roundBarWidth ? width : roundBarWidth;
    roundBar->setTextureRect(rect);
}

void TD_GameMenu::setTieQiaoNum(int count)
{
    shovelCount = count;
    if (shovelNum) shovelNum->setValue(count);
}

void TD_GameMenu::hostPause()
{
    // A pause the player made is left before the host flag is set, so hostResume will not undo it.
    if (paused) return;
    pauseEvent(nullptr);
    // Must come after pauseEvent, which clears this flag on each toggle it carries out.
    pausedByHost = true;
}

void TD_GameMenu::hostResume()
{
    // pauseEvent is a toggle, so calling it while not paused would pause the stage instead of
    // resuming it.
    if (pausedByHost && paused) pauseEvent(nullptr);
}

void TD_GameMenu::pauseEvent(engine::Ref* sender)
{
    TD_GameMain* gameMain = game;
    if (sender && gameMain && gameMain->isTeaching()) return;
    // Any toggle ends the host's claim on the pause; hostPause sets the flag again after its own
    // call.
    pausedByHost = false;
    if (!paused) {
        if (pauseButton) {
            pauseButton->press();
            pauseButton->setNormalImage("ui/pause_btn_press.png");
        }
        if (gameMain) {
            gameMain->stopUpdate();
            gameMain->setPaused(true);
        }
        paused = true;
        // Pausing puts the arrow and the building menu away, and resuming does not bring them
        // back.
        if (TD_BuildMenu* buildMenu = gameMain ? gameMain->getBuildMenu() : nullptr) {
            buildMenu->hideSelectArrow();
            buildMenu->hideBuildingMenu();
        }
        TD_SoundManage::stopAllSound();
    } else {
        if (gameMain) {
            gameMain->startUpdate();
            gameMain->setPaused(false);
        }
        paused = false;
        if (pauseButton) {
            pauseButton->setNormalImage("ui/pause_btn.png");
            pauseButton->unselected();
        }
    }
}

void TD_GameMenu::speedUpEvent(engine::Ref* sender)
{
    TD_GameMain* gameMain = game;
    if (sender && gameMain && gameMain->isTeaching()) return;
    speededUp = !speededUp;
    if (speedUpButton) {
        speedUpButton->setNormalImage(speededUp ? "ui/speedUp_btn_press.png" : "ui/speedUp_btn.png");
        if (speededUp) {
            speedUpButton->press();
        } else {
            speedUpButton->unselected();
        }
    }
    // Called after the flag has flipped, so isSpeededUp already answers with the new state.
    if (gameMain) gameMain->speedUp();
}

// Clears the pause flags and the button directly; going through pauseEvent would also call
// startUpdate on the game layer.
void TD_GameMenu::resetButtons()
{
    paused = false;
    pausedByHost = false;
    if (pauseButton) {
        pauseButton->setNormalImage("ui/pause_btn.png");
        pauseButton->unselected();
    }
    // The speed does go through its toggle, so that the game layer follows. The test matters,
    // since toggling at normal speed would switch double speed on.
    if (speededUp) speedUpEvent(nullptr);
}
