/*
 * Builds a bone's key-frame list, keeping its total duration in step as frames are added.
 */
#include "armature/FrameNodeList.h"

FrameNodeList* FrameNodeList::create(float delay, float scale)
{
    auto* list = new FrameNodeList(delay, scale);
    list->autorelease();
    return list;
}

void FrameNodeList::addFrame(FrameNode* node)
{
    if (!node) return;
    frames.pushBack(node);
    // Read once, so a later setDuration would leave the total stale.
    frame += node->getDuration();
}

FrameNode* FrameNodeList::getFrame(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= frames.size()) return nullptr;
    return frames[static_cast<std::size_t>(index)];
}
