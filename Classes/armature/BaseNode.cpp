/*
 * Gives a pose its neutral values or those of another; copy leaves `active` alone, so each node
 * keeps its own.
 */
#include "armature/BaseNode.h"

void BaseNode::reset()
{
    rotation = x = y = skewX = skewY = 0;
    scaleX = scaleY = 1;
    alpha = 255;
    visible = active = true;
}

void BaseNode::copy(const BaseNode& other)
{
    rotation = other.rotation;
    x = other.x;
    y = other.y;
    scaleX = other.scaleX;
    scaleY = other.scaleY;
    alpha = other.alpha;
    skewX = other.skewX;
    skewY = other.skewY;
    visible = other.visible;
}
