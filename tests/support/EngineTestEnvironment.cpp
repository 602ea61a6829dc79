/*
 * Gives the director an 800 x 480 frame and a design resolution of the same size before the tests,
 * and purges it afterwards.
 */
#include "support/EngineTestEnvironment.h"

#include "engine/core/Director.h"

namespace glacis::test {

void EngineTestEnvironment::SetUp()
{
    auto& director = engine::Director::instance();
    director.setFrameSize({800, 480});
    director.setDesignResolution({800, 480}, engine::ResolutionPolicy::ExactFit);
}

void EngineTestEnvironment::TearDown()
{
    engine::Director::instance().purge();
}

}  // namespace glacis::test
