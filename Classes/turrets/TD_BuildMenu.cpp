#include "turrets/TD_BuildMenu.h"

#include "battlefield/ObjButton.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/TD_Animation.h"
#include "data/TD_DataManage.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_Main.h"

namespace {
constexpr int kShovelMenuZ = 10000;
constexpr float kBobSeconds = 0.6f;
constexpr float kBobHeight = 10.0f;
}  // namespace

TD_BuildMenu* TD_BuildMenu::create()
{
    return engine::createAutoreleased<TD_BuildMenu>();
}

bool TD_BuildMenu::init()
{
    if (!engine::Layer::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void TD_BuildMenu::clearData()
{
    hideSelectArrow();
}

void TD_BuildMenu::showMenu(int attribute, int row, int col)
{
    (void)row, (void)col;
    if (attribute == TD_GameMap::kNoBuildTile) {
        if (TD_GameMap* map = getGameMap()) map->clearObjFocus();
    }
}

void TD_BuildMenu::showTurretMenu()
{
    showItemBtn();
}

void TD_BuildMenu::showItemBtn()
{
    if (menu) menu->removeFromParent(true);
    menu = engine::Menu::create();
    menu->setName("shovelMenu");
    addChild(menu, kShovelMenuZ);
    shovelItem = engine::MenuItemSprite::create(engine::Sprite::create("ui/tieQiao.png"),
                                                engine::Sprite::create("ui/tieQiao.png"),
                                                engine::Sprite::create("ui/select_obj_arrow.png"));
    if (!shovelItem) return;
    shovelItem->setTarget(this, &TD_BuildMenu::deleteSpriteEvent);
    shovelItem->setTag(kShovelTag);
    shovelItem->setName("shovelButton");
    shovelItem->setEnabled(false);
    shovelItem->setVisible(false);
    menu->addChild(shovelItem);
}

void TD_BuildMenu::updateTurretMenu(MapXml* record)
{
    (void)record;
}

void TD_BuildMenu::showSelectArrow(const engine::Vec2& point)
{
    if (!shovelItem || !menu) return;
    TD_GameMain* gameMain = getGameMain();
    engine::Vec2 world = gameMain ? gameMain->convertToWorldSpace(point) : point;
    engine::Vec2 local = menu->convertToNodeSpace(world);
    shovelItem->setEnabled(true);
    shovelItem->stopAllActions();
    shovelItem->setPosition(local.x, local.y - kBobHeight);
    shovelItem->setVisible(true);
    TD_Animation::moveBy<TD_BuildMenu>(shovelItem, nullptr, kBobSeconds, {0, kBobHeight}, nullptr, nullptr, true,
                                       true);
}

void TD_BuildMenu::hideSelectArrow()
{
    if (shovelItem) shovelItem->setVisible(false);
}

bool TD_BuildMenu::isSelectArrowShown() const
{
    return shovelItem && shovelItem->isVisible();
}

void TD_BuildMenu::deleteSpriteEvent(engine::Ref*)
{
    TD_GameMenu* hud = getGameMain() ? getGameMain()->getGameMenu() : nullptr;
    if (!hud) return;
    int count = hud->getTieQiaoNum();
    if (count == 0) {
        buyItem();
        return;
    }
    TD_GameMap* map = getGameMap();
    ObjButton* selected = map ? map->getSelectedObj() : nullptr;
    if (!selected || !selected->enemy || count < 0) return;
    selected->enemy->doState(HitNormal, kShovelDamage, 0, 0);
    storeShovels(count - 1);
}

void TD_BuildMenu::buyItem()
{
    storeShovels(kShovelRefill);
}

void TD_BuildMenu::storeShovels(int count)
{
    if (TD_GameMain* gameMain = getGameMain()) {
        if (gameMain->getGameMenu()) gameMain->getGameMenu()->setTieQiaoNum(count);
    }
    TD_DataManage::saveTieQiaoNum(count);
}
