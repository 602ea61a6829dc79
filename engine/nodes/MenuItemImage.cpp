/*
 * Turns file names into sprites and leaves the switching between them to MenuItemSprite. Names
 * pass through spriteFromFile, where an empty one gives null without a load being tried.
 */
#include "engine/nodes/MenuItemImage.h"

namespace engine {

namespace {
Sprite* spriteFromFile(const std::string& file)
{
    return file.empty() ? nullptr : Sprite::create(file);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled)
{
    auto* item = new MenuItemImage;
    if (!item->initWithFiles(normal, selected, disabled)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected, const std::string& disabled)
{
    Sprite* normalImage = spriteFromFile(normal);
    // initWithSprites refuses a null normal image, so an empty sprite stands in; the other two may
    // stay null.
    if (!normalImage) normalImage = Sprite::create();
    return initWithSprites(normalImage, spriteFromFile(selected), spriteFromFile(disabled));
}

void MenuItemImage::setNormalImage(const std::string& file)
{
    if (Sprite* image = spriteFromFile(file)) setNormalImage(image);
}

}  // namespace engine
