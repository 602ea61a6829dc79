#include "armature/FrameNode.h"

void FrameNode::reset()
{
    BaseNode::reset();
    frame().duration = 1;
    frame().img.clear();
}

void FrameNode::copy(const FrameNode& other)
{
    BaseNode::copy(other);
    frame().duration = other.frame().duration;
    // assign() keeps this string's buffer, so per-frame stepping does not allocate.
    frame().img.assign(other.frame().img);
}
