/*
 * Lists a name only if the table lacks it, hence the test before inserting.
 */
#include "armature/ArmatureAniData.h"

void ArmatureAniData::addAnimation(const std::string& name, BoneAniData* movement)
{
    if (!movement) return;
    if (!movements.find(name)) names.push_back(name);
    movements.insert(name, movement);
}
