#pragma once
// The stage's bar and in-game menu as the game layer sees them: a layer over the field that hears
// the field's events, keeps the shovel count, and is asked the few things below. The HUD
// implements it; the shell makes it and hands it in, so the field need not know the screen.
#include "battlefield/TD_FieldListener.h"
#include "battlefield/TD_ShovelCount.h"
#include "data/TD_Base.h"
#include "engine/base/Geometry.h"

class TD_StageHud : public TD_Base, public TD_FieldListener, public TD_ShovelCount {
public:
    // Number of rounds of the stage (at least 1), and the round in play, counted from 0.
    virtual void setRound(int count) = 0;
    virtual void setCurrentRound(int index) = 0;
    // Back to normal at a stage start: pause button up, not paused, normal speed.
    virtual void resetButtons() = 0;
    // The double-speed toggle as its button shows it; a press without sender switches it.
    virtual bool isSpeededUp() const = 0;
    virtual void speedUpEvent(engine::Ref* sender) = 0;
    // Pop-up of earned gold at `position` in the game layer.
    virtual void showGold(int amount, const engine::Vec2& position) = 0;
    // Opens the in-game menu once.
    virtual void showGameMenu() = 0;
    virtual bool isGameMenuOpen() const = 0;
};
