/*
 * The flag set by setShown decides whether a later unselected reaches the base class and changes
 * the picture.
 */
#include "frontend/TD_HelpTab.h"

TD_HelpTab* TD_HelpTab::create(const std::string& normal, const std::string& selected)
{
    auto* tab = new TD_HelpTab;
    if (!tab->initWithFiles(normal, selected, "")) {
        // Not yet in the autorelease pool, so it is deleted by hand.
        delete tab;
        return nullptr;
    }
    tab->autorelease();
    return tab;
}

void TD_HelpTab::setShown(bool on)
{
    shown = on;
    if (on) {
        engine::MenuItemImage::selected();
    } else {
        engine::MenuItemImage::unselected();
    }
}

void TD_HelpTab::unselected()
{
    if (!shown) engine::MenuItemImage::unselected();
}
