/*
 * Builds the game layer once and then sets up, tears down and restarts stages on it. init loads
 * the data tables and makes the child nodes; setStage only notes the choice, and initData turns it
 * into a stage key, loads that stage and ends in either the countdown or the tutorial. clearData
 * undoes a stage and comes before the next initData, as in resetStage and nextStage. A stage that
 * fails a check in loadStage goes through refuseStage, which returns to the front end by way of a
 * scheduled call.
 */
#include "battlefield/TD_GameMain.h"

#include <cstdio>

#include "battlefield/TD_Diamond.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_RoundEnemy.h"
#include "battlefield/TD_StageExit.h"
#include "data/MapXml.h"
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
#include "turrets/TD_BuildMenu.h"
#include "turrets/TD_Turret.h"

namespace {
constexpr int kMapTag = 200;
// Given to both the build menu and the carrots, so the tag alone does not tell them apart; their
// names do.
constexpr int kOverlayTag = 202;
// The one stage with the tutorial.
constexpr const char* kTutorialStage = "1_1";

// Chapter 2, stage 5 gives "2_5", the key of the stage table and of the map file names. Two ints
// of at most 11 characters, the underscore and the end mark need 24 bytes, so 32 are enough.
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

TD_GameMain::TD_GameMain(TD_ResManage* resources) : TD_StageRules(events), resources(resources) {}
TD_GameMain::~TD_GameMain()
{
    // The chapter table was lent from optionXml, which this layer gives up as its members go, so
    // the loan ends first.
    TD_DataManage::setChapters(nullptr);
    // The figures go with this layer's children, after the field part of this object is gone:
    // they must not reach back into it then.
    for (const auto& enemy : enemies.getEnemyList()) enemy->setField(nullptr);
    for (const auto& turret : turrets.getTurretList()) turret->setField(nullptr);
}

// A child that cannot be made leaves its pointer null and init still succeeds, which is why later
// code tests these pointers before use.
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
    stage = 1;
    chapter = 1;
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

// To be called once: a second call would not take the earlier screens out of the layer or out of
// the event list.
void TD_GameMain::setScreens(TD_GameMenu* menu, TD_StageHud* menuView, TD_GameMsg* msg, TD_StageMessages* msgView)
{
    gameMenu = menu;
    gameMsg = msg;
    hud = menuView;
    messages = msgView;
    if (hud) {
        addChild(hud, 2);
        events.join(hud);
    }
    if (messages) {
        addChild(messages, 2);
        events.join(messages);
    }
}

// stageKey is left alone, so until initData runs, getStageKey and getCurrentMapData still answer
// for the previous stage.
void TD_GameMain::setStage(int chapterNumber, int stageNumber)
{
    chapter = chapterNumber;
    stage = stageNumber;
}

// In a chapter of 12 stages, stage 13 is false here, although initData would take 13 as the first
// stage of the next chapter.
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
    beginStage();
    stageRefused = false;
    // Without an argument this restores the generator's default seed, which makes the draws repeat
    // from one run of the stage to the next.
    random.seed();
    if (resources) resources->createRes(this);
    // "Next" after a chapter's last stage; a number further on is refused below, not wrapped.
    if (optionXml && stage == optionXml->getStageCount(chapter) + 1) {
        // With 12 stages in chapter 1, nextStage leaves chapter 1, stage 13, which becomes chapter
        // 2, stage 1 here.
        ++chapter;
        stage = 1;
    }
    // Both the weather file and the stage key are made from the chapter, so they must follow the
    // step into a new chapter.
    replaceWeather();
    stageKey = stageKeyOf(chapter, stage);
    // After a refusal the weather and resources made above stay until leaveRefusedStage clears
    // them.
    if (!loadStage()) return;

    // Setting the step as well as the flag makes the test below choose the countdown, even on the
    // tutorial stage.
    if (TD_DataManage::isFinshedTeaching() && messages) {
        messages->setTeachingDone(true);
        messages->setTeachingStep(TD_Tutorial::kTeachDoneStep);
    }
    int shovels = TD_DataManage::getTieQiaoCount();
    if (shovels != 0 && hud) hud->setTieQiaoNum(shovels);
    // A play state left by the last stage (won, lost, menu open) must not reach this one.
    setPlayState(kPlaying);
    if (hud) {
        hud->resetButtons();
        hud->setUserInteractive(false);
    }
    setSpeedUp(false);
    paused = false;
    if (buildMenu) buildMenu->setUserInteractive(false);
    if (!messages) return;
    if (stageKey != kTutorialStage || messages->getTeachingStep() > TD_Tutorial::kTeachDoneStep - 1) {
        messages->setTeachingDone(true);
        messages->showCount();
        return;
    }
    // The tutorial: the field animates, and only the tutorial's taps act until its end.
    messages->setTeachingDone(false);
    if (buildMenu) buildMenu->showTurretMenu();
    runDisplayStep();
    wakeTeaching();
    messages->showTeaching(TD_Tutorial::kTeachFirstStep);
}

bool TD_GameMain::isTeaching() const
{
    return !started && stageKey == kTutorialStage && messages && !messages->isTeachingDone();
}

void TD_GameMain::resumeTeaching()
{
    wakeTeaching();
    if (messages) messages->setTeachingVisible(true);
    // The menu button closed the building panel that the hand points at in the choosing step.
    constexpr int kChooseStep = 2;
    if (messages && messages->getTeachingStep() == kChooseStep && buildMenu && gameMap &&
        !buildMenu->isBuildingPanelShown()) {
        buildMenu->showMenu(gameMap->getTileAttribute(TD_Tutorial::kTeachRow, TD_Tutorial::kTeachCol),
                            TD_Tutorial::kTeachRow, TD_Tutorial::kTeachCol);
    }
}

// Only input and the play state change: started stays false, so isTeaching still holds and
// getHudInPlay still returns null.
void TD_GameMain::wakeTeaching()
{
    setPlayState(kPlaying);
    if (buildMenu) buildMenu->setUserInteractive(true);
    if (gameMap) gameMap->setUserInteractive(true);
    setTouchEnabled(true);
    // For its menu button: the player may reset or leave the tutorial.
    if (hud) hud->setUserInteractive(true);
}

// The checks run in order of need: the record names the map, and the path can be searched only on
// a loaded map. Each failure refuses the stage and returns false, so initData goes no further.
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
    setEnemiesLeft(mapXml->getEnemySum(stageKey.c_str()));
    // With no enemy to come the stage would count as won at once.
    if (getEnemiesLeft() <= 0) {
        refuseStage("stage " + stageKey + ": its wave script db/map" + std::to_string(record->mapNumber) +
                    "_enemy.xml sends no enemy in the stage's waves");
        return false;
    }
    setStageGold(record->gold);
    if (hud) {
        hud->setRound(record->roundsPlayed);
        hud->setCurrentRound(getCurrentRound());
    }
    // Tile vectors hold the column in x and the row in y, while setPath takes the row first: a
    // spawn of (3, 7) means row 7, column 3.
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
    // The escape codes print the line in red on a terminal that knows them.
    engine::log("\x1b[0;31m[ERROR] %s\x1b[0;m", reason.c_str());
    engine::messageBox(("This stage cannot be played: " + reason).c_str(), "Stage refused");
    stageRefused = true;
    // initData runs inside the layer's activation; leave once that is over.
    scheduleOnce(&TD_GameMain::leaveRefusedStage, 0);
}

void TD_GameMain::leaveRefusedStage(float)
{
    backToFrontEnd();
    // Lowered last, so isStageRefused still answers true to whoever asks during the way back.
    stageRefused = false;
}

// The questions go to the interface, but the concrete menu is returned; setScreens was given both
// for the same object.
TD_GameMenu* TD_GameMain::getHudInPlay() const
{
    if (!started || getPlayState() != kPlaying) return nullptr;
    if (messages && messages->isPanelShown()) return nullptr;
    if (!hud || hud->isGameMenuOpen()) return nullptr;
    return gameMenu;
}

void TD_GameMain::backToFrontEnd(bool toStageSelect)
{
    clearData();
    if (stageExit) stageExit->leaveStage(toStageSelect);
    // The front end's music loops, as it does from launch.
    TD_SoundManage::playMusic("iphonehd/sound/bg.ogg", true);
}

// Leaving a stage may run this twice, once from backToFrontEnd and once from the layer's
// deactivation, so each step must bear a repeat.
void TD_GameMain::clearData()
{
    if (buildMenu) buildMenu->clearData();
    // The loop stops before the enemy and turret lists it works on are emptied.
    stopUpdate();
    clearEnemyList(true);
    clearTurretList();
    if (hud) hud->clearData();
    TD_SoundManage::stopMusic();
    TD_SoundManage::stopAllSound();
    if (resources) resources->removeRes();
    setCurrentRound(0);
    setNextEnemy(0);
    if (messages) messages->clearData();
    if (hud && hud->isSpeededUp()) hud->speedUpEvent(nullptr);
    if (roundEnemy) roundEnemy->stopUpdate();
    removeWeather();
    stopEnemyTip();
    started = false;
}

// Chapter 2 loads "lizi/tq2.plist". If no effect can be made, the stage goes on without weather
// and getWeather returns null.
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
    // The reference in weather keeps the effect alive while it is detached; only the reset lets it
    // go.
    weather->removeFromParent(true);
    weather.reset();
}

void TD_GameMain::resetStage()
{
    clearData();
    initData();
}

// The stage number may pass the chapter's end here; clearData leaves it alone and initData turns
// it into the next chapter.
void TD_GameMain::nextStage()
{
    setStage(chapter, stage + 1);
    clearData();
    initData();
}

// Leaves the play state and the loop as they are; revive sets them going again later.
void TD_GameMain::beginRevive()
{
    removeCurrentEnemy();
    earnGold(kReviveGold);
}

void TD_GameMain::revive()
{
    setPlayState(kPlaying);
    if (hud) hud->setUserInteractive(true);
    if (buildMenu) buildMenu->setUserInteractive(true);
    if (roundEnemy) roundEnemy->stopUpdate();
    startUpdate();
    // The enemies of the lost round come again, so the number left is asked afresh from the table
    // for the current round. Without a table the old count stands.
    restartRound(mapXml ? mapXml->getEnemySumWithRound(stageKey.c_str(), getCurrentRound())
                              : getEnemiesLeft());
    const MapXml* record = getCurrentMapData();
    if (diamond && record) {
        // The same two calls as in loadStage, so a revived stage has its carrots as at the start.
        diamond->setDiamondPos(record->carrots[0], record->carrots[1], record->carrots[2], record->carrots[3]);
        diamond->resetState();
    }
}

// The gold is paid before the kill is reported, so a listener that reads the gold in enemyKilled
// finds the reward included.
void TD_GameMain::rewardKill(int reward, const engine::Vec2& where)
{
    earnGold(reward);
    events.enemyKilled(reward, where);
}

MapXml* TD_GameMain::getCurrentMapData() const
{
    return mapXml ? mapXml->getMapData(stageKey.c_str()) : nullptr;
}

// Without a record this is (0, 0), which a caller cannot tell from a goal on the first column and
// row.
engine::Vec2 TD_GameMain::getEnd() const
{
    MapXml* record = getCurrentMapData();
    return record ? record->goal : engine::Vec2();
}
