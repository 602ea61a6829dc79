#pragma once
// The game layer (top-level layer 2). It lives for the whole run and holds the data tables, the
// map, the carrots, the build menu, the wave spawner and, handed in by the shell, the HUD and the
// message overlay. Each activation sets up the chosen stage (initData), each deactivation tears it
// down (clearData); between the countdown and the end of a stage it runs the main loop.
//
// It is the field its enemies, turrets and projectiles are given, and the layer they are drawn on.
// The enemy side (TD_EnemySide) and the building side (TD_TurretSide) are collaborators it holds;
// their operations stay callable here. Source files: the stage set-up and tear-down
// (TD_GameMain.cpp), the main loop, the enemy tip and the touches (TD_GameMainLoop.cpp).
#include <string>
#include <vector>

#include "battlefield/TD_EnemySide.h"
#include "battlefield/TD_Field.h"
#include "battlefield/TD_FieldEvents.h"
#include "battlefield/TD_StageHud.h"
#include "battlefield/TD_StageMessages.h"
#include "battlefield/TD_StageRules.h"
#include "battlefield/TD_TurretSide.h"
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

// The stage's rules and state (gold, counters, play state, win and loss) are its own, taken from
// TD_StageRules; the panels and menus call them here.
class TD_GameMain : public TD_Base, public TD_Field, public TD_StageRules {
public:
    // buildTurret commands; any other value is a turret kind to build.
    static constexpr int kSellCommand = 150;
    static constexpr int kUpgradeCommand = 151;
    static constexpr int kMapOffsetX = -8;
    static constexpr int kMapOffsetY = -15;

    // `resources`: the context's resource manager, which outlives this layer.
    static TD_GameMain* create(TD_ResManage* resources);
    explicit TD_GameMain(TD_ResManage* resources);
    ~TD_GameMain() override;

    // --- stage set-up and tear-down (TD_GameMain.cpp) ---
    // Tables, map, carrots, build menu and wave spawner, once.
    bool init() override;
    // The screens over the field, which the shell makes and hands in once after init: the HUD and
    // the message layer join as children above the field and hear its events, in that order. The
    // field asks them only through the interfaces of its own floor; the concrete layers (each the
    // same object as its interface) are kept for the shell and the hosts, which know them.
    void setScreens(TD_GameMenu* menu, TD_StageHud* menuView, TD_GameMsg* msg, TD_StageMessages* msgView);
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
    // What the panels and menus call: the stage again from its start; the next stage of the
    // chapter; a lost stage goes on: the wave enemies go and the revive's gold is paid at once
    // (beginRevive) and, once the screen has faded, the round in which it was lost starts again
    // with four carrots back in their places (revive).
    void resetStage();
    void nextStage();
    void beginRevive();
    void revive();

    // --- main loop, enemy tip and touches (TD_GameMainLoop.cpp) ---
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

    // --- the enemy side (TD_EnemySide) ---
    void doEnemyLogic(float dt) { enemies.doEnemyLogic(dt); }
    TD_Enemy* getEnemy(const engine::Vec2& point, int range) override { return enemies.getEnemy(point, range); }
    void setEnemyWithin(const engine::Vec2& point, int range, std::vector<engine::RefPtr<TD_Enemy>>& out,
                        bool stopAtFirst, bool skipFirstPass) override
    {
        enemies.setEnemyWithin(point, range, out, stopAtFirst, skipFirstPass);
    }
    void removeCurrentEnemy() { enemies.removeCurrentEnemy(); }
    void addEnemy(TD_Enemy* enemy) { enemies.addEnemy(enemy); }
    void clearEnemyList(bool all) { enemies.clearEnemyList(all); }
    const std::vector<engine::RefPtr<TD_Enemy>>& getEnemyList() const override { return enemies.getEnemyList(); }

    // --- the building side (TD_TurretSide) ---
    void buildTurret(int kind, int row, int col, bool pay) { turrets.buildTurret(kind, row, col, pay); }
    void placeGiftTurret(int kind, int row, int col) override { buildTurret(kind, row, col, false); }
    void obstacleCleared() override { turrets.obstacleCleared(); }
    TD_Turret* getTurret(int row, int col) { return turrets.getTurret(row, col); }
    void doTurretLogic(float dt) { turrets.doTurretLogic(dt); }
    void addTurret(TD_Turret* turret) { turrets.addTurret(turret); }
    void clearTurretList() { turrets.clearTurretList(); }
    const std::vector<engine::RefPtr<TD_Turret>>& getTurretList() const { return turrets.getTurretList(); }

    // A kill pays its reward into the stage's gold and is reported.
    void rewardKill(int reward, const engine::Vec2& where) override;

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
    bool isStarted() const { return started; }
    bool isPaused() const { return paused; }
    void setPaused(bool on) { paused = on; }
    bool isSpeedUp() const { return speedUpOn; }
    float getRoundInterval() const { return roundInterval; }
    float getEnemyInterval() const { return enemyInterval; }
    // Every wave enemy's life is scaled by this as well as by its wave: 1 in play, other values
    // only for measuring a stage's margins.
    void setLifeScale(float scale) { lifeScale = scale; }
    float getLifeScale() const { return lifeScale; }
    const std::vector<MapNode*>& getStagePath() const { return stagePath; }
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
    std::minstd_rand& getRandom() override { return random; }
    TD_Diamond* getDiamond() const { return diamond; }
    TD_BuildMenu* getBuildMenu() const { return buildMenu; }
    // Null until setScreens.
    TD_GameMenu* getGameMenu() const { return gameMenu; }
    TD_GameMsg* getGameMsg() const { return gameMsg; }
    TD_StageHud* getHud() const { return hud; }
    TD_StageMessages* getMessages() const { return messages; }
    // The message layer's tutorial, for the field and the build menu; null until setScreens.
    TD_Tutorial* getTutorial() const { return messages; }
    // The HUD's shovel count, for the build menu; null until setScreens.
    TD_ShovelCount* getShovelCount() const { return hud; }
    TD_RoundEnemy* getRoundEnemy() const { return roundEnemy; }
    engine::ParticleSystem* getWeather() const { return weather.get(); }

private:
    void setSpeedUp(bool on);
    // The display step runs while the loop is stopped.
    void runDisplayStep();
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

    TD_ResManage* resources = nullptr;
    TD_StageExit* stageExit = nullptr;
    // The base rules are given it before it is built; they report to it only once this layer is.
    TD_FieldEvents events;
    std::minstd_rand random;
    TD_EnemySide enemies{*this};
    TD_TurretSide turrets{*this};
    // Data tables.
    engine::RefPtr<TD_TurretXml> turretXml;
    engine::RefPtr<TD_EnemyXml> enemyXml;
    engine::RefPtr<TD_MapXml> mapXml;
    engine::RefPtr<TD_OptionXml> optionXml;
    // Children; they live as long as this layer.
    TD_GameMap* gameMap = nullptr;
    TD_Diamond* diamond = nullptr;
    TD_BuildMenu* buildMenu = nullptr;
    TD_StageHud* hud = nullptr;
    TD_StageMessages* messages = nullptr;
    // Handles for those who know the screens; never used here.
    TD_GameMenu* gameMenu = nullptr;
    TD_GameMsg* gameMsg = nullptr;
    engine::RefPtr<TD_ObjInfo> objInfo;

    // Stage state the rules do not keep: which stage, and how the loop runs.
    int mapOffsetX = kMapOffsetX;
    int mapOffsetY = kMapOffsetY;
    int stage = 1;
    int chapter = 1;
    float roundInterval = 0;
    float enemyInterval = 0;
    float lifeScale = 1;
    bool speedUpOn = false;
    bool paused = false;

    std::vector<TD_Time*> timeList;
    // Nodes of the map's walk table, valid until the next loadMap.
    std::vector<MapNode*> stagePath;
    TD_RoundEnemy* roundEnemy = nullptr;
    std::string stageKey = "1_1";
    engine::RefPtr<engine::ParticleSystem> weather;
    engine::RefPtr<engine::Sprite> enemyTip;
    // The tip shrinks away: no longer a button.
    bool enemyTipLeaving = false;
    bool started = false;
    bool stageRefused = false;
};
