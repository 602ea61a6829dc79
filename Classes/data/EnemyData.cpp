/*
 * Fills an enemy record from a pointer to another, field by field.
 */
#include "data/EnemyData.h"

EnemyData& EnemyData::operator=(const EnemyData* other)
{
    // Null or the record's own address leaves it unchanged.
    if (!other || other == this) return *this;
    id = other->id;
    name = other->name;
    gold = other->gold;
    life = other->life;
    speed = other->speed;
    frostProof = other->frostProof;
    healPerSecond = other->healPerSecond;
    healReach = other->healReach;
    text1 = other->text1;
    text2 = other->text2;
    text3 = other->text3;
    return *this;
}
