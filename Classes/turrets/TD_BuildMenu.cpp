/*
 * Handles taps on the field's tiles: a free tile opens a panel of turret icons with prices, a
 * built tile opens upgrade and sell buttons inside a range circle, and a shovel button digs away
 * the selected obstacle. showMenu picks the response from the tile's attribute, and the button
 * handlers send build, upgrade and sell commands to the game layer's buildTurret. The panel is
 * built once by showTurretMenu and then shown and hidden, while the tool menu is made anew for
 * each tap. Tiles are kept as vectors with the column in x and the row in y.
 */
#include "turrets/TD_BuildMenu.h"

#include <algorithm>

#include "battlefield/ObjButton.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_ShovelCount.h"
#include "battlefield/TD_Tutorial.h"
#include "data/MapXml.h"
#include "data/TD_Animation.h"
#include "data/TD_DataManage.h"
#include "data/TD_ImgNum.h"
#include "data/TD_ResManage.h"
#include "data/TD_SoundManage.h"
#include "data/TD_TurretXml.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "turrets/TD_Turret.h"
#include "turrets/TD_XXP.h"

namespace {
// The panel and the tool layer are added to the same parent without an order of their own, so this
// value keeps the shovel above them.
constexpr int kShovelMenuZ = 10000;
constexpr int kSelectMarkerZ = 1;
constexpr float kBobSeconds = 0.6f;
constexpr float kBobHeight = 10.0f;
constexpr float kPopSeconds = 0.2f;
constexpr float kMarkerFadeSeconds = 0.3f;
constexpr float kFadeInSeconds = 0.5f;
constexpr float kFadeOutSeconds = 0.2f;
// In units of scale: with a picture of 100 pixels radius, the circle grows 20 pixels past the real
// range before it settles.
constexpr float kCircleOvershoot = 0.2f;
constexpr float kCircleSettleSeconds = 0.1f;
// The range circle's picture shows a radius of this many pixels at scale 1.
constexpr float kCircleRadius = 100.0f;
constexpr int kIconsPerRow = 4;
constexpr int kIconGap = 10;
constexpr int kPriceDigits = 3;
constexpr int kPriceDigitWidth = 10;
constexpr float kPriceOffsetX = -13.0f;
// How far a panel icon's price board reaches up into the icon's transparent bottom margin.
constexpr float kPriceTuck = 4.0f;
constexpr engine::Color3B kUnaffordable{125, 125, 125};

const char* const kSelectSound = "iphonehd/sound/turret_select.ogg";
const char* const kCancelSound = "iphonehd/sound/turret_select_cancel.ogg";

engine::Size visibleSize()
{
    return engine::Director::instance().getVisibleSize();
}

// Rows of the panel and the margin below them for n kinds; more than twelve do not fit.
void panelRows(int n, int& rows, int& margin)
{
    // Five kinds, for example, need 2 rows and get a margin of 20.
    rows = n <= 4 ? 1 : n <= 8 ? 2 : n <= 12 ? 3 : 0;
    margin = rows * 10;
}

// What a full row of four keeps free at the right edge of the screen.
constexpr float kRightMargin = 7.0f;

// The width of the icons of the panel's first row.
float rowWidth(const engine::Menu& icons)
{
    // Adds up the real icon widths and stops after four, so a panel with two icons gives the width
    // of those two.
    float width = 0;
    int i = 0;
    for (engine::Node* icon : icons.getChildren()) {
        if (i++ == kIconsPerRow) break;
        width += icon->getContentSize().width;
    }
    return width;
}

}  // namespace

TD_BuildMenu* TD_BuildMenu::create()
{
    return engine::createAutoreleased<TD_BuildMenu>();
}

bool TD_BuildMenu::init()
{
    if (!engine::Layer::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    initData();
    return true;
}

// Only forgets the references and takes nothing off its parent; clearData does that. The tile (-1,
// -1) matches no real tile, so the first tap always counts as a new one.
void TD_BuildMenu::initData()
{
    toolLayer.reset();
    buildingPanel.reset();
    iconMenu.reset();
    toolMenu.reset();
    overlayMenu.reset();
    selectMarker.reset();
    upgradePrice.reset();
    sellPrice.reset();
    upgradeButton.reset();
    sellButton.reset();
    iconRefresh = false;
    panelTile = {-1, -1};
    toolTile = {0, 0};
}

// Takes down what a stage left on screen. The shovel button is merely hidden, and showItemBtn
// replaces it later. The pending hide timer is stopped as well, so it cannot fade a tool menu
// opened afterwards.
void TD_BuildMenu::clearData()
{
    hideSelectArrow();
    removeBuildingPanel();
    removeSelectMarker();
    // A tool menu left standing would sell or upgrade whatever the next stage builds on its tile.
    removeToolLayer();
    unschedule(&TD_BuildMenu::hideToolMenu);
    panelTile = {-1, -1};
    iconRefresh = false;
}

void TD_BuildMenu::setUserInteractive(bool on)
{
    // The flag is remembered because the menus are rebuilt often, and each new one takes its
    // enabled state from it.
    interactive = on;
    TD_Base::setUserInteractive(on);
    for (engine::Menu* each : {iconMenu.get(), overlayMenu.get(), toolMenu.get()}) {
        if (each) each->setEnabled(on);
    }
}

// Without a game layer or a tutorial the teaching counts as done, so selling, the timed hide and
// all affordable kinds are available.
bool TD_BuildMenu::isTeachingDone() const
{
    TD_GameMain* gameMain = game;
    TD_Tutorial* messages = gameMain ? gameMain->getTutorial() : nullptr;
    return !messages || messages->isTeachingDone();
}

// --- taps ---

void TD_BuildMenu::showMenu(int attribute, int row, int col)
{
    if (!interactive) return;
    // Whatever was tapped, the old tool menu goes first, so two of them never stand at once.
    removeToolLayer();
    switch (attribute) {
    case TD_GameMap::kBuiltTile:
        TD_SoundManage::playSound(kSelectSound, false);
        showToolMenu(row, col);
        hideBuildingMenu();
        break;
    case TD_GameMap::kFreeTile: showBuildlingMenu(row, col); break;
    case TD_GameMap::kNoBuildTile:
        hideBuildingMenu();
        if (TD_GameMap* map = fieldMap()) map->clearObjFocus();
        break;
    default: hideBuildingMenu(); break;
    }
}

void TD_BuildMenu::showTurretMenu()
{
    // Input is switched on before the menus are built, because they copy the flag when they are
    // created.
    setUserInteractive(true);
    showItemBtn();
    initBuildingMenu();
}

void TD_BuildMenu::updateTurretMenu(MapXml* record)
{
    (void)record;
}

// --- building panel ---

void TD_BuildMenu::initBuildingMenu()
{
    // Builds the panel hidden, with one icon for each turret kind of the current stage; the icon's
    // tag carries the kind for buildingEvent. With no game layer or no stage data the list of
    // kinds is empty and so is the panel. Anything left from an earlier stage is removed first.
    removeBuildingPanel();
    removeSelectMarker();
    iconRefresh = false;
    TD_GameMain* gameMain = game;
    MapXml* stage = gameMain ? gameMain->getCurrentMapData() : nullptr;
    TD_ResManage* resources = (game ? game->getResources() : nullptr);

    engine::Layer* panel = engine::Layer::create();
    panel->setAnchorPoint({0, 0});
    panel->setVisible(false);
    panel->setName("buildingPanel");
    addChild(panel);
    buildingPanel = engine::RefPtr<engine::Layer>(panel);
    engine::Menu* icons = engine::Menu::create();
    icons->setName("iconMenu");
    panel->addChild(icons);
    iconMenu = engine::RefPtr<engine::Menu>(icons);

    const std::vector<int> kinds = stage ? stage->turretKinds : std::vector<int>();
    int n = static_cast<int>(kinds.size());
    int rows = 0;
    int margin = 0;
    panelRows(n, rows, margin);
    engine::Size icon;
    float priceHeight = 0;
    for (int i = 0; i < n; ++i) {
        std::string picture = resources ? resources->getTurretRes(kinds[static_cast<std::size_t>(i)]) : "";
        engine::MenuItemImage* item = engine::MenuItemImage::create(picture, "", this, &TD_BuildMenu::buildingEvent);
        if (!item) continue;
        item->setAnchorPoint({0.5f, 0.5f});
        item->setTag(kinds[static_cast<std::size_t>(i)]);
        item->setName("turretIcon" + std::to_string(kinds[static_cast<std::size_t>(i)]));
        icon = item->getContentSize();
        // Each icon carries its price under it; the rows stand apart by that board.
        priceHeight = addIconPrice(item, kinds[static_cast<std::size_t>(i)]);
        // Icons fill rows of four from left to right, and later rows go down. With icons of 80 by
        // 80 and a price height of 20, the icon at index 5 is in column 1 of row 1: x is 40 + 80 +
        // 10 = 130 and y is 40 - 100 - 10 = -70.
        item->setPosition(icon.width / 2 + static_cast<float>(i % kIconsPerRow) * icon.width + kIconGap,
                          icon.height / 2 - static_cast<float>(i / kIconsPerRow) * (icon.height + priceHeight) -
                              kIconGap);
        icons->addChild(item);
    }
    // The size follows the last icon made, so it assumes that the icons are equally large. Five
    // icons of 80 by 80 with a price height of 20 give a width of 4 * 80 + 40 = 360 and a height
    // of 2 * 100 + 20 = 220.
    int m = std::min(n, kIconsPerRow);
    panel->setContentSize({static_cast<float>(m) * icon.width + static_cast<float>(kIconGap * m),
                           static_cast<float>(rows) * (icon.height + priceHeight) + static_cast<float>(margin)});
    icons->setEnabled(interactive);
}

// Returns how far the price reaches below the icon, which the caller adds to the row height, or 0
// when the kind has no record or the board has no picture. A board 24 high is centred at y = -12 +
// 4 = -8, so it spans -20 to 4 and the result is 20.
float TD_BuildMenu::addIconPrice(engine::Node* icon, int kind)
{
    TD_GameMain* gameMain = game;
    TD_TurretXml* table = gameMain ? gameMain->getTurretXml() : nullptr;
    TurretData* record = table ? table->getTurretData(kind) : nullptr;
    engine::Sprite* board = record ? engine::Sprite::create("ui/gold_board.png") : nullptr;
    if (!board) return 0;
    const engine::Size size = icon->getContentSize();
    const float height = board->getContentSize().height;
    // The board's top edge tucks under the icon's bottom by the icon's own transparent margin.
    const engine::Vec2 at(size.width / 2, -height / 2 + kPriceTuck);
    board->setPosition(at);
    board->setName("iconPrice" + std::to_string(kind));
    icon->addChild(board);
    TD_ImgNum* number = TD_ImgNum::create();
    number->setNumImage("ui/font1.png");
    number->setNumWidth(kPriceDigitWidth);
    number->setBits(kPriceDigits);
    // cost[0] is the price of building; the later entries are the upgrade prices that showToolMenu
    // reads.
    number->setValue(record->cost[0]);
    number->setPosition(at.x + kPriceOffsetX, at.y);
    number->setName("iconPriceNumber" + std::to_string(kind));
    icon->addChild(number);
    return height - kPriceTuck;
}

// The panel stays in place while closed, so its visibility tells whether it is open, not its
// existence.
bool TD_BuildMenu::isBuildingPanelShown() const
{
    return buildingPanel && buildingPanel->isVisible();
}

void TD_BuildMenu::showBuildlingMenu(int row, int col)
{
    if (!buildingPanel) return;
    engine::Vec2 tile(static_cast<float>(col), static_cast<float>(row));
    // panelTile outlives the closing of the panel, which gives three cases: another tile opens the
    // panel there, the same tile closes an open panel, and the same tile again reopens a closed
    // one.
    if (tile != panelTile) {
        panelTile = tile;
        buildingPanel->setVisible(true);
    } else if (buildingPanel->isVisible()) {
        buildingPanel->setVisible(false);
        removeSelectMarker();
        // Closed before its pop ended, the overlay must not start following the gold.
        iconRefresh = false;
        TD_SoundManage::playSound(kCancelSound, false);
        return;
    } else {
        buildingPanel->setVisible(true);
    }
    TD_SoundManage::playSound(kSelectSound, false);

    TD_GameMap* map = fieldMap();
    engine::Vec2 centre = map ? map->getTileCenter(row, col) : engine::Vec2();
    // The marker is created on first use and then moved from tile to tile. It is a child of the
    // map, not of the panel, so hiding the panel does not hide it and removeSelectMarker has to be
    // called separately.
    if (map && !selectMarker) {
        engine::Sprite* marker = engine::Sprite::create("ui/select_null.png");
        if (marker) {
            marker->setName("selectMarker");
            map->addChild(marker, kSelectMarkerZ);
            selectMarker = engine::RefPtr<engine::Sprite>(marker);
        }
    }
    if (selectMarker) {
        selectMarker->setPosition(centre);
        // A fade still running from the previous tile is stopped before the next one starts on the
        // same sprite.
        selectMarker->stopAllActions();
        TD_Animation::fadeIn<TD_BuildMenu>(selectMarker.get(), nullptr, kMarkerFadeSeconds, nullptr, nullptr);
    }

    for (engine::Node* icon : iconMenu->getChildren()) {
        TD_Animation::scaleTo<TD_BuildMenu>(icon, nullptr, kPopSeconds, {1, 1}, nullptr, nullptr);
    }
    // The flag is raised for a single rebuild, so the covers match the present gold, and lowered
    // again at once. Otherwise a later updateBuildingIcon would replace the covers in the middle
    // of their pop. setUpdateIcon raises it again when a cover's pop has ended.
    iconRefresh = true;
    updateBuildingIcon();
    iconRefresh = false;
    if (overlayMenu) {
        for (engine::Node* cover : overlayMenu->getChildren()) {
            TD_Animation::scaleTo(cover, this, kPopSeconds, {1, 1}, &TD_BuildMenu::setUpdateIcon, nullptr);
        }
    }
    placeBuildingPanel(map ? map->convertToWorldSpace(centre) : centre);
}

void TD_BuildMenu::placeBuildingPanel(engine::Vec2 centre)
{
    // The icon menu sits at the screen's centre inside the panel, so the panel is placed by its
    // offset from there.
    engine::Size screen = visibleSize();
    // Converts the tile's offset from the screen centre into this layer's coordinates; the limits
    // below are measured from the centre too, with half the screen width on either side.
    engine::Vec2 at = convertToNodeSpace({centre.x - screen.width / 2, centre.y - screen.height / 2});
    engine::Size panel = buildingPanel->getContentSize();
    TD_GameMain* gameMain = game;
    MapXml* stage = gameMain ? gameMain->getCurrentMapData() : nullptr;
    int n = stage ? static_cast<int>(stage->turretKinds.size()) : 0;
    float x = at.x - (panel.width / 2 - 10);
    float y = at.y - 80;
    // At the left limit the first icon touches the screen edge: on a screen 960 wide x becomes
    // -490, and 480 - 490 plus the gap of 10 is 0.
    if (x < -screen.width / 2 - 10) {
        x = -screen.width / 2 - 10;
    } else if (x + panel.width >= screen.width / 2 + 43) {
        // On a screen 960 wide, four icons of 80 make a panel of 360: x is 523 - 360 - 20 = 143
        // and the icons end at 480 + 143 + 10 + 320 = 953, exactly the margin of 7. Two icons make
        // a panel of 180: x is 343, the icons would end at 993, and the last step takes off the 40
        // that are too many.
        x = screen.width / 2 + 43 - panel.width;
        if (n >= 3) x -= 20;
        // The pull-back above fits a full row of four; a shorter row would still stick out.
        float iconsRight = screen.width / 2 + x + kIconGap + rowWidth(*iconMenu);
        if (iconsRight > screen.width - kRightMargin) x -= iconsRight - (screen.width - kRightMargin);
    }
    // Below the tile by default; where the icons and their prices would leave the bottom of the
    // screen, as far above the tile as they would have stood below it.
    buildingPanel->setPosition(x, y);
    // The extent is measured in world coordinates, so the panel must already stand at its default
    // place.
    float low = 0, high = 0;
    iconExtent(low, high);
    const float bottom = engine::Director::instance().getVisibleOrigin().y;
    // Mirrors the icons over the tile's centre. With the centre at 100 and icons from -60 to 60,
    // the new lower edge is 100 + (100 - 60) = 140, so the panel moves up by 200 and the gap of 40
    // stays the same.
    if (low < bottom) buildingPanel->setPosition(x, y + (centre.y + (centre.y - high)) - low);
}

void TD_BuildMenu::iconExtent(float& low, float& high) const
{
    low = high = 0;
    // The first icon sets both values outright. Starting from the zeros would be wrong for icons
    // that stand from 200 to 280, as the minimum would stay at 0. A panel without icons keeps 0
    // for both.
    bool first = true;
    for (engine::Node* icon : iconMenu->getChildren()) {
        // The icon's box and whatever hangs under it (its price), at the scale the icon pops to:
        // while the pop runs the icon itself is still shrunk.
        const engine::Size size = icon->getContentSize();
        float bottom = 0, top = size.height;
        for (engine::Node* part : icon->getChildren()) {
            // The price's number is a screen-sized layer; its board stands for it.
            if (!dynamic_cast<engine::Sprite*>(part)) continue;
            // The lower edge of the part in the icon's own coordinates, where 0 is the icon's
            // bottom. A centred board 24 high at y = -8 gives -20, which pulls the icon's extent
            // down by 20.
            const float partBottom = part->getPosition().y - part->getAnchorPoint().y * part->getContentSize().height;
            bottom = std::min(bottom, partBottom);
            top = std::max(top, partBottom + part->getContentSize().height);
        }
        const float origin = icon->getPosition().y - icon->getAnchorPoint().y * size.height;
        bottom = iconMenu->convertToWorldSpace({0, origin + bottom}).y;
        top = iconMenu->convertToWorldSpace({0, origin + top}).y;
        low = first ? bottom : std::min(low, bottom);
        high = first ? top : std::max(high, top);
        first = false;
    }
}

void TD_BuildMenu::setUpdateIcon(engine::Ref*)
{
    // The pop can end after the panel was closed; the refresh then stays off until the panel is
    // opened again.
    if (isBuildingPanelShown()) iconRefresh = true;
}

// Rebuilds all covers from the current gold, and does nothing while iconRefresh is off. The old
// cover menu is discarded as a whole, so no cover outlasts the shortage it stood for.
void TD_BuildMenu::updateBuildingIcon()
{
    if (!iconRefresh || !buildingPanel || !iconMenu) return;
    if (overlayMenu) overlayMenu->removeFromParent(true);
    engine::Menu* covers = engine::Menu::create();
    covers->setName("overlayMenu");
    // With the same origin as the icon menu, a cover can take over its icon's position unchanged.
    covers->setPosition(iconMenu->getPosition());
    buildingPanel->addChild(covers);
    overlayMenu = engine::RefPtr<engine::Menu>(covers);

    TD_GameMain* gameMain = game;
    TD_TurretXml* table = gameMain ? gameMain->getTurretXml() : nullptr;
    bool teachingDone = isTeachingDone();
    for (engine::Node* icon : iconMenu->getChildren()) {
        int kind = icon->getTag();
        TurretData* record = table ? table->getTurretData(kind) : nullptr;
        bool affordable = gameMain && record && gameMain->isHaveGold(record->cost[0], false);
        // An icon stays uncovered when its price can be paid and, during the tutorial, only if it
        // is the one kind being taught. A kind without a record, or a missing game layer, counts
        // as not affordable.
        if ((teachingDone || kind == TD_XXP::kKind) && affordable) continue;
        engine::MenuItemImage* cover = engine::MenuItemImage::create("ui/no_new_turret.png");
        if (!cover) continue;
        cover->setAnchorPoint({0.5f, 0.5f});
        cover->setName("iconCover" + std::to_string(kind));
        cover->setPosition(icon->getPosition());
        covers->addChild(cover);
    }
    covers->setEnabled(interactive);
}

void TD_BuildMenu::buildingEvent(engine::Ref* sender)
{
    if (!interactive || !sender) return;
    int kind = static_cast<engine::Node*>(sender)->getTag();
    if (TD_GameMain* gameMain = game) {
        // The row comes from y and the column from x, as showBuildlingMenu stored them. The panel
        // closes afterwards whatever becomes of the order.
        gameMain->buildTurret(kind, static_cast<int>(panelTile.y), static_cast<int>(panelTile.x), true);
    }
    if (buildingPanel) buildingPanel->setVisible(false);
    iconRefresh = false;
    removeSelectMarker();
}

// The cancel sound belongs to a panel that was really open, so a tap elsewhere with nothing to
// close stays silent. The marker is removed in both cases.
void TD_BuildMenu::hideBuildingMenu()
{
    if (isBuildingPanelShown()) {
        buildingPanel->setVisible(false);
        TD_SoundManage::playSound(kCancelSound, false);
        iconRefresh = false;
    }
    removeSelectMarker();
}

void TD_BuildMenu::removeBuildingPanel()
{
    // Works from the innermost menus outwards and accepts missing parts, so it can run before the
    // first panel exists.
    if (overlayMenu) overlayMenu->removeFromParent(true);
    if (iconMenu) iconMenu->removeFromParent(true);
    if (buildingPanel) buildingPanel->removeFromParent(true);
    overlayMenu.reset();
    iconMenu.reset();
    buildingPanel.reset();
}

void TD_BuildMenu::removeSelectMarker()
{
    if (!selectMarker) return;
    selectMarker->stopAllActions();
    selectMarker->removeFromParent(true);
    selectMarker.reset();
}

// --- tool menu ---

TD_BuildMenu::ToolButtonPlaces TD_BuildMenu::toolButtonPlaces(engine::Vec2 centre, float radius, engine::Size screen,
                                                              engine::Size tile, engine::Size button)
{
    // The four places are offsets from the tile's centre that put a button edge to edge with the
    // tile. A tile of 80 and a button of 60 give a distance of 40 + 30 = 70.
    const engine::Vec2 above(0, tile.height / 2 + button.height / 2);
    const engine::Vec2 below(0, -tile.height / 2 - button.height / 2);
    const engine::Vec2 right(tile.width / 2 + button.width / 2, 0);
    const engine::Vec2 left(-tile.width / 2 - button.width / 2, 0);
    // The range circle, not the button, decides what counts as near an edge, and touching the edge
    // is enough.
    bool offBottom = centre.y - radius <= 0;
    bool offTop = centre.y + radius >= screen.height;
    bool offLeft = centre.x - radius <= 0;
    bool offRight = centre.x + radius >= screen.width;

    // The first place is for upgrading, the second for selling. Near the left or right edge alone
    // they stay above and below. The top or bottom edge turns them sideways, and a corner then
    // overrides that with its two inner sides: on a 960 by 640 screen, a radius of 150 around
    // (100, 600) crosses the top and the left, so upgrade goes right and sell goes below.
    ToolButtonPlaces places{above, below};
    if (offTop || offBottom) places = {right, left};
    if (offTop && offLeft) {
        places = {right, below};
    } else if (offTop && offRight) {
        places = {left, below};
    } else if (offBottom && offLeft) {
        places = {above, right};
    } else if (offBottom && offRight) {
        places = {above, left};
    }
    return places;
}

void TD_BuildMenu::showToolMenu(int row, int col)
{
    removeToolLayer();
    engine::Layer* layer = engine::Layer::create();
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setContentSize(visibleSize());
    layer->setName("toolLayer");
    // A timer left from the previous tool menu would otherwise fade this one too early.
    unschedule(&TD_BuildMenu::hideToolMenu);
    toolTile = {static_cast<float>(col), static_cast<float>(row)};

    TD_GameMap* map = fieldMap();
    TD_GameMain* gameMain = game;
    engine::Vec2 world = map ? map->convertToWorldSpace(map->getTileCenter(row, col)) : engine::Vec2();
    // The tool layer fills this layer from its corner, so both share coordinates.
    engine::Vec2 centre = convertToNodeSpace(world);
    engine::Sprite* circle = engine::Sprite::create("ui/build_circle.png");
    if (circle) {
        circle->setName("rangeCircle");
        circle->setAnchorPoint({0.5f, 0.5f});
        circle->setPosition(centre);
        layer->addChild(circle);
    }
    addChild(layer);
    toolLayer = engine::RefPtr<engine::Layer>(layer);
    engine::Menu* tools = engine::Menu::create();
    tools->setName("toolMenu");
    tools->setPosition(centre);
    layer->addChild(tools);
    toolMenu = engine::RefPtr<engine::Menu>(tools);

    TD_Turret* turret = gameMain ? gameMain->getTurret(row, col) : nullptr;
    // The layer is already attached by now, so without a turret it has to be taken down again.
    if (!turret) {
        removeToolLayer();
        return;
    }
    int level = turret->getLevel();
    const TurretData& record = turret->getTurretData();
    // Scale at which the circle shows the turret's range: a range of 150 gives 1.5. The clamp
    // keeps the index inside the table for a level below 1 or above the top.
    float s = static_cast<float>(
                  record.range[static_cast<std::size_t>(std::clamp(level, 1, TurretData::kTopLevel) - 1)]) /
              kCircleRadius;
    if (circle) circle->setScale(0);

    engine::MenuItemSprite* upgrade = engine::MenuItemSprite::create(
        engine::Sprite::create(level < TurretData::kTopLevel ? "ui/level_icon.png" : "ui/level_max_icon.png"), nullptr,
        this, &TD_BuildMenu::levelEvent);
    engine::MenuItemImage* sell = engine::MenuItemImage::create("ui/sell_icon.png", "", this, &TD_BuildMenu::sellEvent);
    if (!upgrade || !sell) {
        removeToolLayer();
        return;
    }
    upgrade->setName("upgradeButton");
    sell->setName("sellButton");
    tools->addChild(upgrade);
    tools->addChild(sell);
    upgradeButton = engine::RefPtr<engine::MenuItem>(upgrade);
    sellButton = engine::RefPtr<engine::MenuItem>(sell);

    engine::Size tile(map ? static_cast<float>(map->getTileW()) : 0, map ? static_cast<float>(map->getTileH()) : 0);
    // The edge test needs the tile's world position, while the resulting places are relative to
    // the tool menu, which sits on the tile's centre. The radius passed is the range itself, as
    // the scale is multiplied back.
    ToolButtonPlaces places = toolButtonPlaces(world, kCircleRadius * s, visibleSize(), tile,
                                               upgrade->getContentSize());
    upgrade->setPosition(places.upgrade);
    sell->setPosition(places.sell);

    // The level serves directly as an index because cost[0] is the building price: at level 1,
    // cost[1] is the price of level 2. At the top level there is no next price, so no board is
    // added and upgradePrice stays null.
    if (level < TurretData::kTopLevel) {
        int price = record.cost[static_cast<std::size_t>(level)];
        upgradePrice = engine::RefPtr<TD_ImgNum>(addPriceBoard(centre + places.upgrade, price));
        // The grey tint is only a look; the button still takes taps.
        if (!gameMain->isHaveGold(price, false)) upgrade->setColor(kUnaffordable);
    }
    sellPrice = engine::RefPtr<TD_ImgNum>(
        addPriceBoard(centre + places.sell,
                      record.sellPrice[static_cast<std::size_t>(std::clamp(level, 1, TurretData::kTopLevel) - 1)]));

    if (circle) {
        // The second step is a factor on the first, not a target of its own. For s = 1.5 the
        // circle grows to 1.7 and is then multiplied by 1.5 / 1.7, which brings it back to 1.5.
        TD_Animation::scaleTwo<TD_BuildMenu>(
            circle, nullptr, kPopSeconds, kCircleSettleSeconds, {s + kCircleOvershoot, s + kCircleOvershoot},
            {s / (s + kCircleOvershoot), s / (s + kCircleOvershoot)}, nullptr, nullptr, false);
    }
    TD_Animation::fadeIn<TD_BuildMenu>(upgrade, nullptr, kFadeInSeconds, nullptr, nullptr);
    TD_Animation::fadeIn<TD_BuildMenu>(sell, nullptr, kFadeInSeconds, nullptr, nullptr);
    tools->setEnabled(interactive);
    // During the tutorial the menu stays until the player acts on it.
    if (isTeachingDone()) scheduleOnce(&TD_BuildMenu::hideToolMenu, kToolMenuSeconds);
}

// Expects the button's centre in the tool layer's coordinates and an existing tool layer. The
// board is centred one board height below that point. Returns null when the board has no picture,
// and then no number is shown either.
TD_ImgNum* TD_BuildMenu::addPriceBoard(engine::Vec2 button, int price)
{
    engine::Sprite* board = engine::Sprite::create("ui/gold_board.png");
    if (!board) return nullptr;
    engine::Vec2 at(button.x, button.y - board->getContentSize().height);
    board->setPosition(at);
    toolLayer->addChild(board);
    TD_Animation::fadeIn<TD_BuildMenu>(board, nullptr, kFadeInSeconds, nullptr, nullptr);
    TD_ImgNum* number = TD_ImgNum::create();
    number->setNumImage("ui/font1.png");
    number->setNumWidth(kPriceDigitWidth);
    number->setBits(kPriceDigits);
    number->setValue(price);
    number->setPosition(at.x + kPriceOffsetX, at.y);
    toolLayer->addChild(number);
    return number;
}

void TD_BuildMenu::hideToolMenu(float)
{
    unschedule(&TD_BuildMenu::hideToolMenu);
    // The touch flag doubles as a mark that the fade has begun, so a second call, from the timer
    // or from a button, does not start it again. The faded layer stays attached until
    // removeToolLayer takes it away.
    if (!toolLayer || !toolMenu || !toolMenu->isTouchEnabled()) return;
    toolMenu->setTouchEnabled(false);
    TD_Animation::fadeOut<TD_BuildMenu>(toolLayer.get(), nullptr, kFadeOutSeconds, nullptr, nullptr);
    if (upgradePrice) upgradePrice->setVisible(false);
    if (sellPrice) sellPrice->setVisible(false);
}

// The buttons and prices are children of the layer and leave the screen with it; their references
// are dropped here so that nothing keeps them. A hide timer may still be running, and hideToolMenu
// returns early when it finds no layer.
void TD_BuildMenu::removeToolLayer()
{
    if (toolLayer) toolLayer->removeFromParent(true);
    toolLayer.reset();
    toolMenu.reset();
    upgradeButton.reset();
    sellButton.reset();
    upgradePrice.reset();
    sellPrice.reset();
}

// Looks the turret up by tile at each call instead of keeping a pointer, since the turret may have
// gone since the menu opened.
TD_Turret* TD_BuildMenu::toolTurret() const
{
    TD_GameMain* gameMain = game;
    if (!toolLayer || !gameMain) return nullptr;
    return gameMain->getTurret(static_cast<int>(toolTile.y), static_cast<int>(toolTile.x));
}

void TD_BuildMenu::levelEvent(engine::Ref*)
{
    if (!interactive) return;
    // If the turret has disappeared meanwhile no command is sent, but the menu fades all the same.
    if (toolTurret()) {
        game->buildTurret(TD_GameMain::kUpgradeCommand, static_cast<int>(toolTile.y), static_cast<int>(toolTile.x),
                          true);
    }
    hideToolMenu(0);
}

void TD_BuildMenu::sellEvent(engine::Ref*)
{
    // Selling is locked until the tutorial is over, and the tap then leaves the menu open.
    if (!interactive || !isTeachingDone()) return;
    if (toolTurret()) {
        game->buildTurret(TD_GameMain::kSellCommand, static_cast<int>(toolTile.y), static_cast<int>(toolTile.x), true);
    }
    hideToolMenu(0);
}

// --- shovel ---

void TD_BuildMenu::showItemBtn()
{
    // Replaces any earlier shovel menu. The button starts disabled and invisible, and
    // showSelectArrow places it and turns it on. If the item cannot be created, shovelItem stays
    // null and the show and hide methods do nothing.
    if (menu) menu->removeFromParent(true);
    menu = engine::Menu::create();
    menu->setName("shovelMenu");
    addChild(menu, kShovelMenuZ);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(engine::Sprite::create("ui/tieQiao.png"),
                                                                  engine::Sprite::create("ui/tieQiao.png"),
                                                                  engine::Sprite::create("ui/select_obj_arrow.png"));
    shovelItem.reset();
    if (!item) return;
    item->setTarget(this, &TD_BuildMenu::deleteSpriteEvent);
    item->setTag(kShovelTag);
    item->setName("shovelButton");
    item->setEnabled(false);
    item->setVisible(false);
    menu->addChild(item);
    menu->setEnabled(interactive);
    shovelItem = engine::RefPtr<engine::MenuItemSprite>(item);
}

void TD_BuildMenu::showSelectArrow(const engine::Vec2& point)
{
    if (!shovelItem || !menu) return;
    TD_GameMain* gameMain = game;
    // The point is given in the game layer's coordinates and has to go through world space to
    // reach the shovel menu's own.
    engine::Vec2 world = gameMain ? gameMain->convertToWorldSpace(point) : point;
    engine::Vec2 local = menu->convertToNodeSpace(world);
    shovelItem->setEnabled(true);
    // The old bob repeats without end, so it must stop before the new one begins, or both would
    // move the button. The button starts 10 below the point and rises to it: for a point at y =
    // 200 it goes from 190 to 200.
    shovelItem->stopAllActions();
    shovelItem->setPosition(local.x, local.y - kBobHeight);
    shovelItem->setVisible(true);
    TD_Animation::moveBy<TD_BuildMenu>(shovelItem.get(), nullptr, kBobSeconds, {0, kBobHeight}, nullptr, nullptr, true,
                                       true);
}

void TD_BuildMenu::hideSelectArrow()
{
    if (!shovelItem) return;
    // The bob repeats for ever; a hidden shovel has no reason to keep it.
    shovelItem->stopAllActions();
    shovelItem->setVisible(false);
}

bool TD_BuildMenu::isSelectArrowShown() const
{
    return shovelItem && shovelItem->isVisible();
}

// With no shovels left the tap only refills the stock, and digging takes another tap. Otherwise
// the selected obstacle takes the damage and one shovel is used up. In the tutorial's obstacle
// step, the dig also moves the lesson on to the shovel step.
void TD_BuildMenu::deleteSpriteEvent(engine::Ref*)
{
    TD_ShovelCount* hud = game ? game->getShovelCount() : nullptr;
    if (!interactive || !hud) return;
    int count = hud->getTieQiaoNum();
    if (count == 0) {
        buyItem();
        return;
    }
    TD_GameMap* map = fieldMap();
    ObjButton* selected = map ? map->getSelectedObj() : nullptr;
    // An obstacle already destroyed is no reason to spend a shovel.
    if (!selected || !selected->enemy || selected->enemy->isRemove() || count < 0) return;
    selected->enemy->doState(HitNormal, kShovelDamage, 0, 0);
    storeShovels(count - 1);
    TD_Tutorial* messages = game->getTutorial();
    if (messages && !messages->isTeachingDone() && messages->getTeachingStep() == TD_Tutorial::kTeachObstacleStep) {
        // The loop does not run in the tutorial: one enemy pass takes the dug obstacle away.
        hideSelectArrow();
        game->doEnemyLogic(0);
        messages->showTeaching(TD_Tutorial::kTeachShovelStep);
    }
}

void TD_BuildMenu::buyItem()
{
    // Sets the count instead of adding to it, which comes to the same for deleteSpriteEvent, as
    // that calls it at zero.
    storeShovels(kShovelRefill);
}

// Writes the count to the display and to the saved data together, so the two agree. Without a game
// layer or a counter the saved value is still updated.
void TD_BuildMenu::storeShovels(int count)
{
    if (TD_GameMain* gameMain = game) {
        if (gameMain->getShovelCount()) gameMain->getShovelCount()->setTieQiaoNum(count);
    }
    TD_DataManage::saveTieQiaoNum(count);
}

TD_GameMap* TD_BuildMenu::fieldMap() const
{
    return game ? game->getFieldMap() : nullptr;
}
