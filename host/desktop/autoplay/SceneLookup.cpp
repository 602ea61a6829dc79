/*
 * Answers questions about the node tree of the running scene. Nodes are found by walking down from
 * a root, while visibility and rest are judged by walking up through the parents. Nothing is
 * stored, so each answer holds for the current frame only.
 */
#include "autoplay/SceneLookup.h"

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

engine::Node* SceneLookup::find(engine::Node* root, const std::string& name)
{
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    // A child's whole subtree is searched before its next sibling, so of two equal names the first
    // in that order wins.
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = find(child, name)) return found;
    }
    return nullptr;
}

engine::Node* SceneLookup::find(const std::string& name)
{
    return find(engine::Director::instance().getRunningScene(), name);
}

bool SceneLookup::isShown(const engine::Node* node)
{
    const engine::Node* scene = engine::Director::instance().getRunningScene();
    for (const engine::Node* at = node; at; at = at->getParent()) {
        if (!at->isVisible() || at->getOpacity() == 0) return false;
        // The walk must arrive at the running scene; a null or detached node runs out of parents
        // and counts as not shown.
        if (at == scene) return true;
    }
    return false;
}

engine::Vec2 SceneLookup::centreOnScreen(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool SceneLookup::isOnScreen(engine::Vec2 point, float margin)
{
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    return point.x >= margin && point.y >= margin && point.x <= screen.width - margin &&
           point.y <= screen.height - margin;
}

bool SceneLookup::covers(const engine::Node* node, engine::Vec2 point)
{
    // Tested in the node's own space, so the bounds stay 0 to its size wherever it stands.
    const engine::Vec2 local = node->convertToNodeSpace(point);
    const engine::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool SceneLookup::isSettled(const engine::Node* node)
{
    for (const engine::Node* at = node; at; at = at->getParent()) {
        if (at->numberOfRunningActions() > 0) return false;
    }
    return true;
}
