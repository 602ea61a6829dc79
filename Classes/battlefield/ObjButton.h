#pragma once
// The tappable picture of one map obstacle. Its hidden backing enemy holds the obstacle's life;
// the enemy points back at the button without retaining it, and the button clears that pointer
// when it goes.
#include "engine/base/RefPtr.h"
#include "engine/nodes/MenuItemSprite.h"

class MapObj;
class TD_Enemy;

class ObjButton : public engine::MenuItemSprite {
public:
    // Null without a picture.
    static ObjButton* create(engine::Sprite* image, MapObj* record);
    ~ObjButton() override;

    // Links both ways: the button holds the enemy, the enemy points back at the button.
    void setEnemy(TD_Enemy* backing);

    // Owned by the map's obstacle list; the map clears it when it deletes the record.
    MapObj* obj = nullptr;
    engine::RefPtr<TD_Enemy> enemy;
};
