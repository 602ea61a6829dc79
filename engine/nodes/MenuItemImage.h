#pragma once
// A sprite menu item made from picture files. A picture that cannot be loaded costs the one log
// line of the texture cache and is left out; a missing normal picture leaves an empty image, so
// the item still exists but has no size and is never hit. An empty name means no picture.
#include <string>

#include "engine/nodes/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected = "",
                                 const std::string& disabled = "");
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, T* target,
                                 void (T::*callback)(Ref*))
    {
        return create(normal, selected, "", target, callback);
    }
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 T* target, void (T::*callback)(Ref*))
    {
        MenuItemImage* item = create(normal, selected, disabled);
        if (item) item->setTarget(target, callback);
        return item;
    }
    bool initWithFiles(const std::string& normal, const std::string& selected, const std::string& disabled);

    // Replace the normal picture; one that cannot be loaded leaves the current one.
    void setNormalImage(const std::string& file);
    using MenuItemSprite::setNormalImage;
};

}  // namespace engine
