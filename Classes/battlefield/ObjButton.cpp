/*
 * Makes an obstacle's button and keeps the pointers between it and its backing enemy in step both
 * ways.
 */
#include "battlefield/ObjButton.h"

#include "battlefield/TD_Enemy.h"

ObjButton* ObjButton::create(engine::Sprite* image, MapObj* record)
{
    auto* button = new ObjButton;
    if (!button->initWithSprites(image, nullptr, nullptr)) {
        delete button;
        return nullptr;
    }
    button->obj = record;
    button->autorelease();
    return button;
}

ObjButton::~ObjButton()
{
    if (enemy && enemy->getObstacleButton() == this) enemy->setObstacleButton(nullptr);
}

void ObjButton::setEnemy(TD_Enemy* backing)
{
    // The old enemy may live on elsewhere; if it already points at another button, that pointer
    // stays.
    if (enemy && enemy->getObstacleButton() == this) enemy->setObstacleButton(nullptr);
    enemy = backing;
    if (backing) backing->setObstacleButton(this);
}
