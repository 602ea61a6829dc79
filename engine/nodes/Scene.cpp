/*
 * Builds the screen's root node, sized to the Director's window size at the time init() runs.
 */
#include "engine/nodes/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create()
{
    return createAutoreleased<Scene>();
}

Scene::Scene()
{
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Scene::init()
{
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace engine
