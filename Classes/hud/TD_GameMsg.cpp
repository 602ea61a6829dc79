// The message overlay's countdown, its touch handler and its clearing.
#include "hud/TD_GameMsg.h"

#include <cstdio>

#include "battlefield/TD_GameMain.h"
#include "data/MapXml.h"
#include "data/TD_Animation.h"
#include "data/TD_SoundManage.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "hud/TD_GameMenu.h"

namespace {
// About half of 255, so the field still shows through behind the countdown.
constexpr unsigned char kDimmerAlpha = 125;
constexpr unsigned char kBlack = 255;
}  // namespace

TD_GameMsg* TD_GameMsg::create()
{
    return engine::createAutoreleased<TD_GameMsg>();
}

bool TD_GameMsg::init()
{
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

// Brings the overlay back to its starting state. It also clears the flags touchBegan decides by,
// so whatever is to be shown next must be started after this call.
void TD_GameMsg::clearData()
{
    stopAllActions();
    removeAllChildren(true);
    unschedule(&TD_GameMsg::lightAni);
    unschedule(&TD_GameMsg::reviveAni);
    // The removed children are what these pointers referred to, so none may be kept.
    menu = nullptr;
    panel = nullptr;
    lightSprite = nullptr;
    reviveButton = nullptr;
    teachCaption = nullptr;
    teachMarker = nullptr;
    teachHand = nullptr;
    teachLayer = nullptr;
    losePanel = nullptr;
    starsToShow = 0;
    starSlot = 1;
    countdownValue = 3;
    countdownShown = false;
    panelShown = false;
    noticeShown = false;
    finalWinShown = false;
    shovelTipShown = false;
    // The flows that leave the stage switched it off.
    setTouchEnabled(true);
}

// The dimmer is a child of this layer, so clearData removes it along with the rest.
engine::Layer* TD_GameMsg::addDimmer(unsigned char alpha)
{
    engine::Size size = engine::Director::instance().getVisibleSize();
    engine::LayerColor* dimmer = engine::LayerColor::create(engine::Color4B{0, 0, 0, alpha}, size.width, size.height);
    addChild(dimmer);
    return dimmer;
}

// --- countdown ---

void TD_GameMsg::showCount()
{
    TD_GameMain* gameMain = game;
    MapXml* record = gameMain ? gameMain->getCurrentMapData() : nullptr;
    // Without a map record, or with no new turret in it, the countdown starts at once. Otherwise
    // the notice comes first and a touch leads on from it.
    if (!record || record->newTurret == 0) {
        enterCount();
        return;
    }
    showNewTurret(record->newTurret);
    setTouchEnabled(true);
    noticeShown = true;
    // A record can only come from a game layer, so gameMain is not null here.
    gameMain->setUserInteractive(false);
}

void TD_GameMsg::enterCount()
{
    engine::Layer* dimmer = addDimmer(kDimmerAlpha);
    dimmer->setName("countdown");
    engine::Layer* holder = engine::Layer::create();
    holder->setName("countdownHolder");
    dimmer->addChild(holder);
    countdownValue = 3;
    countdownShown = true;
    // The first digit appears after one second; the holder travels through the steps as their
    // argument.
    TD_Animation::delayTime(dimmer, this, 1.0f, &TD_GameMsg::countDown, holder);
}

// Alternates with countDownEnd and runs five times for one countdown: with 3, 2, 1 and 0 it shows
// a picture, and with -1 it clears the overlay and starts play.
void TD_GameMsg::countDown(engine::Ref* object)
{
    auto* holder = static_cast<engine::Node*>(object);
    if (countdownValue < 0) {
        // This removes the holder too, so nothing after it may use the holder, and it sets
        // countdownValue back to 3.
        clearData();
        if (TD_GameMain* gameMain = game) gameMain->startUpdate();
        return;
    }
    engine::Size visible = engine::Director::instance().getVisibleSize();
    char picture[32];
    std::snprintf(picture, sizeof picture, "ui/time_%d.png", countdownValue);
    engine::Sprite* digit = engine::Sprite::create(picture);
    holder->removeAllChildren(false);
    if (countdownValue > 0) {
        // countDownEnd leaves the holder shrunk, so its scale is set anew for each digit.
        holder->setScale(1.0f);
        TD_Animation::scaleBy(holder, this, 0.05f, {2, 2}, &TD_GameMsg::countDownEnd, holder, 0);
    } else {
        holder->setScale(1.5f);
        TD_Animation::scaleBy(holder, this, 0.3f, {0.5f, 0.5f}, &TD_GameMsg::countDownEnd, holder, 0.5f);
        TD_Animation::rotationTo<TD_GameMsg>(holder, nullptr, 0.4f, 720, nullptr, nullptr);
    }
    if (digit) {
        // The holder scales about its centre, so the digit stands there.
        digit->setPosition(visible.width / 2, visible.height / 2);
        digit->setName("countdownDigit");
        holder->addChild(digit);
    }
    TD_SoundManage::playSound(countdownValue > 0 ? "iphonehd/sound/count.ogg" : "iphonehd/sound/go.ogg", false);
    // Lowered after the picture and sound are chosen, so countDownEnd already sees the value of
    // the next step.
    --countdownValue;
}

void TD_GameMsg::countDownEnd(engine::Ref* object)
{
    auto* holder = static_cast<engine::Node*>(object);
    // After the picture for 1 the value is 0 and one more picture follows; after the one for 0 it
    // is -1, and the holder shrinks away to nothing.
    if (countdownValue >= 0) {
        TD_Animation::scaleBy(holder, this, 0.1f, {0.6f, 0.6f}, &TD_GameMsg::countDown, holder, 0.5f);
    } else {
        TD_Animation::scaleBy(holder, this, 0.2f, {0, 0}, &TD_GameMsg::countDown, holder, 0);
    }
}

// --- touches ---

bool TD_GameMsg::touchBegan(engine::Touch*)
{
    if (finalWinShown) {
        engine::Layer* black = addDimmer(kBlack);
        black->setOpacity(0);
        TD_Animation::fadeIn(black, this, 0.2f, &TD_GameMsg::showBlackLayer, black);
        // Keeps another touch from starting a second fade; showBlackLayer switches input on again.
        setUserInteractive(false);
        return true;
    }
    if (noticeShown) {
        clearData();
        // The shovel tip comes between notice and countdown if there is one to show; its own touch
        // then starts the countdown.
        if (!showShovelTip()) enterCount();
        return true;
    }
    if (shovelTipShown) {
        clearData();
        enterCount();
        return true;
    }
    // A touch during the countdown ends here as well, unclaimed, so it cannot cut the countdown
    // short.
    return false;
}

void TD_GameMsg::showBlackLayer(engine::Ref* node)
{
    // The fade-in before leaving for stage selection, or the fade-out after a reset.
    if (finalWinShown) {
        // Undoes the switch-off in touchBegan; clearData restores setTouchEnabled but not this.
        setUserInteractive(true);
        TD_GameMain* gameMain = game;
        // Leaving through the HUD also removes any menu panel still open there.
        if (gameMain && gameMain->getGameMenu()) gameMain->getGameMenu()->selectStage(nullptr);
        return;
    }
    static_cast<engine::Node*>(node)->removeFromParent(true);
}
