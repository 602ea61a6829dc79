#pragma once
// The stage's heads-up display and its pause menu. It shows the game layer's gold with the shovel
// count and the round bar along the top edge.
//
// One source file per concern: the bar, its numbers and its three toggles (TD_GameMenu.cpp);
// the in-game menu with its confirmations, its option page and the ways out of the stage
// (TD_GameMenuPages.cpp). Each panel lives in its field while open, so it opens once.
#include "battlefield/TD_StageHud.h"
#include "engine/base/Geometry.h"

class TD_CustomBtn;
class TD_ImgNum;
namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class TD_GameMain;
class TD_MainMenu;

class TD_GameMenu : public TD_StageHud {
public:
    static TD_GameMenu* create();
    // The game layer this belongs to, handed in when it is made; its parent, which outlives it.
    void setGame(TD_GameMain* owner) { game = owner; }
    // The front end, which keeps the volumes both option pages show; it lives for the whole run.
    void setFrontEnd(TD_MainMenu* volumes) { frontEnd = volumes; }
    // The top bar, the round bar, the gold, shovel and round numbers and the three buttons.
    bool init() override;

    // Shows the game layer's gold on the bar, at each change.
    void setGold(int value);
    void goldChanged(int gold) override { setGold(gold); }
    // The gold the bar shows.
    int getShownGold() const;
    // Pop-up of earned gold at `position` in the game layer.
    void showGold(int amount, const engine::Vec2& position) override;
    // Number of rounds of the stage (at least 1).
    void setRound(int count) override;
    int getRoundCount() const { return roundCount; }
    // `index` counts from 0; the bar shows index + 1.
    void setCurrentRound(int index) override;
    // The field's events: a kill pays its reward with a pop-up, a new wave moves the round bar.
    void enemyKilled(int reward, const engine::Vec2& where) override { showGold(reward, where); }
    void waveStarted(int index) override { setCurrentRound(index); }
    int getCurrentRound() const { return currentRound; }
    void setTieQiaoNum(int count) override;
    int getTieQiaoNum() const override { return shovelCount; }
    // The height of the top bar: what lays itself over the field keeps below it.
    float getBarHeight() const { return barHeight; }

    // --- the bar's toggles (TD_GameMenu.cpp) ---
    // Toggles the pause: stops stage play and all sound effects, or restarts stage play. The bar's
    // two toggle buttons do nothing during the tutorial, which has no play to pause or speed up.
    void pauseEvent(engine::Ref* sender);
    // The host's pause and resume: the resume undoes only a pause the host made and that is
    // still in force (the player has not toggled it since), so a player who paused before the
    // interruption finds the stage still paused.
    void hostPause();
    void hostResume();
    bool isPausedByHost() const { return pausedByHost; }
    // Toggles double speed.
    void speedUpEvent(engine::Ref* sender) override;
    // Back to normal at a stage start: pause button up, not paused, normal speed.
    void resetButtons() override;

    bool isPaused() const { return paused; }
    bool isSpeededUp() const override { return speededUp; }

    // --- the in-game menu and its pages (TD_GameMenuPages.cpp) ---
    // The menu button.
    void menuEvent(engine::Ref* sender);
    // Opens the in-game menu once: stage play stops and its play state becomes "menu open".
    void showGameMenu() override;
    // A menu button pressed: its menu sleeps, the press plays, then its follow-up.
    void closeBtnEvent(engine::Ref* item);
    // Continue: closes the menu; a stage paused with the pause button stays paused (a pause the
    // host made is undone: continuing is the player's wish to play).
    void goonGameEvent(engine::Ref* sender);
    void optionGameEvent(engine::Ref* sender);
    void selectStageEvent(engine::Ref* sender);
    void resetGameEvent(engine::Ref* sender);
    // The confirmation board of a reset (100) or a return to stage selection (101), once.
    void showIsExit(int kind);
    void exitOkEvent(engine::Ref* item);
    void exitCancelEvent(engine::Ref* item);
    void exitOk(engine::Ref* item);
    void exitCancel(engine::Ref* item);
    void showMenuBoard(bool on);
    // The option page over the menu, with the front end's two volume sliders.
    void showGameOption();
    void closeOkEvent(engine::Ref* item);
    void optionOkEvent(engine::Ref* item);
    // Leaves the stage for the front end, with its music.
    void selectStage(engine::Ref* sender);
    // Restarts the stage from round 1.
    void resetGame(engine::Ref* sender);

    bool isGameMenuOpen() const override { return gameMenuPanel != nullptr; }
    bool isOptionPageOpen() const { return optionPanel != nullptr; }
    bool isConfirmationOpen() const { return confirmBoard != nullptr; }

    static constexpr int kResetKind = 100;
    static constexpr int kSelectStageKind = 101;

private:
    TD_MainMenu* frontEnd = nullptr;
    TD_GameMain* game = nullptr;
    void updateRoundBar();
    void showGoldEnd(engine::Ref* popUp);
    // The press pulse on a menu item, then `next` with it.
    void pressItem(engine::Ref* item, void (TD_GameMenu::*next)(engine::Ref*));
    // Forgets the in-game menu and the dimmer of a way out.
    void removePanels();

    engine::Layer* gameMenuPanel = nullptr;
    // The menu's board and buttons inside the panel, hidden while a confirmation stands over them.
    engine::Layer* gameMenuBoard = nullptr;
    engine::Layer* optionPanel = nullptr;
    engine::Layer* confirmBoard = nullptr;
    engine::LayerColor* leaveLayer = nullptr;
    engine::Sprite* roundBar = nullptr;
    TD_ImgNum* goldNum = nullptr;
    TD_ImgNum* roundTotalNum = nullptr;
    TD_ImgNum* roundCurrentNum = nullptr;
    TD_ImgNum* shovelNum = nullptr;
    TD_CustomBtn* pauseButton = nullptr;
    TD_CustomBtn* speedUpButton = nullptr;
    engine::Menu* panelMenu = nullptr;
    int roundCount = 0;
    int currentRound = 1;
    int shovelCount = 0;
    float barHeight = 0;
    float roundBarWidth = 0;
    float roundStepWidth = 0;
    bool paused = false;
    bool speededUp = false;
    bool pausedByHost = false;
};
