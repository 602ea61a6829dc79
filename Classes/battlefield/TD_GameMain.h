#pragma once
// The game layer (top-level layer 2). It lives for the whole run; each activation sets up the
// chosen stage (initData) and each deactivation tears it down (clearData). Between the countdown
// and the end of a stage it runs the main loop.
#include <string>

#include "shell/TD_Base.h"

class TD_GameMap;
class TD_GameMenu;

class TD_GameMain : public TD_Base {
public:
    enum PlayState { kPlaying = 0, kMenuOpen = 1, kWon = 2, kLost = 3 };

    static TD_GameMain* create();
    bool init() override;
    void initData() override;
    void clearData() override;

    // Starts and stops the main loop (end of the countdown, pause, pause menu, end of stage).
    // The loop's steps arrive with the battlefield; for now these keep the play state.
    void startUpdate();
    void stopUpdate();

    void keyBackClicked() override;

    // The stage the front end chose; chapter and stage count from 1.
    void setStage(int chapterNumber, int stageNumber);
    int getChapter() const { return chapter; }
    int getStage() const { return stage; }
    const std::string& getStageKey() const { return stageKey; }

    TD_GameMenu* getGameMenu() const { return gameMenu; }
    TD_GameMap* getGameMap() const { return gameMap; }
    int getPlayState() const { return playState; }
    void setPlayState(int state) { playState = state; }
    bool isStarted() const { return started; }
    bool isPaused() const { return paused; }
    void setPaused(bool on) { paused = on; }

private:
    TD_GameMap* gameMap = nullptr;
    TD_GameMenu* gameMenu = nullptr;
    int playState = kPlaying;
    int stage = 1;
    int chapter = 1;
    std::string stageKey = "1_1";
    bool paused = false;
    bool started = false;
};
