#pragma once
// The overlay through which the player spends gold on turrets. The game layer forwards every map
// tap to it with the tile's attribute. Built so far: the shovel button, which shows over a
// selected map obstacle (the selection arrow) and destroys it, and the end of an obstacle's focus
// on a tap that offers no building. The building panel and the tool menu (build, upgrade, sell)
// come with the turret kinds.
#include "engine/base/Geometry.h"
#include "shell/TD_Base.h"

class MapXml;
namespace engine {
class MenuItemSprite;
}

class TD_BuildMenu : public TD_Base {
public:
    static constexpr int kShovelTag = 105;
    static constexpr int kShovelRefill = 5;
    // What the shovel does to the selected obstacle: enough to destroy any of them.
    static constexpr float kShovelDamage = 45000.0f;

    static TD_BuildMenu* create();
    bool init() override;
    // Hides the shovel button.
    void clearData() override;

    // Every tap on the field with the tile's attribute (1 none, 2 covered, 3 free, 4 built).
    void showMenu(int attribute, int row, int col);
    // Play starts or resumes: a fresh, hidden shovel button.
    void showTurretMenu();
    // The map loaded a stage; the kinds on offer are read when the panel opens.
    void updateTurretMenu(MapXml* record);
    // The shovel over a selected obstacle, bobbing; `point` in the game layer's coordinates.
    void showSelectArrow(const engine::Vec2& point);
    void hideSelectArrow();
    bool isSelectArrowShown() const;
    // The shovel button: with no shovel left it refills them; else it hits the selected obstacle.
    void deleteSpriteEvent(engine::Ref* sender);
    // Five shovels, shown on the HUD and stored.
    void buyItem();
    // Touch on this layer is never switched off.
    void setUserInteractive(bool on) override { (void)on; }

private:
    void showItemBtn();
    void storeShovels(int count);

    engine::MenuItemSprite* shovelItem = nullptr;
};
