// The stage's obstacles: their records, their buttons with the hidden enemies that hold their
// life, and the player's choice of one of them as the turrets' focus target.
#include <algorithm>
#include <string>

#include "battlefield/ObjButton.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_Tutorial.h"
#include "data/EnemyData.h"
#include "data/MapObj.h"
#include "data/MapXml.h"
#include "data/TD_EnemyXml.h"
#include "data/TD_ObjXml.h"
#include "data/TD_ResManage.h"
#include "data/TD_SoundManage.h"
#include "engine/nodes/Sprite.h"
#include "turrets/TD_BuildMenu.h"

namespace {

// Obstacles are backed by enemies of this kind.
constexpr int kObstacleEnemyKind = 1;
constexpr float kArrowSeconds = 3.0f;
// The arrow floats this far above the obstacle's picture.
constexpr float kArrowRise = 27;
constexpr int kMenuZ = 1;
constexpr const char* kSelectSound = "iphonehd/sound/sprite_select.ogg";
// While the tutorial runs only this obstacle reacts, at step 6.
constexpr int kTutorialRow = 5;
constexpr int kTutorialCol = 3;
constexpr int kTutorialStep = 6;

// Buttons may outlive their records for a moment (the backing enemy takes its button off the
// menu just after the map deleted the record); they must not keep pointing at deleted ones. A
// null record stands for every record.
void forgetRecord(engine::Menu* menu, const MapObj* obj)
{
    if (!menu) return;
    for (engine::Node* child : menu->getChildren()) {
        auto* button = dynamic_cast<ObjButton*>(child);
        if (button && (!obj || button->obj == obj)) button->obj = nullptr;
    }
}

void makeUntargetable(engine::Menu* menu)
{
    if (!menu) return;
    for (engine::Node* child : menu->getChildren()) {
        auto* button = dynamic_cast<ObjButton*>(child);
        if (button && button->enemy) button->enemy->setTargetable(false);
    }
}

TD_BuildMenu* buildMenu(const TD_GameMain* game)
{
    return game ? game->getBuildMenu() : nullptr;
}

bool isTutorialDone(const TD_GameMain* game)
{
    const TD_Tutorial* messages = game ? game->getTutorial() : nullptr;
    return !messages || messages->isTeachingDone();
}

}  // namespace

void TD_GameMap::clearMapObjs()
{
    forgetRecord(menu, nullptr);
    for (MapObj* obj : mapObjs) delete obj;
    mapObjs.clear();
}

void TD_GameMap::loadObjs()
{
    clearMapObjs();
    if (mapData) TD_ObjXml().loadXml(mapData->mapNumber, mapObjs);
}

void TD_GameMap::removeObjMenu()
{
    if (!menu) return;
    forgetRecord(menu, nullptr);
    menu->removeFromParent();
    menu = nullptr;
}

void TD_GameMap::addObj()
{
    removeObjMenu();
    menu = engine::Menu::create();
    menu->setName("objMenu");
    addChild(menu, kMenuZ);

    TD_ResManage* resources = game ? game->getResources() : nullptr;
    EnemyData* enemyRecord = game && game->getEnemyXml() ? game->getEnemyXml()->getEnemyData(kObstacleEnemyKind)
                                                         : nullptr;
    // Without the game layer's tables and figures an obstacle could not be hit; none is shown.
    if (!enemyRecord || !resources) return;
    for (MapObj* obj : mapObjs) {
        const int row = static_cast<int>(obj->position.y);
        const int col = static_cast<int>(obj->position.x);
        // A missing picture or figure is logged where it is looked up; such an obstacle stays
        // out of play (its tiles stay covered).
        engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(std::to_string(obj->pictureId) + ".png");
        ObjButton* button = image ? ObjButton::create(image, obj) : nullptr;
        if (!button) continue;
        auto* enemy = dynamic_cast<TD_Enemy*>(resources->createEnemy(kObstacleEnemyKind));
        if (!enemy) continue;
        enemy->setField(game);
        button->setTarget(this, &TD_GameMap::selectObjEvent);
        button->setName("obstacle_" + std::to_string(row) + "_" + std::to_string(col));

        button->setEnemy(enemy);
        enemy->setTargetable(false);
        enemy->setIsMapObj(true);
        enemy->setTilePos(row, col);
        EnemyData record;
        record = enemyRecord;
        record.gold = obj->kind == MapObj::kGiftKind ? 0 : obj->value;
        enemy->setEnemyData(&record, 1.0f, obj->life);
        if (engine::Node* display = enemy->getDisplay()) display->setVisible(false);
        game->addEnemy(enemy);

        if (MapNode* node = getMapNode(row, col)) node->obstacle = button;

        engine::Vec2 at;
        if (obj->size == MapObj::kLargeSize) {
            button->setAnchorPoint({1, 0});
            at = engine::Vec2(static_cast<float>(getObjX(col) + tileW), static_cast<float>(getObjY(row) - tileH));
        } else {
            button->setAnchorPoint({0.5f, 0.5f});
            at = getTileCenter(row, col);
        }
        button->setPosition(menu->convertToNodeSpace(convertToWorldSpace(at)));
        menu->addChild(button, 0);
    }
}

ObjButton* TD_GameMap::getUserData(int row, int col) const
{
    const MapNode* node = getMapNode(row, col);
    return node ? node->obstacle.get() : nullptr;
}

MapObj* TD_GameMap::getObj(int row, int col) const
{
    auto found = std::find_if(mapObjs.begin(), mapObjs.end(),
                              [row, col](const MapObj* obj) { return isCell(obj->position, row, col); });
    return found == mapObjs.end() ? nullptr : *found;
}

void TD_GameMap::removeObj(int row, int col)
{
    MapObj* obj = getObj(row, col);
    if (!obj) return;
    for (const engine::Vec2& tile : obj->tiles) {
        const int tileRow = static_cast<int>(tile.y);
        const int tileCol = static_cast<int>(tile.x);
        if (isInMap(tileRow, tileCol)) spriteTable.erase(tileRow * cols + tileCol);
        setTileAttribute(tileRow, tileCol, kFreeTile);
    }
    // The selection must not outlive the obstacle: the shovel acts on the selected one.
    if (MapNode* anchor = getMapNode(row, col)) anchor->obstacle.reset();
    if (selectedObj && selectedObj->obj == obj) selectedObj.reset();
    forgetRecord(menu, obj);
    mapObjs.erase(std::find(mapObjs.begin(), mapObjs.end(), obj));
    delete obj;
}

void TD_GameMap::selectObjEvent(engine::Ref* sender)
{
    auto* button = dynamic_cast<ObjButton*>(sender);
    if (!button) return;
    if (!isTutorialDone(game)) {
        TD_Tutorial* messages = game ? game->getTutorial() : nullptr;
        // Not before the building steps are over: the obstacle's step would take their place.
        if (messages && messages->getTeachingStep() < TD_Tutorial::kTeachDoneStep) return;
        if (selectedObj || !button->obj || !isCell(button->obj->position, kTutorialRow, kTutorialCol)) return;
        if (messages) messages->showTeaching(kTutorialStep);
        setTouchEnabled(false);
    }
    makeUntargetable(menu);
    TD_BuildMenu* builder = buildMenu(game);
    // The tap went to the obstacle, away from a building panel left open on another tile.
    if (builder) builder->hideBuildingMenu();
    if (button != selectedObj.get()) {
        const engine::Size size = button->getContentSize();
        engine::Vec2 arrow = button->getPosition();
        if (button->obj && button->obj->size == MapObj::kLargeSize) {
            arrow.x -= size.width * 0.5f;
            arrow.y += size.height + kArrowRise;
        } else {
            arrow.y += size.height * 0.5f + kArrowRise;
        }
        arrow = arrow + menu->getPosition();
        if (builder) builder->showSelectArrow(arrow);
        if (button->enemy) button->enemy->setTargetable(true);
        selectedObj = button;
        deselected = false;
        TD_SoundManage::playSound(kSelectSound, false);
        // A new selection gets the arrow for the whole time again.
        unschedule(&TD_GameMap::clearObjFocusTick);
        scheduleOnce(&TD_GameMap::clearObjFocusTick, kArrowSeconds);
    } else {
        if (builder) builder->hideSelectArrow();
        selectedObj.reset();
        deselected = true;
        unschedule(&TD_GameMap::clearObjFocusTick);
    }
}

void TD_GameMap::clearObjFocusTick(float)
{
    if (TD_BuildMenu* builder = buildMenu(game)) builder->hideSelectArrow();
    unschedule(&TD_GameMap::clearObjFocusTick);
}

void TD_GameMap::clearObjFocus()
{
    if (!deselected && menu) {
        makeUntargetable(menu);
        if (TD_BuildMenu* builder = buildMenu(game)) builder->hideSelectArrow();
        selectedObj.reset();
    }
    unschedule(&TD_GameMap::clearObjFocusTick);
}
