/*
 * Gives a test a purged director with a new scene running, and purges the director again when the
 * test ends.
 */
#include "support/SceneFixture.h"

#include "engine/core/Director.h"

namespace glacis::test {

void SceneFixture::SetUp()
{
    auto& director = engine::Director::instance();
    director.purge();
    scene = engine::Scene::create();
    director.runWithScene(scene);
    // A step of zero seconds runs one frame without letting time pass.
    director.mainLoop(0);
}

void SceneFixture::TearDown()
{
    engine::Director::instance().purge();
    scene = nullptr;
}

void SceneFixture::advance(int frames, float dt)
{
    for (int i = 0; i < frames; ++i) engine::Director::instance().mainLoop(dt);
}

}  // namespace glacis::test
