#pragma once
// A full-screen layer that claims every touch while it is on screen, so nothing under it hears
// one: the menus and strips of the pages it covers keep their own states and simply go unheard.
// Its own buttons go in a menu of `kMenuPriority`, which is asked first.
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"

class TD_ModalLayer : public engine::Layer {
public:
    static constexpr int kPriority = engine::Menu::kDefaultTouchPriority - 1;
    static constexpr int kMenuPriority = kPriority - 1;

    static TD_ModalLayer* create();
    bool init() override;
    bool touchBegan(engine::Touch* touch) override;
};
