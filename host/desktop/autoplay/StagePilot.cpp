/*
 * Turns each look at a running stage into at most one tap. `step` goes through the states in a
 * fixed order: a wait after a tap, a restart under way, a win or lose panel, the tutorial, a
 * notice, the countdown, an open menu, then play. The first that applies takes the look, and in
 * play a field task already begun goes before the speed and the pause. `count` runs apart from
 * `step`, so looks spent waiting still enter the record. Once `resultOut` is set the record is
 * frozen, and only the panel is still answered.
 */
#include "autoplay/StagePilot.h"

#include "autoplay/BotFinger.h"
#include "autoplay/SceneLookup.h"
#include "battlefield/MapNode.h"
#include "battlefield/ObjButton.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/TD_TurretXml.h"
#include "data/TurretData.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"
#include "turrets/TD_BuildMenu.h"

namespace {
// Looks left idle after a tap so the game can answer it: with 20, the next 20 calls of `step`
// return and the 21st acts again.
constexpr int kTapFrames = 20;
// The win and lose panels pop and count their stars before their buttons are worth a tap.
constexpr int kPanelFrames = 75;
// A panel still standing this long after its button was tapped did not take the tap.
constexpr int kPanelRetryFrames = 120;
// The pause is tried once, a while into play, and held this long.
constexpr double kPauseAtSeconds = 12;
// Counted only once the wait after the pausing tap has run out, so the game stands paused for
// about 20 + 30 = 50 looks.
constexpr int kPauseFrames = 30;
constexpr int kTutorialKind = 101;
}  // namespace

StagePilot::StagePilot(const AutoplaySettings& playSettings) : settings(playSettings), field(playSettings) {}

// One pilot serves stage after stage, so every field that carries state has to be put back here.
// The -1 in `obstaclesAtStart` means not counted yet; `step` counts at its first look with no
// panel up.
void StagePilot::begin(const std::string& stageKey)
{
    field.reset();
    result = StageResult{};
    result.stage = stageKey;
    resultOut = resultTaken = false;
    afterWin = AfterWin::Stay;
    wait = 0;
    panelFrames = 0;
    panelTapped = -1;
    revivesThisAttempt = 0;
    awaitingRestart = false;
    pausePhase = 0;
    pauseFrames = 0;
    teachStep = 0;
    obstaclesAtStart = -1;
    speedChosen = false;
}

// Hands out a copy, and only once per `begin`; `isOver` stays true afterwards.
bool StagePilot::takeResult(StageResult& out)
{
    if (!resultOut || resultTaken) return false;
    resultTaken = true;
    out = result;
    return true;
}

// On false nothing was touched. Callers then leave their state and `wait` as they are, so the same
// tap is tried again at the next look.
bool StagePilot::tap(BotFinger& finger, engine::Node* node)
{
    if (!node || !SceneLookup::isShown(node)) return false;
    const engine::Vec2 at = SceneLookup::centreOnScreen(node);
    if (!SceneLookup::isOnScreen(at)) return false;
    finger.tap(at);
    return true;
}

int StagePilot::liveObstacles(TD_GameMain& game) const
{
    return game.getGameMap() ? static_cast<int>(game.getGameMap()->getMapObjs().size()) : 0;
}

// A reset does not go through `begin`, so frames and seconds add up over all attempts at the
// stage.
void StagePilot::count(float dt)
{
    TD_GameMain* game = getGameMain();
    if (!game || resultOut) return;
    ++result.frames;
    if (game->isStarted() && game->getPlayState() == TD_GameMain::kPlaying && !game->isPaused()) {
        result.gameSeconds += dt;
    }
}

void StagePilot::step(BotFinger& finger)
{
    TD_GameMain* game = getGameMain();
    TD_GameMsg* messages = game ? game->getGameMsg() : nullptr;
    if (!game || !messages || !game->getGameMenu()) return;
    if (wait > 0) {
        --wait;
        return;
    }
    // Comes before the panel check, so a lose panel still standing after the reset button was
    // tapped is not answered a second time.
    if (awaitingRestart) {
        // The reset tears the stage down and sets it up again before its countdown.
        if (!game->isStarted()) {
            awaitingRestart = false;
            field.reset();
        }
        return;
    }
    if (messages->isPanelShown()) {
        onPanel(finger, *game);
        return;
    }
    // With no panel up both counters start over, so the next panel gets its full 75 looks before a
    // tap.
    panelFrames = 0;
    panelTapped = -1;
    if (resultOut) return;
    // Taken once, before the bot can clear anything; a reset keeps the first count.
    if (obstaclesAtStart < 0) obstaclesAtStart = liveObstacles(*game);
    if (!messages->isTeachingDone()) {
        tutorial(finger, *game);
        return;
    }
    if (messages->isNoticeShown() || messages->isShovelTipShown()) {
        const engine::Size screen = engine::Director::instance().getVisibleSize();
        finger.tap({screen.width / 2, screen.height / 2});
        wait = kTapFrames;
        return;
    }
    if (messages->isCounting() || !game->isStarted()) return;
    if (game->getPlayState() == TD_GameMain::kMenuOpen) {
        // Opened from outside (the window lost focus): back to the stage.
        if (tap(finger, SceneLookup::find(game->getGameMenu(), "continueButton"))) wait = kTapFrames;
        return;
    }
    if (game->getPlayState() == TD_GameMain::kPlaying) play(finger, *game);
}

void StagePilot::tutorial(BotFinger& finger, TD_GameMain& game)
{
    TD_GameMsg& messages = *game.getGameMsg();
    TD_BuildMenu& menu = *game.getBuildMenu();
    const int step = messages.getTeachingStep();
    const TurretData* record = game.getTurretXml() ? game.getTurretXml()->getTurretData(kTutorialKind) : nullptr;
    // The tutorial's build and upgrade are the player's spending too.
    if (record && step != teachStep) {
        // Spending is read from the tutorial's own progress, not from the tap: going from step 2
        // to 3 means the turret was built, from 4 to the done step that it was upgraded. A tap
        // that did not take is thus never counted.
        if (teachStep == 2 && step == 3) {
            ++result.built;
            ++result.builtKinds[kTutorialKind];
            result.goldSpent += record->cost[0];
        } else if (teachStep == 4 && step == TD_GameMsg::kTeachDoneStep) {
            ++result.upgraded;
            result.goldSpent += record->cost[1];
        }
    }
    teachStep = step;
    const int row = TD_GameMsg::kTeachRow, col = TD_GameMsg::kTeachCol;
    switch (step) {
    // Steps 1 and 3 tap the same tile, first empty and then holding the turret.
    case 1:
    case 3: finger.tap(FieldPlayer::tileOnScreen(row, col)); break;
    case 2: {
        engine::Node* icon = SceneLookup::find(menu.getBuildingPanel(), "turretIcon" + std::to_string(kTutorialKind));
        // The icon is tapped only at nearly full scale. Returning without a wait looks again at
        // the next call.
        if (!icon || icon->getScale() < 0.99f || !tap(finger, icon)) return;
        break;
    }
    case 4:
        if (!tap(finger, menu.getUpgradeButton())) return;
        break;
    default: {
        // "Tap anywhere to start": a tap on the road, where nothing else answers it.
        const std::vector<MapNode*>& road = game.getStagePath();
        if (road.empty()) return;
        const MapNode* middle = road[road.size() / 2];
        finger.tap(FieldPlayer::tileOnScreen(middle->row, middle->col));
        break;
    }
    }
    wait = kTapFrames;
}

void StagePilot::play(BotFinger& finger, TD_GameMain& game)
{
    TD_GameMenu& hud = *game.getGameMenu();
    if (hud.isPaused()) {
        ++pauseFrames;
        // A pause the bot did not start (phase other than 1) is ended at the first look. Either
        // way the phase becomes 2, so no further pause is tried in this stage.
        if (pausePhase != 1 || pauseFrames >= kPauseFrames) {
            if (tap(finger, SceneLookup::find(&hud, "pauseButton"))) {
                pausePhase = 2;
                wait = kTapFrames;
            }
        }
        return;
    }
    if (field.isBusy()) {
        field.step(finger, result);
        return;
    }
    if (!speedChosen) {
        // At normal speed the bot spends the looks the tap and its lift would take, so both speeds
        // see the same game.
        if (settings.speed == 1) {
            speedChosen = true;
            wait = kTapFrames + 1;
        } else if (tap(finger, SceneLookup::find(&hud, "speedUpButton"))) {
            speedChosen = true;
            wait = kTapFrames;
        }
        return;
    }
    // `speedChosen` is not cleared by a reset, so double speed found off later is switched on
    // again here.
    if (settings.speed == 2 && !game.isSpeedUp()) {
        if (tap(finger, SceneLookup::find(&hud, "speedUpButton"))) wait = kTapFrames;
        return;
    }
    if (pausePhase == 0 && result.gameSeconds >= kPauseAtSeconds) {
        if (tap(finger, SceneLookup::find(&hud, "pauseButton"))) {
            pausePhase = 1;
            pauseFrames = 0;
            wait = kTapFrames;
        }
        return;
    }
    field.step(finger, result);
}

void StagePilot::onPanel(BotFinger& finger, TD_GameMain& game)
{
    ++panelFrames;
    if (panelTapped >= 0) ++panelTapped;
    if (panelFrames < kPanelFrames) return;
    // After a tap the count runs from 0 and the panel is left alone until it reaches 120; -1 lets
    // the first tap through.
    if (panelTapped >= 0 && panelTapped < kPanelRetryFrames) return;
    TD_GameMsg& messages = *game.getGameMsg();
    if (game.getPlayState() == TD_GameMain::kLost) {
        if (resultOut && afterWin == AfterWin::Leave &&
            tap(finger, SceneLookup::find(&messages, "backButton"))) {
            panelTapped = 0;
            return;
        }
        onLoss(finger, game);
        return;
    }
    if (game.getPlayState() != TD_GameMain::kWon) return;
    // The record is closed before any button is tapped. With `Stay` the panel is left standing,
    // and later looks come back here until `proceed` names another mode.
    if (!resultOut) conclude(game, true);
    bool tapped = false;
    if (messages.isFinalWinShown()) {
        if (afterWin == AfterWin::Leave) {
            const engine::Size screen = engine::Director::instance().getVisibleSize();
            finger.tap({screen.width / 2, screen.height / 2});
            tapped = true;
        }
    } else if (afterWin == AfterWin::Next) {
        tapped = tap(finger, SceneLookup::find(&messages, "nextButton"));
    } else if (afterWin == AfterWin::Leave) {
        tapped = tap(finger, SceneLookup::find(&messages, "backButton"));
    }
    if (tapped) panelTapped = 0;
}

// A reset gives the revive back. With one of each, the first loss is revived, the second resets
// the stage, the third is revived and the fourth is final: 2 revives and 1 reset in the record.
void StagePilot::onLoss(BotFinger& finger, TD_GameMain& game)
{
    if (resultOut) return;
    TD_GameMsg& messages = *game.getGameMsg();
    engine::Node* panel = SceneLookup::find(&messages, "losePanel");
    if (settings.continuePastLoss) {
        conclude(game, false);
        return;
    }
    if (revivesThisAttempt < kMaxRevives) {
        if (tap(finger, SceneLookup::find(panel, "reviveButton"))) {
            // Counted at the tap, so a panel still up after the retry time leads on to the reset,
            // not to a second revive.
            ++revivesThisAttempt;
            ++result.revives;
            panelTapped = 0;
        }
        return;
    }
    if (result.resets < kMaxResets) {
        if (tap(finger, SceneLookup::find(panel, "resetButton"))) {
            ++result.resets;
            revivesThisAttempt = 0;
            awaitingRestart = true;
            panelTapped = 0;
        }
        return;
    }
    conclude(game, false);
}

// Closes the record without reading carrots, stars or obstacles from the game; a win shown later
// no longer changes it.
void StagePilot::abandon()
{
    if (resultOut) return;
    result.won = false;
    resultOut = true;
}

void StagePilot::conclude(TD_GameMain& game, bool won)
{
    result.won = won;
    result.carrots = won ? game.getCarrotsLeft() : 0;
    result.stars = won ? TD_GameMsg::ratingFor(result.carrots) : 0;
    // With 12 obstacles at the start and 7 now, 5 were cleared. If none were ever counted, the
    // result is 0.
    result.obstaclesCleared = obstaclesAtStart < 0 ? 0 : obstaclesAtStart - liveObstacles(game);
    resultOut = true;
}
