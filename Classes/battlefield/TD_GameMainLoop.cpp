// The main loop of the game layer: the logic step and the display step, the timer objects, double
// speed and the draw order; the enemy tip at the spawn; the back key and the map taps.
#include <algorithm>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_RoundEnemy.h"
#include "battlefield/TD_Time.h"
#include "data/GameClickAgent.h"
#include "data/TD_Animation.h"
#include "engine/core/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "turrets/TD_BuildMenu.h"
#include "turrets/TD_Turret.h"

namespace {
// Both are shorter than a frame, so each runs once per scheduler step with the step's time.
constexpr float kLogicInterval = 0.01f;
// Far below any real frame time, so the timer objects and the display step run on each scheduler
// step and not at a rate of their own.
constexpr float kTimerInterval = 0.001f;
constexpr int kSpedUpSteps = 2;
}  // namespace

// Hands the layer over from the display step to the logic step: doUpdate stops because doLogic
// sorts the field itself from here on.
void TD_GameMain::startUpdate()
{
    schedule(&TD_GameMain::doLogic, kLogicInterval);
    schedule(&TD_GameMain::timeEvent, kTimerInterval);
    unschedule(&TD_GameMain::doUpdate);
    if (roundEnemy) {
        if (roundEnemy->isRunning()) roundEnemy->resumeEvent();
        roundEnemy->startUpdate();
    }
    // doLogic returns at once in any other state, so scheduling it would not start play without
    // this.
    setPlayState(kPlaying);
    started = true;
    if (hud) hud->setUserInteractive(true);
    if (buildMenu) buildMenu->setUserInteractive(true);
    if (gameMap) gameMap->setUserInteractive(true);
    setUserInteractive(true);
    if (buildMenu) buildMenu->showTurretMenu();
}

// Halts logic and timer objects but leaves the field drawn, since doUpdate goes on sorting and
// updating turrets. The play state is not touched here; a caller such as endStage sets it.
void TD_GameMain::stopUpdate()
{
    unschedule(&TD_GameMain::doLogic);
    unschedule(&TD_GameMain::timeEvent);
    runDisplayStep();
    if (buildMenu) buildMenu->setUserInteractive(false);
    if (gameMap) gameMap->setUserInteractive(false);
    if (roundEnemy && roundEnemy->isRunning()) roundEnemy->pauseEvent();
}

void TD_GameMain::runDisplayStep()
{
    schedule(&TD_GameMain::doUpdate, kTimerInterval);
}

void TD_GameMain::doLogic(float dt)
{
    if (getPlayState() != kPlaying) return;
    if (buildMenu) buildMenu->updateBuildingIcon();
    sortZorder();
    doEnemyLogic(dt);
    doTurretLogic(dt);
    // getOutcome gives kPlaying while the stage is undecided. Any other value ends the stage
    // below, and because endStage then changes the play state and unschedules this step, the
    // result is announced once.
    const int outcome = getOutcome();
    if (outcome == kPlaying) return;
    endStage(outcome);
    events.stageEnded(outcome == kWon, getCarrotsLeft());
    GameClickAgent::onEvent(outcome == kWon ? "stageWin" : "stageLose", stageKey.c_str());
}

// Shuts down input, the round and the logic step, and stores the result last. The round is stopped
// before stopUpdate, which pauses it only if it still counts as running.
void TD_GameMain::endStage(int state)
{
    if (buildMenu) buildMenu->hideBuildingMenu();
    if (hud) hud->setUserInteractive(false);
    if (buildMenu) buildMenu->setUserInteractive(false);
    if (roundEnemy) roundEnemy->stopUpdate();
    stopUpdate();
    setPlayState(state);
}

void TD_GameMain::doUpdate(float dt)
{
    sortZorder();
    turrets.updateTurrets(dt);
    if (buildMenu) buildMenu->updateBuildingIcon();
}

void TD_GameMain::timeEvent(float dt)
{
    // By index: a timer object may register another one while it runs.
    for (std::size_t i = 0; i < timeList.size(); ++i) {
        // The size is read again on each pass, so an object added during the loop already gets its
        // first call in this step.
        if (TD_Time* object = timeList[i]) object->timeEvent(dt);
    }
}

// Adding an object twice has no effect; otherwise it would be ticked twice per step and run at
// double pace.
void TD_GameMain::addTimeObj(TD_Time* object)
{
    if (std::find(timeList.begin(), timeList.end(), object) == timeList.end()) timeList.push_back(object);
}

void TD_GameMain::removeTimeObj(TD_Time* object)
{
    auto found = std::find(timeList.begin(), timeList.end(), object);
    if (found != timeList.end()) timeList.erase(found);
}

void TD_GameMain::speedUp()
{
    setSpeedUp(!speedUpOn);
}

// Double speed runs more scheduler steps per frame and leaves each step's time alone, so the logic
// needs no case for it. The scheduler belongs to the shared Director, so the setting holds until
// it is switched back.
void TD_GameMain::setSpeedUp(bool on)
{
    speedUpOn = on;
    engine::Director::instance().getScheduler().setStepsPerFrame(on ? kSpedUpSteps : 1);
}

// Draws what stands lower on the screen in front. With a visible height of 640, a display at world
// y 100 gets z 540 and one at y 400 gets z 240.
void TD_GameMain::sortZorder()
{
    float height = engine::Director::instance().getVisibleSize().height;
    auto place = [height](engine::Node* display) {
        if (!display || !display->getParent()) return;
        // Positions are compared in world space because displays may hang under different parents.
        engine::Vec2 world = display->getParent()->convertToWorldSpace(display->getPosition());
        int z = static_cast<int>(height - world.y);
        // Reordering is skipped when z is unchanged, as this runs on every step.
        if (z != display->getZOrder()) display->getParent()->reorderChild(display, z);
    };
    for (const auto& turret : turrets.getTurretList()) {
        if (!turret->isRemove()) place(turret->getDisplay());
    }
    for (const auto& enemy : enemies.getEnemyList()) {
        if (!enemy->isRemove()) place(enemy->getDisplay());
    }
    // The overlays keep their order among themselves, messages on top: with 20 children, weather
    // gets 23, the build menu 24, the hud 25 and the messages 26.
    int n = static_cast<int>(getChildrenCount());
    if (weather) reorderChild(weather.get(), n + 3);
    if (buildMenu) reorderChild(buildMenu, n + 4);
    if (hud) reorderChild(hud, n + 5);
    if (messages) reorderChild(messages, n + 6);
}

void TD_GameMain::showEnemyTip(int row, int col)
{
    stopEnemyTip();
    // The tip can still be set after stopEnemyTip, which lets go of it only when its shrinking has
    // ended; no second tip is put beside it.
    if (enemyTip || !gameMap) return;
    engine::Sprite* tip = engine::Sprite::create("ui/here.png");
    if (!tip) return;
    // This is the centre of the cell one column right of and one row above the given one. With
    // tiles 80 wide, no offset and column 2, x is 160 + 120 = 280, the middle of column 3.
    tip->setPosition(static_cast<float>(gameMap->getObjX(col) + gameMap->getTileW() * 3 / 2),
                     static_cast<float>(gameMap->getObjY(row) + gameMap->getTileH() / 2));
    tip->setName("enemyTip");
    addChild(tip);
    enemyTip = engine::RefPtr<engine::Sprite>(tip);
    enemyTipLeaving = false;
    TD_Animation::scaleTo<TD_GameMain>(tip, nullptr, 0.3f, {1, 1}, nullptr, nullptr);
    TD_Animation::moveBy<TD_GameMain>(tip, nullptr, 0.3f, {0, 5}, nullptr, nullptr, true, true);
}

// Starts the tip's exit; enemyTipGone removes it when the shrinking is over. Until then
// enemyTipLeaving keeps callNextWave from accepting it again.
void TD_GameMain::stopEnemyTip()
{
    if (!enemyTip) return;
    enemyTipLeaving = true;
    // Ends the floating and any unfinished scaling, which would otherwise work against the
    // shrinking.
    enemyTip->stopAllActions();
    TD_Animation::scaleBy(enemyTip.get(), this, 0.3f, {0, 0}, &TD_GameMain::enemyTipGone, enemyTip.get(), 0);
}

bool TD_GameMain::isOnEnemyTip(const engine::Vec2& point) const
{
    // A tip scaled to zero has no usable inverse transform, so the conversion below would be
    // meaningless.
    if (!enemyTip || enemyTip->getScaleX() <= 0) return false;
    constexpr float kFingerMargin = 12;
    const engine::Vec2 local = enemyTip->convertToNodeSpace(convertToWorldSpace(point));
    const engine::Size size = enemyTip->getContentSize();
    // The margin widens the picture on all sides: one of 60 by 40 accepts x from -12 to 72 and y
    // from -12 to 52, in the tip's own coordinates.
    return engine::Rect(-kFingerMargin, -kFingerMargin, size.width + 2 * kFingerMargin,
                        size.height + 2 * kFingerMargin)
        .containsPoint(local);
}

bool TD_GameMain::callNextWave()
{
    if (!roundEnemy || !enemyTip || enemyTipLeaving) return false;
    const engine::Vec2 where = enemyTip->getPosition();
    const int gold = roundEnemy->callNextWave();
    // A negative amount means the round did not call a wave, so the tip stays. Zero is a called
    // wave without a reward and still returns true.
    if (gold < 0) return false;
    stopEnemyTip();
    if (gold <= 0) return true;
    earnGold(gold);
    if (hud) hud->showGold(gold, where);
    return true;
}

void TD_GameMain::enemyTipGone(engine::Ref* tip)
{
    static_cast<engine::Node*>(tip)->removeFromParent(true);
    // The reference is dropped only if it still names this tip, and only after the removal, so the
    // node stays alive while it is taken off the layer.
    if (enemyTip.get() == tip) enemyTip.reset();
}

void TD_GameMain::keyBackClicked()
{
    // Not during the countdown: its end would start play under the open menu.
    const int playState = getPlayState();
    // A stage already won or lost ignores the key. During the tutorial the menu may open even
    // though started is not yet set.
    if (hud && (started || isTeaching()) && (playState == kPlaying || playState == kMenuOpen)) {
        hud->showGameMenu();
    }
}

bool TD_GameMain::touchBegan(engine::Touch* touch)
{
    if (!gameMap || !buildMenu || !messages) return false;
    const bool teaching = !messages->isTeachingDone();
    // Under the in-game menu (the tutorial's too) the field sleeps.
    if (getPlayState() != kPlaying) return false;
    engine::Vec2 location = convertToNodeSpace(touch->getLocation());
    // A tap beside the map can yield a cell outside it; getTileAttribute answers such a cell with
    // kNoBuildTile.
    int row = gameMap->getObjRow(location.y);
    int col = gameMap->getObjCol(location.x);
    if (!teaching) {
        buildMenu->showMenu(gameMap->getTileAttribute(row, col), row, col);
        return false;
    }
    int step = messages->getTeachingStep();
    if (step < TD_Tutorial::kTeachDoneStep) {
        // Before the building steps are done only the tutorial's own cell reacts, and only at
        // steps 1 and 3, which lead to 2 and 4. At other steps the tap is dropped.
        if (row != TD_Tutorial::kTeachRow || col != TD_Tutorial::kTeachCol || (step != 1 && step != 3)) return false;
        buildMenu->showMenu(gameMap->getTileAttribute(row, col), row, col);
        messages->showTeaching(step == 1 ? 2 : 4);
        return false;
    }
    // Past the building steps (the obstacle and shovel steps come only after them) any tap ends
    // the tutorial; the field sleeps again until the countdown is over.
    messages->setTeachingDone(true);
    messages->showTeaching(TD_Tutorial::kTeachEndStep);
    buildMenu->hideBuildingMenu();
    buildMenu->hideSelectArrow();
    buildMenu->setUserInteractive(false);
    gameMap->setUserInteractive(false);
    if (hud) hud->setUserInteractive(false);
    messages->showCount();
    return false;
}
