/*
 * Builds image buttons that can look pressed in two ways: selected with a click, press silently.
 */
#include "data/TD_CustomBtn.h"

#include "data/TD_SoundManage.h"

TD_CustomBtn* TD_CustomBtn::create(const std::string& normal, const std::string& selected)
{
    auto* button = new TD_CustomBtn;
    // The button is not yet autoreleased here, so a failed one must be deleted by hand.
    if (!button->initWithFiles(normal, selected, "")) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

void TD_CustomBtn::selected()
{
    TD_SoundManage::playSound("iphonehd/sound/btn_select.ogg", false);
    engine::MenuItemImage::selected();
}

void TD_CustomBtn::press()
{
    engine::MenuItemImage::selected();
}
