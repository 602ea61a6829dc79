#include "armature/FrameNode.h"

void FrameNode::reset()
{
    BaseNode::reset();
    duration = 1;
    img.clear();
}

void FrameNode::copy(const FrameNode& other)
{
    BaseNode::copy(other);
    duration = other.duration;
    // assign() keeps this string's buffer, so per-frame stepping does not allocate.
    img.assign(other.img);
}
