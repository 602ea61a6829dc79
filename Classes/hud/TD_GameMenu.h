#pragma once
// The stage's heads-up display and its pause menu. It holds the only copy of the running stage's
// gold and shows it with the shovel count and the round bar along the top edge. The in-game menu
// panel's buttons arrive with the in-game interface; the pause toggle, the speed-up toggle and
// the opening of the in-game menu already act on stage play.
#include "engine/base/Geometry.h"
#include "shell/TD_Base.h"

class TD_CustomBtn;
class TD_ImgNum;
namespace engine {
class Sprite;
}

class TD_GameMenu : public TD_Base {
public:
    static TD_GameMenu* create();
    // The top bar, the round bar, the gold, shovel and round numbers and the three buttons.
    bool init() override;

    // Gold of the running stage, shown on the bar.
    void setGold(int value);
    int getGold() const { return gold; }
    // Pop-up of earned gold at `position` in the game layer; the gold counts at once.
    void showGold(int amount, const engine::Vec2& position);
    // Number of rounds of the stage (at least 1).
    void setRound(int count);
    int getRoundCount() const { return roundCount; }
    // `index` counts from 0; the bar shows index + 1.
    void setCurrentRound(int index);
    int getCurrentRound() const { return currentRound; }
    void setTieQiaoNum(int count);
    int getTieQiaoNum() const { return shovelCount; }

    // Toggles the pause: stops stage play and all sound effects, or restarts stage play.
    void pauseEvent(engine::Ref* sender);
    // The host's pause and resume: the resume undoes only a pause the host made and that is
    // still in force (the player has not toggled it since).
    void hostPause();
    void hostResume();
    bool isPausedByHost() const { return pausedByHost; }
    // Toggles double speed.
    void speedUpEvent(engine::Ref* sender);
    // The menu button.
    void menuEvent(engine::Ref* sender);
    // Opens the in-game menu once: stage play stops and its play state becomes "menu open".
    void showGameMenu();
    // Continue: closes the menu; a stage paused with the pause button stays paused.
    void goonGameEvent(engine::Ref* sender);
    // Back to normal at a stage start: pause button up, not paused, normal speed.
    void resetButtons();

    bool isPaused() const { return paused; }
    bool isSpeededUp() const { return speededUp; }
    bool isGameMenuOpen() const { return gameMenuPanel != nullptr; }

private:
    void updateRoundBar();
    void showGoldEnd(engine::Ref* popUp);

    engine::Layer* gameMenuPanel = nullptr;
    engine::Sprite* roundBar = nullptr;
    TD_ImgNum* goldNum = nullptr;
    TD_ImgNum* roundTotalNum = nullptr;
    TD_ImgNum* roundCurrentNum = nullptr;
    TD_ImgNum* shovelNum = nullptr;
    TD_CustomBtn* pauseButton = nullptr;
    TD_CustomBtn* speedUpButton = nullptr;
    int gold = 0;
    int roundCount = 0;
    int currentRound = 1;
    int shovelCount = 0;
    float roundBarWidth = 0;
    float roundStepWidth = 0;
    bool paused = false;
    bool speededUp = false;
    bool pausedByHost = false;
};
