#pragma once
// Base of every full-screen or overlay layer of the game. A top-level layer is built once (init)
// and re-armed on every activation: initData when it becomes active, clearData when it stops.
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"

class TD_Base : public engine::Layer {
public:
    // One-time construction; a subclass runs the engine layer's own init first and returns true.
    bool init() override { return false; }
    // Prepares the layer each time it becomes active.
    virtual void initData() {}
    // Releases what initData built, each time the layer stops being active.
    virtual void clearData() {}
    // Hook for the end of a named animation; every layer of the game leaves it empty.
    virtual void animationStop(const std::string& name) { (void)name; }
    // Touch on the button menu (if any) and on the layer; subclasses extend it to their own menus.
    virtual void setUserInteractive(bool on);
    void keyBackClicked() override {}

protected:
    engine::Menu* menu = nullptr;
};
