/*
 * Copies a record field by field and leaves the Ref base unassigned; a field added to the class
 * must be added here too.
 */
#include "data/TurretData.h"

TurretData& TurretData::operator=(const TurretData* other)
{
    if (!other || other == this) return *this;
    id = other->id;
    name = other->name;
    damage = other->damage;
    secondList = other->secondList;
    range = other->range;
    effectValue = other->effectValue;
    effectTime = other->effectTime;
    interval = other->interval;
    cost = other->cost;
    sellPrice = other->sellPrice;
    noticeText = other->noticeText;
    helpText = other->helpText;
    return *this;
}
