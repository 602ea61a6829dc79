#pragma once
// Finds nodes of the scene graph by name, so tests do not depend on where a node sits among
// its siblings.
#include <string>

#include "engine/nodes/Node.h"

namespace glacis::test {

// The first node named `name` of type T below `root` (or `root` itself), depth first in child
// order; null when there is none.
template <class T = engine::Node>
T* findNode(engine::Node* root, const std::string& name)
{
    if (!root) return nullptr;
    if (root->getName() == name) {
        if (auto* found = dynamic_cast<T*>(root)) return found;
    }
    for (engine::Node* child : root->getChildren()) {
        if (T* found = findNode<T>(child, name)) return found;
    }
    return nullptr;
}

}  // namespace glacis::test
