/*
 * Keeps up to three sprites as children of a menu item and shows the one that fits its state. Each
 * state hook first lets MenuItem record the change and then calls showCurrentImage, which reads
 * that state back; calling it earlier would show the old picture.
 */
#include "engine/nodes/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* selected, Sprite* disabled)
{
    auto* item = new MenuItemSprite;
    if (!item->initWithSprites(normal, selected, disabled)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled)
{
    if (!normal || !MenuItem::init()) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replace(RefPtr<Sprite>& slot, Sprite* image)
{
    if (slot.get() == image) return;
    if (slot) removeChild(slot.get());
    // The slot takes its reference before removeFromParent, because the old parent's may be the
    // last one.
    slot = RefPtr<Sprite>(image);
    if (image) {
        // An image taken from another item moves here.
        image->removeFromParent();
        // With anchor and position at zero, the image's lower-left corner sits on the item's
        // origin.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    showCurrentImage();
}

void MenuItemSprite::setNormalImage(Sprite* image)
{
    if (!image) return;
    replace(m_normal, image);
    // Runs even if the image is the same one, so a sprite whose size has changed can be set again
    // to update the touch area.
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Sprite* image)
{
    replace(m_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Sprite* image)
{
    replace(m_disabledImage, image);
}

void MenuItemSprite::showCurrentImage()
{
    bool showDisabled = !isEnabled() && m_disabledImage;
    // A disabled item does not show its selected image, even while it is selected; without a
    // disabled image it falls back to the normal one.
    bool showSelected = isEnabled() && isSelected() && m_selectedImage;
    if (m_normal) m_normal->setVisible(!showDisabled && !showSelected);
    if (m_selectedImage) m_selectedImage->setVisible(showSelected);
    if (m_disabledImage) m_disabledImage->setVisible(showDisabled);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

void MenuItemSprite::setOpacity(std::uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    for (Sprite* image : {m_normal.get(), m_selectedImage.get(), m_disabledImage.get()}) {
        if (image) image->setOpacity(opacity);
    }
}

void MenuItemSprite::setColor(Color3B color)
{
    MenuItem::setColor(color);
    for (Sprite* image : {m_normal.get(), m_selectedImage.get(), m_disabledImage.get()}) {
        if (image) image->setColor(color);
    }
}

}  // namespace engine
