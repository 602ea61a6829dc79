#pragma once
// The overlay through which the player spends gold on turrets. The game layer forwards every map
// tap to it with the tile's attribute: a free build tile opens the building panel (the stage's
// turret kinds, greyed while they cannot be paid for), a built tile opens the tool menu (range
// circle, upgrade and sell with their prices), anything else closes the panel. It also owns the
// shovel button over a selected map obstacle.
//
// Interactivity is real: while switched off (pause, pause menu, end of stage, before play) no
// tap opens anything and no button of the panel, the tool menu or the shovel acts. Play's start
// (showTurretMenu) switches it on again.
#include "data/TD_Base.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

class MapXml;
class TD_ImgNum;
class TD_Turret;
namespace engine {
class Layer;
class Menu;
class MenuItem;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class TD_GameMain;
class TD_GameMap;

class TD_BuildMenu : public TD_Base {
public:
    static constexpr int kShovelTag = 105;
    static constexpr int kShovelRefill = 5;
    // What the shovel does to the selected obstacle: enough to destroy any of them.
    static constexpr float kShovelDamage = 45000.0f;
    // The tool menu closes by itself this long after it opened (once the tutorial is over).
    static constexpr float kToolMenuSeconds = 2.0f;

    // Where the two tool buttons stand, relative to the tile's centre.
    struct ToolButtonPlaces {
        engine::Vec2 upgrade;
        engine::Vec2 sell;
    };
    // The rule for a range circle of `radius` around `centre` on a screen of `screen`: upgrade
    // above and sell below, moved aside where the circle leaves the screen.
    static ToolButtonPlaces toolButtonPlaces(engine::Vec2 centre, float radius, engine::Size screen, engine::Size tile,
                                             engine::Size button);

    static TD_BuildMenu* create();
    // The game layer the menu belongs to, handed in when it is made; its parent, which outlives it.
    void setGame(TD_GameMain* owner) { game = owner; }
    bool init() override;
    // Forgets every piece; panel tile (-1, -1), tool tile (0, 0).
    void initData() override;
    // Removes the panel, the tool layer and the select marker and hides the shovel.
    void clearData() override;

    // Every tap on the field with the tile's attribute (1 none, 2 covered, 3 free, 4 built).
    void showMenu(int attribute, int row, int col);
    // Play starts or resumes: a fresh hidden shovel button and panel, and interactive again.
    void showTurretMenu();
    // Rebuilds the greying overlay while the panel asks for it.
    void updateBuildingIcon();
    void hideBuildingMenu();
    // Fades the tool menu out; it is removed with the next tap.
    void hideToolMenu(float dt);
    // The map loaded a stage; the kinds on offer are read when the panel is built.
    void updateTurretMenu(MapXml* record);
    // The shovel over a selected obstacle, bobbing; `point` in the game layer's coordinates.
    void showSelectArrow(const engine::Vec2& point);
    void hideSelectArrow();
    bool isSelectArrowShown() const;
    // Five shovels, shown on the HUD and stored.
    void buyItem();
    void setUserInteractive(bool on) override;
    bool isUserInteractive() const { return interactive; }

    // Menu callbacks.
    void buildingEvent(engine::Ref* sender);
    void levelEvent(engine::Ref* sender);
    void sellEvent(engine::Ref* sender);
    // The shovel button: with no shovel left it refills them; else it hits the selected obstacle.
    void deleteSpriteEvent(engine::Ref* sender);
    // The end of the overlay's pop: from now on the overlay follows the gold every logic step.
    void setUpdateIcon(engine::Ref* object);

    engine::Layer* getBuildingPanel() const { return buildingPanel.get(); }
    bool isBuildingPanelShown() const;
    engine::Menu* getIconMenu() const { return iconMenu.get(); }
    engine::Menu* getOverlayMenu() const { return overlayMenu.get(); }
    engine::Layer* getToolLayer() const { return toolLayer.get(); }
    engine::Menu* getToolMenu() const { return toolMenu.get(); }
    engine::MenuItem* getUpgradeButton() const { return upgradeButton.get(); }
    engine::MenuItem* getSellButton() const { return sellButton.get(); }
    TD_ImgNum* getUpgradePrice() const { return upgradePrice.get(); }
    TD_ImgNum* getSellPrice() const { return sellPrice.get(); }
    engine::Sprite* getSelectMarker() const { return selectMarker.get(); }
    // x = column, y = row.
    engine::Vec2 getPanelTile() const { return panelTile; }
    engine::Vec2 getToolTile() const { return toolTile; }
    bool isIconRefresh() const { return iconRefresh; }

private:
    TD_GameMap* fieldMap() const;

    TD_GameMain* game = nullptr;
    void initBuildingMenu();
    void showBuildlingMenu(int row, int col);
    void placeBuildingPanel(engine::Vec2 centre);
    // The panel icon's price board and number under it; the height it adds below the icon.
    float addIconPrice(engine::Node* icon, int kind);
    // The lowest and highest screen y of the panel's icons with their prices.
    void iconExtent(float& low, float& high) const;
    void showToolMenu(int row, int col);
    // A price board with its number, centred one board height below `button`.
    TD_ImgNum* addPriceBoard(engine::Vec2 button, int price);
    void showItemBtn();
    void removeBuildingPanel();
    void removeToolLayer();
    void removeSelectMarker();
    void storeShovels(int count);
    // The turret of the open tool menu, or null when the menu is gone or its turret is.
    TD_Turret* toolTurret() const;
    bool isTeachingDone() const;

    engine::RefPtr<engine::Layer> toolLayer;
    engine::RefPtr<engine::Layer> buildingPanel;
    engine::RefPtr<engine::Menu> iconMenu;
    bool iconRefresh = false;
    engine::RefPtr<engine::Menu> toolMenu;
    engine::RefPtr<engine::Menu> overlayMenu;
    engine::Vec2 toolTile{0, 0};
    engine::RefPtr<engine::Sprite> selectMarker;
    engine::Vec2 panelTile{-1, -1};
    engine::RefPtr<TD_ImgNum> upgradePrice;
    engine::RefPtr<TD_ImgNum> sellPrice;
    engine::RefPtr<engine::MenuItem> upgradeButton;
    engine::RefPtr<engine::MenuItem> sellButton;
    engine::RefPtr<engine::MenuItemSprite> shovelItem;
    bool interactive = true;
};
