#pragma once
// The stage's heads-up display and its pause menu. It holds the only copy of the running stage's
// gold. The pictures and buttons of the bar arrive with the in-game interface; the pause toggle
// and the opening of the in-game menu already act on stage play.
#include "shell/TD_Base.h"

class TD_GameMenu : public TD_Base {
public:
    static TD_GameMenu* create();
    bool init() override;

    // Toggles the pause: stops stage play and all sound effects, or restarts stage play.
    void pauseEvent(engine::Ref* sender);
    // Opens the in-game menu once: stage play stops and its play state becomes "menu open".
    void showGameMenu();
    // Continue: closes the menu; a stage paused with the pause button stays paused.
    void goonGameEvent(engine::Ref* sender);

    bool isPaused() const { return paused; }
    void setGold(int value) { gold = value; }
    int getGold() const { return gold; }

private:
    engine::Layer* gameMenuPanel = nullptr;
    int gold = 0;
    bool paused = false;
};
