#pragma once
// A tab of the help overlay. The shown tab keeps its selected picture whatever a finger does on
// it (a finger sliding off a menu item unselects it), so the picture always tells which page is
// shown.
#include <string>

#include "engine/nodes/MenuItemImage.h"

class TD_HelpTab : public engine::MenuItemImage {
public:
    template <class T>
    static TD_HelpTab* create(const std::string& normal, const std::string& selected, T* target,
                              void (T::*handler)(engine::Ref*))
    {
        TD_HelpTab* tab = create(normal, selected);
        if (tab) tab->setTarget(target, handler);
        return tab;
    }
    static TD_HelpTab* create(const std::string& normal, const std::string& selected);

    // Shows the tab selected (on) or plain (off) for good.
    void setShown(bool on);
    bool isShown() const { return shown; }
    void unselected() override;

private:
    bool shown = false;
};
