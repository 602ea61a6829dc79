#include "battlefield/TD_GameMain.h"

#include <algorithm>
#include <cstdio>

#include "battlefield/ObjButton.h"
#include "battlefield/TD_Diamond.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_RoundEnemy.h"
#include "battlefield/TD_StageExit.h"
#include "battlefield/TD_Time.h"
#include "data/GameClickAgent.h"
#include "data/MapXml.h"
#include "data/TD_Animation.h"
#include "data/TD_DataManage.h"
#include "data/TD_EnemyXml.h"
#include "data/TD_MapXml.h"
#include "data/TD_ObjInfo.h"
#include "data/TD_OptionXml.h"
#include "data/TD_ResManage.h"
#include "data/TD_SoundManage.h"
#include "data/TD_TurretXml.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "turrets/TD_BuildMenu.h"
#include "turrets/TD_Turret.h"

namespace {
// Both are shorter than a frame, so each runs once per scheduler step with the step's time.
constexpr float kLogicInterval = 0.01f;
constexpr float kTimerInterval = 0.001f;
constexpr int kSpedUpSteps = 2;
constexpr int kMapTag = 200;
constexpr int kOverlayTag = 202;
// The one stage with the tutorial.
constexpr const char* kTutorialStage = "1_1";

std::string stageKeyOf(int chapter, int stage)
{
    char key[32];
    std::snprintf(key, sizeof key, "%d_%d", chapter, stage);
    return key;
}
}  // namespace

TD_GameMain* TD_GameMain::create(TD_ResManage* resources)
{
    return engine::createAutoreleased<TD_GameMain>(resources);
}

TD_GameMain::TD_GameMain(TD_ResManage* resources) : resources(resources) {}
TD_GameMain::~TD_GameMain()
{
    TD_DataManage::setChapters(nullptr);
    // The figures go with this layer's children, after the field part of this object is gone:
    // they must not reach back into it then.
    for (const auto& enemy : enemyList) enemy->setField(nullptr);
    for (const auto& turret : turretList) turret->setField(nullptr);
}

bool TD_GameMain::init()
{
    if (!engine::Layer::init()) return false;
    optionXml = engine::RefPtr<TD_OptionXml>(TD_OptionXml::create());
    optionXml->loadOptionFile();
    optionXml->loadChapterFile();
    // A stored stage past its chapter's length (a tampered save) must not open in play either.
    if (optionXml->getChapterCount() > 0) TD_DataManage::setChapters(optionXml.get());
    roundInterval = optionXml->getRoundInterval();
    enemyInterval = optionXml->getEnemyInterval();

    objInfo = engine::RefPtr<TD_ObjInfo>(TD_ObjInfo::create());
    objInfo->loadObjInfo();
    turretXml = engine::RefPtr<TD_TurretXml>(TD_TurretXml::create());
    turretXml->loadXml();
    enemyXml = engine::RefPtr<TD_EnemyXml>(TD_EnemyXml::create());
    enemyXml->loadXml();
    mapXml = engine::RefPtr<TD_MapXml>(TD_MapXml::create());
    mapXml->loadXml();

    gameMap = TD_GameMap::create();
    if (gameMap) {
        gameMap->setGame(this);
        gameMap->setBevel(false);
        gameMap->setName("gameMap");
        addChild(gameMap, 0, kMapTag);
    }
    buildMenu = TD_BuildMenu::create();
    if (buildMenu) {
        buildMenu->setGame(this);
        buildMenu->setName("buildMenu");
        addChild(buildMenu, 2, kOverlayTag);
    }
    diamond = TD_Diamond::create();
    if (diamond) {
        diamond->setName("carrots");
        addChild(diamond, 0, kOverlayTag);
    }
    gameMenu = TD_GameMenu::create();
    if (gameMenu) {
        gameMenu->setGame(this);
        shovelCount = gameMenu;
        gameMenu->setName("gameMenu");
        addChild(gameMenu, 2);
        events.join(gameMenu);
    }
    gameMsg = TD_GameMsg::create();
    if (gameMsg) {
        gameMsg->setGame(this);
        tutorial = gameMsg;
        gameMsg->setName("gameMsg");
        addChild(gameMsg, 2);
        events.join(gameMsg);
    }

    stage = 1;
    chapter = 1;
    currentRound = 0;
    nextEnemy = 0;
    setSpeedUp(false);
    paused = false;
    roundEnemy = TD_RoundEnemy::create();
    if (roundEnemy) {
        roundEnemy->setGame(this);
        addChild(roundEnemy, 0);
    }
    setKeypadEnabled(true);
    return true;
}

void TD_GameMain::setStage(int chapterNumber, int stageNumber)
{
    chapter = chapterNumber;
    stage = stageNumber;
}

bool TD_GameMain::hasStage(int chapterNumber, int stageNumber) const
{
    // A number past the chapter's last stage names no stage: only "next" steps over the end.
    if (stageNumber < 1 || !optionXml || stageNumber > optionXml->getStageCount(chapterNumber)) return false;
    return mapXml && mapXml->getMapData(stageKeyOf(chapterNumber, stageNumber).c_str());
}

// --- stage set-up and tear-down ---

void TD_GameMain::initData()
{
    mapOffsetX = kMapOffsetX;
    mapOffsetY = kMapOffsetY;
    carrotsLeft = kCarrotCount;
    currentRound = 0;
    nextEnemy = 0;
    stageRefused = false;
    if (resources) resources->createRes(this);
    // "Next" after a chapter's last stage; a number further on is refused below, not wrapped.
    if (optionXml && stage == optionXml->getStageCount(chapter) + 1) {
        ++chapter;
        stage = 1;
    }
    replaceWeather();
    stageKey = stageKeyOf(chapter, stage);
    if (!loadStage()) return;

    if (TD_DataManage::isFinshedTeaching() && gameMsg) {
        gameMsg->setTeachingDone(true);
        gameMsg->setTeachingStep(TD_Tutorial::kTeachDoneStep);
    }
    int shovels = TD_DataManage::getTieQiaoCount();
    if (shovels != 0 && gameMenu) gameMenu->setTieQiaoNum(shovels);
    // A play state left by the last stage (won, lost, menu open) must not reach this one.
    playState = kPlaying;
    if (gameMenu) {
        gameMenu->resetButtons();
        gameMenu->setUserInteractive(false);
    }
    setSpeedUp(false);
    paused = false;
    if (buildMenu) buildMenu->setUserInteractive(false);
    if (!gameMsg) return;
    if (stageKey != kTutorialStage || gameMsg->getTeachingStep() > TD_Tutorial::kTeachDoneStep - 1) {
        gameMsg->setTeachingDone(true);
        gameMsg->showCount();
        return;
    }
    // The tutorial: the field animates, and only the tutorial's taps act until its end.
    gameMsg->setTeachingDone(false);
    if (buildMenu) buildMenu->showTurretMenu();
    schedule(&TD_GameMain::doUpdate, kTimerInterval);
    wakeTeaching();
    gameMsg->showTeaching(TD_Tutorial::kTeachFirstStep);
}

bool TD_GameMain::isTeaching() const
{
    return !started && stageKey == kTutorialStage && gameMsg && !gameMsg->isTeachingDone();
}

void TD_GameMain::resumeTeaching()
{
    wakeTeaching();
    if (gameMsg) gameMsg->setTeachingVisible(true);
    // The menu button closed the building panel that the hand points at in the choosing step.
    constexpr int kChooseStep = 2;
    if (gameMsg && gameMsg->getTeachingStep() == kChooseStep && buildMenu && gameMap &&
        !buildMenu->isBuildingPanelShown()) {
        buildMenu->showMenu(gameMap->getTileAttribute(TD_Tutorial::kTeachRow, TD_Tutorial::kTeachCol),
                            TD_Tutorial::kTeachRow, TD_Tutorial::kTeachCol);
    }
}

void TD_GameMain::wakeTeaching()
{
    playState = kPlaying;
    if (buildMenu) buildMenu->setUserInteractive(true);
    if (gameMap) gameMap->setUserInteractive(true);
    setTouchEnabled(true);
    // For its menu button: the player may reset or leave the tutorial.
    if (gameMenu) gameMenu->setUserInteractive(true);
}

bool TD_GameMain::loadStage()
{
    MapXml* record = getCurrentMapData();
    if (!record) {
        refuseStage("stage " + stageKey + " is not in db/guanqia.xml");
        return false;
    }
    std::string mapFile = "map/map_" + stageKey + ".tmx";
    if (!gameMap || !gameMap->loadMap(record, mapOffsetX, mapOffsetY)) {
        refuseStage("stage " + stageKey + ": its map " + mapFile + " cannot be loaded");
        return false;
    }
    enemiesLeft = mapXml->getEnemySum(stageKey.c_str());
    // With no enemy to come the stage would count as won at once.
    if (enemiesLeft <= 0) {
        refuseStage("stage " + stageKey + ": its wave script db/map" + std::to_string(record->mapNumber) +
                    "_enemy.xml sends no enemy in the stage's waves");
        return false;
    }
    gold = record->gold;
    events.goldChanged(gold);
    if (gameMenu) {
        gameMenu->setRound(record->roundsPlayed);
        gameMenu->setCurrentRound(currentRound);
    }
    int spawnRow = static_cast<int>(record->spawn.y);
    int spawnCol = static_cast<int>(record->spawn.x);
    int goalRow = static_cast<int>(record->goal.y);
    int goalCol = static_cast<int>(record->goal.x);
    gameMap->setPath(spawnRow, spawnCol, goalRow, goalCol, &stagePath, false);
    // A search that never reached the goal leaves the goal alone (or nothing) in the path.
    if (stagePath.size() < 2) {
        refuseStage("stage " + stageKey + ": no path from the spawn tile to the goal in " + mapFile);
        return false;
    }
    if (diamond) {
        diamond->setDiamondPos(record->carrots[0], record->carrots[1], record->carrots[2], record->carrots[3]);
        diamond->resetState();
    }
    return true;
}

void TD_GameMain::refuseStage(const std::string& reason)
{
    engine::log("\x1b[0;31m[ERROR] %s\x1b[0;m", reason.c_str());
    engine::messageBox(("This stage cannot be played: " + reason).c_str(), "Stage refused");
    stageRefused = true;
    // initData runs inside the layer's activation; leave once that is over.
    scheduleOnce(&TD_GameMain::leaveRefusedStage, 0);
}

void TD_GameMain::leaveRefusedStage(float)
{
    backToFrontEnd();
    stageRefused = false;
}

TD_GameMenu* TD_GameMain::getHudInPlay() const
{
    if (!started || playState != kPlaying) return nullptr;
    if (gameMsg && gameMsg->isPanelShown()) return nullptr;
    if (!gameMenu || gameMenu->isGameMenuOpen()) return nullptr;
    return gameMenu;
}

void TD_GameMain::backToFrontEnd(bool toStageSelect)
{
    clearData();
    if (stageExit) stageExit->leaveStage(toStageSelect);
    // The front end's music loops, as it does from launch.
    TD_SoundManage::playMusic("iphonehd/sound/bg.ogg", true);
}

void TD_GameMain::clearData()
{
    if (buildMenu) buildMenu->clearData();
    stopUpdate();
    clearEnemyList(true);
    clearTurretList();
    if (gameMenu) gameMenu->clearData();
    TD_SoundManage::stopMusic();
    TD_SoundManage::stopAllSound();
    if (resources) resources->removeRes();
    currentRound = 0;
    nextEnemy = 0;
    if (gameMsg) gameMsg->clearData();
    if (gameMenu && gameMenu->isSpeededUp()) gameMenu->speedUpEvent(nullptr);
    if (roundEnemy) roundEnemy->stopUpdate();
    removeWeather();
    stopEnemyTip();
    started = false;
}

void TD_GameMain::replaceWeather()
{
    removeWeather();
    char file[32];
    std::snprintf(file, sizeof file, "lizi/tq%d.plist", chapter);
    engine::ParticleSystem* effect = engine::ParticleSystem::create(file);
    if (!effect) return;
    auto& director = engine::Director::instance();
    engine::Vec2 origin = director.getVisibleOrigin();
    engine::Size visible = director.getVisibleSize();
    effect->setPosition(origin.x + visible.width / 2, visible.height);
    effect->setName("weather");
    addChild(effect, 0);
    effect->resetSystem();
    weather = engine::RefPtr<engine::ParticleSystem>(effect);
}

void TD_GameMain::removeWeather()
{
    // Forgotten as it goes: the display step still runs once before the scene changes.
    if (!weather) return;
    weather->removeFromParent(true);
    weather.reset();
}

// --- main loop ---

void TD_GameMain::startUpdate()
{
    schedule(&TD_GameMain::doLogic, kLogicInterval);
    schedule(&TD_GameMain::timeEvent, kTimerInterval);
    unschedule(&TD_GameMain::doUpdate);
    if (roundEnemy) {
        if (roundEnemy->isRunning()) roundEnemy->resumeEvent();
        roundEnemy->startUpdate();
    }
    playState = kPlaying;
    started = true;
    if (gameMenu) gameMenu->setUserInteractive(true);
    if (buildMenu) buildMenu->setUserInteractive(true);
    if (gameMap) gameMap->setUserInteractive(true);
    setUserInteractive(true);
    if (buildMenu) buildMenu->showTurretMenu();
}

void TD_GameMain::stopUpdate()
{
    unschedule(&TD_GameMain::doLogic);
    unschedule(&TD_GameMain::timeEvent);
    schedule(&TD_GameMain::doUpdate, kTimerInterval);
    if (buildMenu) buildMenu->setUserInteractive(false);
    if (gameMap) gameMap->setUserInteractive(false);
    if (roundEnemy && roundEnemy->isRunning()) roundEnemy->pauseEvent();
}

void TD_GameMain::resetStage()
{
    clearData();
    initData();
}

void TD_GameMain::nextStage()
{
    setStage(chapter, stage + 1);
    clearData();
    initData();
}

void TD_GameMain::beginRevive()
{
    removeCurrentEnemy();
    earnGold(kReviveGold);
}

void TD_GameMain::revive()
{
    playState = kPlaying;
    if (gameMenu) gameMenu->setUserInteractive(true);
    if (buildMenu) buildMenu->setUserInteractive(true);
    if (roundEnemy) roundEnemy->stopUpdate();
    startUpdate();
    carrotsLeft = kCarrotCount;
    nextEnemy = 0;
    if (mapXml) enemiesLeft = mapXml->getEnemySumWithRound(stageKey.c_str(), currentRound);
    const MapXml* record = getCurrentMapData();
    if (diamond && record) {
        diamond->setDiamondPos(record->carrots[0], record->carrots[1], record->carrots[2], record->carrots[3]);
        diamond->resetState();
    }
}

void TD_GameMain::doLogic(float dt)
{
    if (playState != kPlaying) return;
    if (buildMenu) buildMenu->updateBuildingIcon();
    sortZorder();
    doEnemyLogic(dt);
    doTurretLogic(dt);
    // Loss first: the last carrot taken in the step in which the last enemy goes is a loss.
    if (carrotsLeft <= 0 && playState != kLost) {
        endStage(kLost);
        events.stageEnded(false, carrotsLeft);
        GameClickAgent::onEvent("stageLose", stageKey.c_str());
    } else if (enemiesLeft <= 0 && playState != kWon) {
        endStage(kWon);
        events.stageEnded(true, carrotsLeft);
        GameClickAgent::onEvent("stageWin", stageKey.c_str());
    }
}

void TD_GameMain::endStage(int state)
{
    if (buildMenu) buildMenu->hideBuildingMenu();
    if (gameMenu) gameMenu->setUserInteractive(false);
    if (buildMenu) buildMenu->setUserInteractive(false);
    if (roundEnemy) roundEnemy->stopUpdate();
    stopUpdate();
    playState = state;
}

void TD_GameMain::doUpdate(float dt)
{
    sortZorder();
    for (std::size_t i = 0; i < turretList.size();) {
        if (turretList[i]->isRemove()) {
            disposeTurret(i);
            continue;
        }
        TD_Turret* turret = turretList[i].get();
        turret->setIsTipLevelUp(canAffordLevelUp(turret));
        turret->doUpdate(dt);
        ++i;
    }
    if (buildMenu) buildMenu->updateBuildingIcon();
}

void TD_GameMain::timeEvent(float dt)
{
    // By index: a timer object may register another one while it runs.
    for (std::size_t i = 0; i < timeList.size(); ++i) {
        if (TD_Time* object = timeList[i]) object->timeEvent(dt);
    }
}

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

void TD_GameMain::setSpeedUp(bool on)
{
    speedUpOn = on;
    engine::Director::instance().getScheduler().setStepsPerFrame(on ? kSpedUpSteps : 1);
}

void TD_GameMain::sortZorder()
{
    float height = engine::Director::instance().getVisibleSize().height;
    auto place = [height](engine::Node* display) {
        if (!display || !display->getParent()) return;
        engine::Vec2 world = display->getParent()->convertToWorldSpace(display->getPosition());
        int z = static_cast<int>(height - world.y);
        if (z != display->getZOrder()) display->getParent()->reorderChild(display, z);
    };
    for (const auto& turret : turretList) {
        if (!turret->isRemove()) place(turret->getDisplay());
    }
    for (const auto& enemy : enemyList) {
        if (!enemy->isRemove()) place(enemy->getDisplay());
    }
    int n = static_cast<int>(getChildrenCount());
    if (weather) reorderChild(weather.get(), n + 3);
    if (buildMenu) reorderChild(buildMenu, n + 4);
    if (gameMenu) reorderChild(gameMenu, n + 5);
    if (gameMsg) reorderChild(gameMsg, n + 6);
}

void TD_GameMain::showEnemyTip(int row, int col)
{
    stopEnemyTip();
    if (enemyTip || !gameMap) return;
    engine::Sprite* tip = engine::Sprite::create("ui/here.png");
    if (!tip) return;
    tip->setPosition(static_cast<float>(gameMap->getObjX(col) + gameMap->getTileW() * 3 / 2),
                     static_cast<float>(gameMap->getObjY(row) + gameMap->getTileH() / 2));
    tip->setName("enemyTip");
    addChild(tip);
    enemyTip = engine::RefPtr<engine::Sprite>(tip);
    enemyTipLeaving = false;
    TD_Animation::scaleTo<TD_GameMain>(tip, nullptr, 0.3f, {1, 1}, nullptr, nullptr);
    TD_Animation::moveBy<TD_GameMain>(tip, nullptr, 0.3f, {0, 5}, nullptr, nullptr, true, true);
}

void TD_GameMain::stopEnemyTip()
{
    if (!enemyTip) return;
    enemyTipLeaving = true;
    enemyTip->stopAllActions();
    TD_Animation::scaleBy(enemyTip.get(), this, 0.3f, {0, 0}, &TD_GameMain::enemyTipGone, enemyTip.get(), 0);
}

bool TD_GameMain::isOnEnemyTip(const engine::Vec2& point) const
{
    if (!enemyTip || enemyTip->getScaleX() <= 0) return false;
    constexpr float kFingerMargin = 12;
    const engine::Vec2 local = enemyTip->convertToNodeSpace(convertToWorldSpace(point));
    const engine::Size size = enemyTip->getContentSize();
    return engine::Rect(-kFingerMargin, -kFingerMargin, size.width + 2 * kFingerMargin,
                        size.height + 2 * kFingerMargin)
        .containsPoint(local);
}

bool TD_GameMain::callNextWave()
{
    if (!roundEnemy || !enemyTip || enemyTipLeaving) return false;
    const engine::Vec2 where = enemyTip->getPosition();
    const int gold = roundEnemy->callNextWave();
    if (gold < 0) return false;
    stopEnemyTip();
    if (gold <= 0) return true;
    earnGold(gold);
    if (gameMenu) gameMenu->showGold(gold, where);
    return true;
}

void TD_GameMain::enemyTipGone(engine::Ref* tip)
{
    static_cast<engine::Node*>(tip)->removeFromParent(true);
    if (enemyTip.get() == tip) enemyTip.reset();
}

void TD_GameMain::keyBackClicked()
{
    // Not during the countdown: its end would start play under the open menu.
    if (gameMenu && (started || isTeaching()) && (playState == kPlaying || playState == kMenuOpen)) {
        gameMenu->showGameMenu();
    }
}

bool TD_GameMain::touchBegan(engine::Touch* touch)
{
    if (!gameMap || !buildMenu || !gameMsg) return false;
    const bool teaching = !gameMsg->isTeachingDone();
    // Under the in-game menu (the tutorial's too) the field sleeps.
    if (playState != kPlaying) return false;
    engine::Vec2 location = convertToNodeSpace(touch->getLocation());
    int row = gameMap->getObjRow(location.y);
    int col = gameMap->getObjCol(location.x);
    if (!teaching) {
        buildMenu->showMenu(gameMap->getTileAttribute(row, col), row, col);
        return false;
    }
    int step = gameMsg->getTeachingStep();
    if (step < TD_Tutorial::kTeachDoneStep) {
        if (row != TD_Tutorial::kTeachRow || col != TD_Tutorial::kTeachCol || (step != 1 && step != 3)) return false;
        buildMenu->showMenu(gameMap->getTileAttribute(row, col), row, col);
        gameMsg->showTeaching(step == 1 ? 2 : 4);
        return false;
    }
    // Past the building steps (the obstacle and shovel steps come only after them) any tap ends
    // the tutorial; the field sleeps again until the countdown is over.
    gameMsg->setTeachingDone(true);
    gameMsg->showTeaching(TD_Tutorial::kTeachEndStep);
    buildMenu->hideBuildingMenu();
    buildMenu->hideSelectArrow();
    buildMenu->setUserInteractive(false);
    gameMap->setUserInteractive(false);
    if (gameMenu) gameMenu->setUserInteractive(false);
    gameMsg->showCount();
    return false;
}

MapXml* TD_GameMain::getCurrentMapData() const
{
    return mapXml ? mapXml->getMapData(stageKey.c_str()) : nullptr;
}

engine::Vec2 TD_GameMain::getEnd() const
{
    MapXml* record = getCurrentMapData();
    return record ? record->goal : engine::Vec2();
}
