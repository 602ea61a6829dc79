#pragma once
// A menu item drawn by sprites: the normal image, and optionally a selected and a disabled one.
// The images are children of the item at its origin; exactly one shows at a time (the normal
// image stands in for a missing one), and the item's size is the normal image's. Opacity and
// colour set on the item reach every image, so fading or tinting the item fades or tints them.
#include "engine/base/RefPtr.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    // Null without a normal image.
    static MenuItemSprite* create(Sprite* normal, Sprite* selected = nullptr, Sprite* disabled = nullptr);
    template <class T>
    static MenuItemSprite* create(Sprite* normal, Sprite* selected, T* target, void (T::*callback)(Ref*))
    {
        return create(normal, selected, nullptr, target, callback);
    }
    template <class T>
    static MenuItemSprite* create(Sprite* normal, Sprite* selected, Sprite* disabled, T* target,
                                  void (T::*callback)(Ref*))
    {
        MenuItemSprite* item = create(normal, selected, disabled);
        if (item) item->setTarget(target, callback);
        return item;
    }
    // False without a normal image.
    bool initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled);

    // Replace an image (the normal one must not be null; null removes the others).
    void setNormalImage(Sprite* image);
    void setSelectedImage(Sprite* image);
    void setDisabledImage(Sprite* image);
    Sprite* getNormalImage() const { return m_normal.get(); }
    Sprite* getSelectedImage() const { return m_selectedImage.get(); }
    Sprite* getDisabledImage() const { return m_disabledImage.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setOpacity(std::uint8_t opacity) override;
    void setColor(Color3B color) override;

private:
    void replace(RefPtr<Sprite>& slot, Sprite* image);
    void showCurrentImage();

    RefPtr<Sprite> m_normal;
    RefPtr<Sprite> m_selectedImage;
    RefPtr<Sprite> m_disabledImage;
};

}  // namespace engine
