/*
 * Stores a movement's key-frame list under its bone's name, ignoring null.
 */
#include "armature/BoneAniData.h"

void BoneAniData::addAnimation(FrameNodeList* list, const std::string& boneName)
{
    if (list) lists.insert(boneName, list);
}
