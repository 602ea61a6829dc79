#pragma once
// The option page of the front end: the two volume sliders and the language switch, over the
// title page, whose menu sleeps while the page is open. The page is a child of the front-end
// layer, which owns this and keeps the volumes for the whole run.
#include "engine/base/Ref.h"
#include "engine/nodes/Layer.h"

class TD_MainMenu;

class TD_OptionPage : public engine::Ref {
public:
    static TD_OptionPage* create(TD_MainMenu* frontEnd);
    explicit TD_OptionPage(TD_MainMenu* layer) : frontEnd(layer) {}
    bool init() { return frontEnd != nullptr; }

    // Forgets the page; the front end removes the nodes.
    void clearData() { optionLayer = nullptr; }

    // Opens the page once.
    void optionGameEvent(engine::Ref* sender);
    void optionOkEvent(engine::Ref* sender);
    void closeOptionOK(engine::Ref* sender);
    // The language switch: the next language, and the title page drawn in it.
    void languageEvent(engine::Ref* sender);
    void switchLanguage(engine::Ref* sender);

private:
    // The owner, which holds the page, the title menu and the volumes; it outlives this.
    TD_MainMenu* frontEnd;
    engine::Layer* optionLayer = nullptr;
};
