#pragma once
// A running scene on the headless director, advanced by whole frames of a fixed step.
#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"

namespace glacis::test {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;
    // Runs `frames` frames of `dt` seconds each (scheduler, actions, autorelease drain).
    void advance(int frames = 1, float dt = kFrame);

    engine::Scene* scene = nullptr;
};

}  // namespace glacis::test
