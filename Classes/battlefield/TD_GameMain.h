#pragma once
// The game layer (top-level layer 2). It lives for the whole run and holds the data tables, the
// map, the carrots, the build menu, the HUD, the message overlay and the wave spawner. Each
// activation sets up the chosen stage (initData), each deactivation tears it down (clearData);
// between the countdown and the end of a stage it runs the main loop.
//
// One source file per concern: the stage set-up and loop (TD_GameMain.cpp), the enemy-side step
// and the enemy queries (TD_GameMainEnemies.cpp), the build commands (TD_GameMainBuild.cpp).
//
// Lifetimes: the enemy and turret lists own their members. Removal during a step only sets a
// member's removed flag; the list's sweep (doEnemyLogic, doTurretLogic, clearEnemyList,
// clearTurretList) is the one place that erases, clears, detaches and lets go of it.
#include <string>
#include <vector>

#include "battlefield/TD_Field.h"
#include "battlefield/TD_FieldEvents.h"
#include "data/TD_Base.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Touch.h"

class MapNode;
class MapXml;
class TD_BuildMenu;
class TD_Diamond;
class TD_Enemy;
class TD_EnemyXml;
class TD_GameMap;
class TD_GameMenu;
class TD_GameMsg;
class TD_ShovelCount;
class TD_Tutorial;
class TD_MapXml;
class TD_ObjInfo;
class TD_ResManage;
class TD_OptionXml;
class TD_RoundEnemy;
class TD_StageExit;
class TD_Time;
class TD_Turret;
class TD_TurretXml;

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class TD_GameMain : public TD_Base, public TD_Field {
public:
    enum PlayState { kPlaying = 0, kMenuOpen = 1, kWon = 2, kLost = 3 };
    // buildTurret commands; any other value is a turret kind to build.
    static constexpr int kSellCommand = 150;
    static constexpr int kUpgradeCommand = 151;
    static constexpr int kCarrotCount = 4;
    // What a revive pays on top of the gold left.
    static constexpr int kReviveGold = 500;
    static constexpr int kMapOffsetX = -8;
    static constexpr int kMapOffsetY = -15;

    // `resources`: the context's resource manager, which outlives this layer.
    static TD_GameMain* create(TD_ResManage* resources);
    explicit TD_GameMain(TD_ResManage* resources);
    ~TD_GameMain() override;

    // --- stage set-up and tear-down (TD_GameMain.cpp) ---
    // Tables, map, carrots, build menu, HUD, messages and wave spawner, once.
    bool init() override;
    // Sets up the stage of setStage. A stage that cannot be played (not in the stage table, its
    // map unreadable, no path from spawn to goal) is refused: one log line, a message box, and
    // the player goes back to the front end at the next frame.
    void initData() override;
    void clearData() override;
    // The stage the front end chose; chapter and stage count from 1. initData reads it.
    void setStage(int chapterNumber, int stageNumber);
    // Whether the stage is one of its chapter's stages and in the stage table.
    bool hasStage(int chapterNumber, int stageNumber) const;
    // True from a refused initData until the return to the front end has run.
    bool isStageRefused() const { return stageRefused; }
    // The way out of a stage to the front end: tear-down, scene 1, layer 1; the front end opens on
    // its stage selection when asked, else on its main page.
    void backToFrontEnd(bool toStageSelect = false);
    // The shell's way back to the front end, handed in once; it outlives this layer.
    void setStageExit(TD_StageExit* exit) { stageExit = exit; }
    // The tutorial of stage 1-1 runs: play has not started, only the tutorial's taps and the HUD's
    // menu button act.
    bool isTeaching() const;
    // Back from the in-game menu into the tutorial, at the step it had reached.
    void resumeTeaching();

    // --- main loop (TD_GameMain.cpp) ---
    void startUpdate();
    void stopUpdate();
    // One logic step: build icons, draw order, enemies, turrets, then loss before win.
    void doLogic(float dt);
    // The display step while the loop is stopped, so the field keeps animating.
    void doUpdate(float dt);
    // Drives every registered timer object, in registration order.
    void timeEvent(float dt);
    // Registering twice keeps one entry; removing an unknown object changes nothing.
    void addTimeObj(TD_Time* object) override;
    void removeTimeObj(TD_Time* object) override;
    // Toggles double speed: the engine's scheduler runs two steps per frame, so a sped-up stage
    // goes through exactly the states it goes through at normal speed.
    void speedUp();
    // Lower on the screen draws in front; the overlays stay above the field.
    void sortZorder();
    // The arrow that marks where the next wave enters.
    void showEnemyTip(int row, int col);
    void stopEnemyTip();
    // The tip's tap (the spawner hears it): the next wave early when the spawner allows it, the
    // seconds saved paid with a gold pop-up at the tip; whether the wave came.
    bool callNextWave();
    // Whether a point of this layer lies on the tip (a finger's width around its picture), shown
    // or still shrinking away.
    bool isOnEnemyTip(const engine::Vec2& point) const;
    void keyBackClicked() override;
    // Map taps go to the build menu (or drive the tutorial on stage 1-1). Never claims the touch,
    // so the overlays above still receive it.
    bool touchBegan(engine::Touch* touch) override;

    // --- enemy side (TD_GameMainEnemies.cpp) ---
    // Moves every enemy, sweeps removed ones and runs the carrot seeking and stealing.
    void doEnemyLogic(float dt);
    // The first enemy of the list (not removed, targetable) within range of the point.
    TD_Enemy* getEnemy(const engine::Vec2& point, int range) override;
    // Area query: see the turrets' use of (stopAtFirst, skipFirstPass).
    void setEnemyWithin(const engine::Vec2& point, int range, std::vector<engine::RefPtr<TD_Enemy>>& out,
                        bool stopAtFirst, bool skipFirstPass) override;
    // Marks every wave enemy removed; the next enemy step takes them out without counting them.
    void removeCurrentEnemy();
    // The list holds it, and the figure joins this layer so that it runs (and advances).
    void addEnemy(TD_Enemy* enemy);
    // Sweeps every enemy: clearData, detach, let go. `all` false keeps the map obstacles.
    void clearEnemyList(bool all);

    // --- build commands (TD_GameMainBuild.cpp) ---
    // Sell (150), upgrade (151) or build the turret kind `kind` on the cell.
    void buildTurret(int kind, int row, int col, bool pay);
    void placeGiftTurret(int kind, int row, int col) override { buildTurret(kind, row, col, false); }
    // An obstacle has gone: the selection arrow goes and the map's obstacles take taps again.
    void obstacleCleared() override;
    // The gold of the stage in play: these are the only ways it changes, and each change is
    // reported to the listeners (the HUD shows it). A price written negative in a table buys
    // nothing rather than paying the player, and a negative amount earns nothing.
    int getGold() const { return gold; }
    bool canAfford(int cost) const { return cost >= 0 && gold >= cost; }
    // The build commands' and the build menu's check: can afford, and with `spend` also spends.
    bool isHaveGold(int cost, bool spend) { return spend ? spendGold(cost) : canAfford(cost); }
    // False, with nothing spent, when the gold does not cover it.
    bool spendGold(int cost);
    void earnGold(int amount);
    void rewardKill(int reward, const engine::Vec2& where) override;
    // A turret of the kind and level on this field, or null when the kind has no turret class
    // (the resource manager then makes a plain figure, which is no turret).
    TD_Turret* createTurret(int kind, int level);
    // The first turret of the list whose display stands in the cell, or null.
    TD_Turret* getTurret(int row, int col);
    // The turrets' part of a logic step.
    void doTurretLogic(float dt);
    // As addEnemy.
    void addTurret(TD_Turret* turret);
    void clearTurretList();

    // --- the stage's rules, which the panels and menus call (TD_GameMain.cpp) ---
    // The stage again from its start.
    void resetStage();
    // The next stage of the chapter.
    void nextStage();
    // A lost stage goes on: the wave enemies go and the revive's gold is paid at once ...
    void beginRevive();
    // ... and, once the screen has faded, the round in which it was lost starts again with four
    // carrots back in their places.
    void revive();

    // --- queries ---
    // The HUD of a stage in play — started, playing, no panel and no pause menu open — or null:
    // only then may the pause and speed-up toggles act from outside the field (host, keyboard).
    TD_GameMenu* getHudInPlay() const;
    MapXml* getCurrentMapData() const;
    // The stage record's goal tile (column, row).
    engine::Vec2 getEnd() const;
    int getChapter() const { return chapter; }
    int getStage() const { return stage; }
    const std::string& getStageKey() const { return stageKey; }
    int getPlayState() const { return playState; }
    void setPlayState(int state) { playState = state; }
    bool isStarted() const { return started; }
    bool isPaused() const { return paused; }
    void setPaused(bool on) { paused = on; }
    bool isSpeedUp() const { return speedUpOn; }
    int getCurrentRound() const { return currentRound; }
    void setCurrentRound(int round) { currentRound = round; }
    int getNextEnemy() const { return nextEnemy; }
    void setNextEnemy(int index) { nextEnemy = index; }
    int getEnemiesLeft() const { return enemiesLeft; }
    void setEnemiesLeft(int count) { enemiesLeft = count; }
    int getCarrotsLeft() const { return carrotsLeft; }
    void setCarrotsLeft(int count) { carrotsLeft = count; }
    float getRoundInterval() const { return roundInterval; }
    float getEnemyInterval() const { return enemyInterval; }
    // Every wave enemy's life is scaled by this as well as by its wave: 1 in play, other values
    // only for measuring a stage's margins.
    void setLifeScale(float scale) { lifeScale = scale; }
    float getLifeScale() const { return lifeScale; }
    const std::vector<MapNode*>& getStagePath() const { return stagePath; }
    const std::vector<engine::RefPtr<TD_Enemy>>& getEnemyList() const override { return enemyList; }
    const std::vector<engine::RefPtr<TD_Turret>>& getTurretList() const { return turretList; }
    const std::vector<TD_Time*>& getTimeList() const { return timeList; }
    TD_TurretXml* getTurretXml() const { return turretXml.get(); }
    TD_EnemyXml* getEnemyXml() const { return enemyXml.get(); }
    TD_MapXml* getMapXml() const { return mapXml.get(); }
    TD_OptionXml* getOptionXml() const { return optionXml.get(); }
    TD_ObjInfo* getObjInfo() const override { return objInfo.get(); }
    TD_GameMap* getGameMap() const { return gameMap; }
    TD_GameMap* getFieldMap() const override { return gameMap; }
    engine::Node* getFieldLayer() override { return this; }
    TD_ResManage* getResources() const override { return resources; }
    TD_FieldListener& getEvents() override { return events; }
    // The HUD and the messages join at init; a test may add its own.
    TD_FieldEvents& getFieldEvents() { return events; }
    TD_Diamond* getDiamond() const { return diamond; }
    TD_BuildMenu* getBuildMenu() const { return buildMenu; }
    TD_GameMenu* getGameMenu() const { return gameMenu; }
    TD_GameMsg* getGameMsg() const { return gameMsg; }
    // The message layer's tutorial, for the field and the build menu; null before init.
    TD_Tutorial* getTutorial() const { return tutorial; }
    // The HUD's shovel count, for the build menu; null before init.
    TD_ShovelCount* getShovelCount() const { return shovelCount; }
    TD_RoundEnemy* getRoundEnemy() const { return roundEnemy; }
    engine::ParticleSystem* getWeather() const { return weather.get(); }

private:
    void setSpeedUp(bool on);
    // Stage set-up past the record lookup; false when the stage cannot be played.
    bool loadStage();
    void refuseStage(const std::string& reason);
    // The field, the build menu and the HUD's menu button awake for the tutorial's taps.
    void wakeTeaching();
    void leaveRefusedStage(float dt);
    void replaceWeather();
    void removeWeather();
    void enemyTipGone(engine::Ref* tip);
    // The end of a stage (won or lost): everything but the panel and the analytics event.
    void endStage(int state);
    // Erases the enemy at `index` and disposes of it (case A of the enemy step).
    void sweepEnemy(std::size_t index);
    void disposeTurret(std::size_t index);
    // The carrot decisions for one wave enemy without a carrot; true when the enemy must be
    // visited again at once (it left with its carrot).
    bool seekCarrot(TD_Enemy* enemy);
    void pickUpCarrot(TD_Enemy* enemy, class Carrot* carrot);
    void takeAndLeave(TD_Enemy* enemy, class Carrot* carrot);
    void dropCarrot(TD_Enemy* enemy, class Carrot* carrot);
    // Fills the enemy's own path from its cell to the cell and starts it on it.
    void walkTo(TD_Enemy* enemy, int row, int col);
    // The positions an enemy is measured at (a block obstacle: each covered cell's centre), in
    // this layer's coordinates.
    bool inRange(TD_Enemy* enemy, const engine::Vec2& point, int range);
    // The level-up tip is wanted: a next level exists and the gold covers it.
    bool canAffordLevelUp(TD_Turret* turret);

    TD_ResManage* resources = nullptr;
    TD_StageExit* stageExit = nullptr;
    TD_FieldEvents events;
    // Data tables.
    engine::RefPtr<TD_TurretXml> turretXml;
    engine::RefPtr<TD_EnemyXml> enemyXml;
    engine::RefPtr<TD_MapXml> mapXml;
    engine::RefPtr<TD_OptionXml> optionXml;
    // Children; they live as long as this layer.
    TD_GameMap* gameMap = nullptr;
    TD_Diamond* diamond = nullptr;
    TD_BuildMenu* buildMenu = nullptr;
    TD_GameMenu* gameMenu = nullptr;
    TD_GameMsg* gameMsg = nullptr;
    TD_Tutorial* tutorial = nullptr;
    TD_ShovelCount* shovelCount = nullptr;
    engine::RefPtr<TD_ObjInfo> objInfo;

    // Stage state.
    int playState = kPlaying;
    int gold = 0;
    int mapOffsetX = kMapOffsetX;
    int mapOffsetY = kMapOffsetY;
    int stage = 1;
    int chapter = 1;
    int currentRound = 0;
    int nextEnemy = 0;
    int enemiesLeft = 0;
    int carrotsLeft = kCarrotCount;
    float roundInterval = 0;
    float enemyInterval = 0;
    float lifeScale = 1;
    bool speedUpOn = false;
    bool paused = false;

    // The field's objects.
    std::vector<engine::RefPtr<TD_Enemy>> enemyList;
    std::vector<engine::RefPtr<TD_Turret>> turretList;
    std::vector<TD_Time*> timeList;
    // Nodes of the map's walk table, valid until the next loadMap.
    std::vector<MapNode*> stagePath;
    TD_RoundEnemy* roundEnemy = nullptr;
    std::string stageKey = "1_1";
    engine::RefPtr<engine::ParticleSystem> weather;
    engine::RefPtr<engine::Sprite> enemyTip;
    // The tip shrinks away: no longer a button.
    bool enemyTipLeaving = false;
    bool clearingEnemies = false;
    // The layer's world-to-node transform, taken once at the start of each enemy step.
    engine::AffineTransform enemyStepFromWorld;
    bool started = false;
    bool stageRefused = false;
};
