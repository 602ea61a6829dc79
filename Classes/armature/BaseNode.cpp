/*
 * Resets and copies a transform's values, and moves them between the node's own record and one
 * kept elsewhere.
 */
#include "armature/BaseNode.h"

void BaseNode::resetValues(Values& target)
{
    target = Values{};
}

void BaseNode::reset()
{
    resetValues(*values);
}

void BaseNode::copy(const BaseNode& other)
{
    const bool active = values->active;
    *values = *other.values;
    values->active = active;
}

void BaseNode::bindValues(Values* storage)
{
    if (!plain) return;
    Values* target = storage ? storage : &own;
    if (target == values) return;
    *target = *values;
    values = target;
}

void BaseNode::handOver(BaseNode& successor)
{
    if (!plain || values == &own) return;
    // Remembered first, because bindValues(nullptr) points this node back at its own record.
    Values* place = values;
    bindValues(nullptr);
    successor.bindValues(place);
}
