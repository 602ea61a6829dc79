#pragma once
// The yes-or-no question of the front end and of a stage: a board at the screen's centre with OK
// and Cancel under its text, and buttons that answer once.
#include <string>

#include "data/TD_Animation.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"

class TD_CustomBtn;

class TD_ConfirmBoard {
public:
    // The board picture with OK and Cancel put into `buttons`, which stands at the screen's centre
    // inside the board's layer; a button that did not load is left out. The caller names the
    // pieces and adds the layer.
    static engine::Layer* create(const std::string& board, engine::Menu* buttons, TD_CustomBtn* ok,
                                 TD_CustomBtn* cancel);

    // A button of the question answers once: its menu sleeps from the press on, so a second tap
    // cannot answer again while the press plays and `next` runs.
    template <class T>
    static void answer(engine::Ref* button, T* target, float pressed, TD_Animation::Selector<T> next)
    {
        auto* node = dynamic_cast<engine::Node*>(button);
        if (!node) return;
        if (auto* buttons = dynamic_cast<engine::Menu*>(node->getParent())) buttons->setTouchEnabled(false);
        TD_Animation::press(node, target, pressed, next, button);
    }
};
