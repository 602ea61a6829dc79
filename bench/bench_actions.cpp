// 10,000 nodes of a running scene, each running an endless sequence of moves, scales or fades,
// advanced frame after frame with the fixed 1/60 s step: the action manager's share of a frame.
#include <chrono>
#include <cstdio>

#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"

namespace {

constexpr int kNodes = 10000;
constexpr int kWarmUpFrames = 30;
constexpr int kFrames = 600;
constexpr float kStep = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

// Steps of uneven lengths, so rounds end at different frames and hand on leftover time.
engine::FiniteTimeAction* roundFor(int i)
{
    float duration = 0.3f + 0.1f * static_cast<float>(i % 7);
    switch (i % 3) {
    case 0: {
        auto* out = engine::MoveBy::create(duration, {12, 4});
        return engine::Sequence::create(out, out->reverse());
    }
    case 1:
        return engine::Sequence::create(engine::ScaleTo::create(duration, 1.5f),
                                        engine::ScaleTo::create(duration, 1.0f));
    default:
        return engine::Sequence::create(engine::FadeTo::create(duration, 40), engine::FadeTo::create(duration, 255));
    }
}

}  // namespace

int main()
{
    auto& director = engine::Director::instance();
    director.setDesignResolution({800, 480}, engine::ResolutionPolicy::ExactFit);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0);
    for (int i = 0; i < kNodes; ++i) {
        engine::Node* node = engine::Node::create();
        node->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
        scene->addChild(node);
        node->runAction(engine::RepeatForever::create(roundFor(i)));
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) director.mainLoop(kStep);

    Clock::time_point start = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame) director.mainLoop(kStep);
    double totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    std::printf("bench: actions_10k_ms %.3f ms (mean frame of %d frames, %d running actions; target < 1 ms)\n",
                totalMs / kFrames, kFrames, kNodes);
    director.purge();
    return 0;
}
