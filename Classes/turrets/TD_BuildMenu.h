#pragma once
// The overlay through which the player spends gold on turrets. The game layer forwards every map
// tap to it with the tile's attribute. The building panel, the tool menu and the shovel arrive
// with the build menu's own work; what stage play and the map already call is here: the selection
// arrow over a chosen obstacle, closing the building panel, the icon refresh and interactivity.
#include "engine/base/Geometry.h"
#include "shell/TD_Base.h"

class MapXml;
namespace engine {
class Sprite;
}

class TD_BuildMenu : public TD_Base {
public:
    static TD_BuildMenu* create();
    bool init() override;
    void clearData() override;

    // Every tap on the field with the tile's attribute (1 none, 2 covered, 3 free, 4 built).
    void showMenu(int attribute, int row, int col);
    // Play starts or resumes: the arrow is made ready for the stage.
    void showTurretMenu();
    // Rebuilds the icons' affordability while the panel is open.
    void updateBuildingIcon();
    void hideBuildingMenu();
    // The map loaded a stage.
    void updateTurretMenu(MapXml* record);
    // The arrow over a selected obstacle, `point` in the game layer's coordinates.
    void showSelectArrow(const engine::Vec2& point);
    void hideSelectArrow();
    bool isSelectArrowShown() const;
    // Touch on this layer is never switched off; the game layer's calls change nothing here.
    void setUserInteractive(bool on) override { (void)on; }

private:
    engine::Sprite* selectArrow = nullptr;
};
