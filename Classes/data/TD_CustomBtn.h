#pragma once
// The image button of every game menu: it clicks each time a finger comes onto it.
#include <string>

#include "engine/nodes/MenuItemImage.h"

class TD_CustomBtn : public engine::MenuItemImage {
public:
    // From a normal picture and a selected one ("" for none), without a disabled picture; the
    // handler is called on the target with the button when the button is activated.
    template <class T>
    static TD_CustomBtn* create(const std::string& normal, const std::string& selected, T* target,
                                void (T::*handler)(engine::Ref*))
    {
        TD_CustomBtn* button = create(normal, selected);
        if (button) button->setTarget(target, handler);
        return button;
    }
    static TD_CustomBtn* create(const std::string& normal, const std::string& selected);

    // The menu's selection hook: plays the click, then shows the selected picture.
    void selected() override;
    // Shows the selected picture without a click.
    void press();
};
