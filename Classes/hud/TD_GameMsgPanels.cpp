// The message overlay's win and lose panels, the game-completed screen and the panels' buttons.
#include <string>

#include "battlefield/TD_Diamond.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_RoundEnemy.h"
#include "data/MapXml.h"
#include "data/TD_Animation.h"
#include "data/TD_DataManage.h"
#include "data/TD_ImgNum.h"
#include "data/TD_MapXml.h"
#include "data/TD_OptionXml.h"
#include "data/TD_Screen.h"
#include "data/TD_SoundManage.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "turrets/TD_BuildMenu.h"

namespace {
// Chapter 4, stage 9 ends the game. showWin compares both numbers, so stage 9 of another chapter
// still gets the normal win panel.
constexpr int kLastChapter = 4;
constexpr int kLastStage = 9;
constexpr unsigned char kBlack = 255;
constexpr float kHintPulseSeconds = 0.8f;
constexpr std::uint8_t kHintDimOpacity = 150;

enum ButtonKind { kBack = 1, kReset = 2, kNext = 3, kRevive = 4 };
}  // namespace

// The result has no upper cap: above 2 it is one less than the carrots, so the three-star maximum
// rests on the caller passing at most 4. Anything at or below 2 gives 1, even 0.
int TD_GameMsg::ratingFor(int carrotsLeft)
{
    return carrotsLeft > 2 ? carrotsLeft - 1 : 1;
}

// Without a game layer nothing is shown or stored. The last stage branches off to showFinalWin,
// which stores its own rating; other stages get dimmer, light, panel and buttons, then the store,
// then the pop that leads on to the stars.
void TD_GameMsg::showWin(int carrotsLeft)
{
    TD_GameMain* gameMain = game;
    if (!gameMain) return;
    TD_SoundManage::stopAllSound();
    TD_SoundManage::playMusic("iphonehd/sound/win.ogg", false);
    int rating = ratingFor(carrotsLeft);
    // showLevelEvent counts this down, one per star, after the panel's pop.
    starsToShow = rating;
    int chapter = gameMain->getChapter();
    int stage = gameMain->getStage();
    if (chapter == kLastChapter && stage == kLastStage) {
        showFinalWin(rating);
        return;
    }
    addDimmer(TD_Screen::kDimmerAlpha);
    addLight(true);
    // The panel has to come before the buttons: createPanel makes the menu, and createBtn returns
    // without adding anything when there is none.
    createPanel("ui/win_bg.png", "winPanel");
    createBtn(kReset, -113, -95);
    createBtn(kBack, 2, -95);
    createBtn(kNext, 117, -95);
    setUserInteractive(true);
    hideBuildMenuTools();

    // Works out the stage to open. With 9 stages in chapter 2, winning 2-9 gives stage 10, which
    // is above 9, so it becomes 3-1; winning 2-4 gives 2-5. Without the options table the chapter
    // stays the same.
    int nextChapter = chapter;
    int nextStageNumber = stage + 1;
    TD_OptionXml* options = gameMain->getOptionXml();
    if (options && nextStageNumber > options->getStageCount(chapter)) {
        nextChapter = chapter + 1;
        nextStageNumber = 1;
    }
    TD_DataManage::saveStageWin(chapter, stage, rating, nextChapter, nextStageNumber);
    popPanel();
}

// Does by hand what the normal path gets from createPanel and showWinEvent: it sets panelShown and
// starts the light's turning itself. It makes no menu and no stars.
void TD_GameMsg::showFinalWin(int rating)
{
    TD_GameMain* gameMain = game;
    int chapter = gameMain->getChapter();
    int stage = gameMain->getStage();
    // Written only when higher, so replaying the last stage with rating 2 keeps a stored 3.
    if (TD_DataManage::getStageLevel(chapter, stage) < rating) TD_DataManage::saveStageLevel(chapter, stage, rating);
    TD_SoundManage::stopAllSound();
    TD_SoundManage::playMusic("iphonehd/sound/win.ogg", false);
    engine::Size visible = TD_Screen::visibleSize();
    addDimmer(TD_Screen::kDimmerAlpha);
    addLight(false);
    finalWinShown = true;
    panelShown = true;
    float pictureBottom = visible.height / 2;
    if (engine::Sprite* picture = engine::Sprite::create("ui/tg.png")) {
        picture->setPosition(visible.width / 2, visible.height / 2);
        picture->setName("gameCompleted");
        addChild(picture);
        TD_Animation::fadeIn<TD_GameMsg>(picture, nullptr, 0.2f, nullptr, nullptr);
        // The hint goes midway between the picture's lower edge and the bottom of the screen. With
        // a screen 640 high and a picture 400 high the edge is at 320 - 200 = 120 and the hint at
        // 60; without the picture the hint is at 160.
        pictureBottom -= picture->getContentSize().height / 2;
    }
    // The screen has no button: the hint tells that any touch leaves it.
    if (engine::Sprite* hint = engine::Sprite::create("ui/continue_hint.png")) {
        hint->setName("continueHint");
        hint->setPosition(visible.width / 2, pictureBottom / 2);
        addChild(hint);
        hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(kHintPulseSeconds, kHintDimOpacity), engine::FadeTo::create(kHintPulseSeconds, 255))));
    }
    schedule(&TD_GameMsg::lightAni, 0.001f);
    setTouchEnabled(true);
    setUserInteractive(true);
}

// Makes the light that lightAni turns. If the picture fails to load, lightSprite is null and
// lightAni does nothing.
void TD_GameMsg::addLight(bool fade)
{
    engine::Size visible = TD_Screen::visibleSize();
    lightSprite = engine::Sprite::create("ui/light.png");
    if (!lightSprite) return;
    lightSprite->setPosition(visible.width / 2, visible.height / 2);
    lightSprite->setScale(3.5f);
    lightSprite->setName("winLight");
    addChild(lightSprite);
    if (fade) TD_Animation::fadeIn<TD_GameMsg>(lightSprite, nullptr, 0.7f, nullptr, nullptr);
}

// Shares createPanel and popPanel with the win panel, so showWinEvent and showLevelEvent run here
// too; no star appears as long as starsToShow is 0.
void TD_GameMsg::showLose()
{
    TD_GameMain* gameMain = game;
    if (!gameMain) return;
    TD_SoundManage::stopAllSound();
    TD_SoundManage::playMusic("iphonehd/sound/lose.ogg", false);
    addDimmer(TD_Screen::kDimmerAlpha);
    createPanel("ui/lose_bg.png", "losePanel");
    // Kept apart from panel so that notifyRevive can hide it.
    losePanel = panel;
    engine::Size visible = TD_Screen::visibleSize();
    TD_GameMenu* hud = gameMain->getGameMenu();
    struct RoundNumber {
        int value;
        float x;
        const char* name;
    };
    // Two counters side by side, the round reached and the number of rounds, with the slash
    // between them. Without a HUD both read 1.
    for (const RoundNumber& shown :
         {RoundNumber{hud ? hud->getCurrentRound() : 1, visible.width / 2 - 25, "loseRound"},
          RoundNumber{hud ? hud->getRoundCount() : 1, visible.width / 2 + 4, "loseRounds"}}) {
        TD_ImgNum* number = TD_ImgNum::create();
        number->setNumImage("ui/font3.png");
        number->setNumWidth(10);
        number->setBits(2);
        number->setValue(shown.value);
        number->setPosition(shown.x, visible.height / 2 - 21);
        number->setName(shown.name);
        panel->addChild(number);
    }
    if (engine::Sprite* slash = engine::Sprite::create("ui/gang.png")) {
        slash->setPosition(visible.width / 2 + 1, visible.height / 2 - 21);
        panel->addChild(slash);
    }
    createBtn(kReset, -113, -95);
    createBtn(kRevive, 2, -95);
    createBtn(kBack, 117, -95);
    setUserInteractive(true);
    hideBuildMenuTools();
    popPanel();
    // Every 0.8 seconds the revive button swaps its picture to draw the eye.
    schedule(&TD_GameMsg::reviveAni, 0.8f);
}

void TD_GameMsg::createPanel(const char* picture, const char* name)
{
    engine::Size visible = TD_Screen::visibleSize();
    panel = engine::Layer::create();
    panel->setName(name);
    if (engine::Sprite* board = engine::Sprite::create(picture)) {
        board->setPosition(visible.width / 2, visible.height / 2);
        panel->addChild(board);
    }
    addChild(panel);
    // The menu hangs in the panel, so popPanel scales the buttons together with the board and
    // notifyRevive hides them with it.
    if (!menu) {
        menu = engine::Menu::create();
        menu->setName("msgMenu");
        panel->addChild(menu);
    }
    panelShown = true;
}

// The position is relative to the menu. A kind without a case, or an item that could not be made,
// adds nothing.
void TD_GameMsg::createBtn(int kind, float x, float y)
{
    if (!menu) return;
    engine::MenuItemImage* item = nullptr;
    switch (kind) {
    case kBack:
        item = engine::MenuItemImage::create("ui/back_btn.png", "ui/back_btn.png", this, &TD_GameMsg::backEvent);
        if (item) item->setName("backButton");
        break;
    case kReset:
        item = engine::MenuItemImage::create("ui/reset_btn.png", "ui/reset_btn.png", this, &TD_GameMsg::resetEvent);
        if (item) item->setName("resetButton");
        break;
    case kNext:
        item = engine::MenuItemImage::create("ui/next_btn.png", "ui/next_btn.png", this, &TD_GameMsg::nextEvent);
        if (item) item->setName("nextButton");
        break;
    case kRevive:
        item = engine::MenuItemImage::create("ui/revive.png", "ui/revive_press.png", this, &TD_GameMsg::reviveEvent);
        if (item) item->setName("reviveButton");
        // Stored even when null; reviveAni checks it before use.
        reviveButton = item;
        break;
    default: break;
    }
    if (!item) return;
    item->setPosition(x, y);
    menu->addChild(item);
}

// First link of the opening animation: the panel grows to 1.2, showWinEvent then scales it by 0.8,
// which settles it at 0.96, and showLevelEvent follows.
void TD_GameMsg::popPanel()
{
    TD_Animation::scaleTo(panel, this, 0.25f, {1.2f, 1.2f}, &TD_GameMsg::showWinEvent, panel);
}

void TD_GameMsg::hideBuildMenuTools()
{
    TD_GameMain* gameMain = game;
    if (!gameMain || !gameMain->getBuildMenu()) return;
    gameMain->getBuildMenu()->hideToolMenu(1.0f);
    gameMain->getBuildMenu()->hideSelectArrow();
}

// Runs after the pop of both the win and the lose panel.
void TD_GameMsg::showWinEvent(engine::Ref* panelNode)
{
    auto* node = static_cast<engine::Node*>(panelNode);
    TD_Animation::scaleBy(node, this, 0.2f, {0.8f, 0.8f}, &TD_GameMsg::showLevelEvent, node, 0.3f);
    schedule(&TD_GameMsg::lightAni, 0.001f);
    // The animation's callback comes later, so the slot is back at 1 before the first star is
    // placed.
    starSlot = 1;
}

// Places one star and calls itself again from the end of that star's animation until starsToShow
// is 0. A rating of 2 puts stars at 98 left and 2 right of the centre, then stops; a third would
// stand 102 right.
void TD_GameMsg::showLevelEvent(engine::Ref* panelNode)
{
    if (starsToShow <= 0) return;
    auto* node = static_cast<engine::Node*>(panelNode);
    engine::Size visible = TD_Screen::visibleSize();
    engine::Sprite* star = engine::Sprite::create("ui/score_icon.png");
    // An empty sprite takes the picture's place, because the star's animation is what brings the
    // next one and the count down.
    if (!star) star = engine::Sprite::create();
    star->setPosition(visible.width / 2 - 98 + static_cast<float>(starSlot - 1) * 100, visible.height / 2 - 1);
    star->setScale(2.0f);
    star->setName("star" + std::to_string(starSlot));
    node->addChild(star);
    --starsToShow;
    ++starSlot;
    TD_Animation::scaleBy(star, this, 0.2f, {0.6f, 0.6f}, &TD_GameMsg::showLevelEvent, node, 0);
}

// Adds 0.2 degrees a call, so a full turn takes about 1800 calls, and starts over at 0 to keep the
// angle below 360.
void TD_GameMsg::lightAni(float)
{
    if (!lightSprite) return;
    float rotation = lightSprite->getRotation() + 0.2f;
    lightSprite->setRotation(rotation >= 360 ? 0 : rotation);
}

void TD_GameMsg::reviveAni(float)
{
    if (!reviveButton) return;
    if (reviveButton->isSelected()) {
        reviveButton->unselected();
    } else {
        reviveButton->selected();
    }
}

// --- the panels' buttons ---

void TD_GameMsg::resetEvent(engine::Ref*)
{
    // Input goes off before the fade, since the reset itself comes only 0.3 seconds later and a
    // second tap would queue another.
    setUserInteractive(false);
    engine::Layer* black = addDimmer(kBlack);
    // addDimmer returns an opaque layer here; starting from 0 lets the fade darken the stage
    // gradually.
    black->setOpacity(0);
    TD_Animation::fadeIn(black, this, 0.3f, &TD_GameMsg::resetEnd, black);
}

// The stage is reset behind the black screen. A new opaque layer then fades out to uncover the
// restarted stage, and showBlackLayer receives it at the end.
void TD_GameMsg::resetEnd(engine::Ref*)
{
    TD_GameMain* gameMain = game;
    if (!gameMain) return;
    gameMain->resetStage();
    engine::Layer* black = addDimmer(kBlack);
    TD_Animation::fadeOut(black, this, 0.2f, &TD_GameMsg::showBlackLayer, black);
}

void TD_GameMsg::backEvent(engine::Ref*)
{
    setTouchEnabled(false);
    if (menu) menu->setTouchEnabled(false);
    engine::Layer* black = addDimmer(kBlack);
    black->setOpacity(0);
    TD_Animation::fadeIn(black, this, 0.5f, &TD_GameMsg::backMain, black);
}

// Leaving the stage is the last step; nothing of this layer is used after it.
void TD_GameMsg::backMain(engine::Ref* node)
{
    static_cast<engine::Node*>(node)->removeFromParent(true);
    if (TD_GameMain* gameMain = game) gameMain->backToFrontEnd();
}

void TD_GameMsg::nextEvent(engine::Ref*)
{
    setTouchEnabled(false);
    if (menu) menu->setTouchEnabled(false);
    enterNextStage(true);
}

void TD_GameMsg::enterNextStage(bool next)
{
    if (!next) {
        setTouchEnabled(true);
        return;
    }
    engine::Layer* black = addDimmer(kBlack);
    black->setOpacity(0);
    TD_Animation::fadeIn(black, this, 0.5f, &TD_GameMsg::nextStage, black);
}

// clearData takes away the panel and the black layer before the game layer moves on, so the next
// stage's messages start on an empty overlay.
void TD_GameMsg::nextStage(engine::Ref*)
{
    TD_GameMain* gameMain = game;
    if (!gameMain) return;
    clearData();
    gameMain->nextStage();
}

void TD_GameMsg::reviveEvent(engine::Ref*)
{
    notifyRevive();
}

// Unlike the other buttons, this one turns black at once: the layer stays opaque at the start and
// fades out over 1.5 seconds. beginRevive is called before that fade, revive after it.
void TD_GameMsg::notifyRevive()
{
    TD_GameMain* gameMain = game;
    if (!gameMain) return;
    if (losePanel) losePanel->setVisible(false);
    if (menu) menu->setTouchEnabled(false);
    gameMain->beginRevive();
    engine::Layer* black = addDimmer(kBlack);
    TD_Animation::fadeOut(black, this, 1.5f, &TD_GameMsg::revive, black);
}

// The overlay is emptied first, lose panel included, and only then does the game layer resume.
void TD_GameMsg::revive(engine::Ref*)
{
    TD_GameMain* gameMain = game;
    if (!gameMain) return;
    clearData();
    gameMain->revive();
}
