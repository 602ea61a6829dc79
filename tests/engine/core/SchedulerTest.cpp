#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "support/SceneFixture.h"

namespace {

class Counter : public engine::Node {
public:
    void tick(float dt)
    {
        ++fired;
        lastDt = dt;
    }
    int fired = 0;
    float lastDt = 0;
};

using SchedulerTest = glacis::test::SceneFixture;

struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    int expectedFires;
};

TEST_F(SchedulerTest, TimerFiresAsItsIntervalRepeatAndDelaySay)
{
    const TimerCase cases[] = {
        {"shorter than a frame fires every frame", 0.001f, engine::Scheduler::kRepeatForever, 0, 10, 10},
        {"zero interval fires every frame", 0, engine::Scheduler::kRepeatForever, 0, 7, 7},
        // 0.045 s is reached on every third frame of 1/60 s; carrying the remainder would fire 11 times.
        {"remainder is dropped", 0.045f, engine::Scheduler::kRepeatForever, 0, 30, 10},
        {"repeat 2 fires three times", 0.001f, 2, 0, 10, 3},
        {"delay postpones the first fire", 0.001f, engine::Scheduler::kRepeatForever, 0.09f, 10, 5},
        {"once after a delay", 0, 0, 0.1f, 30, 1},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* node = new Counter;
        scene->addChild(node);
        node->release();
        node->schedule(&Counter::tick, c.interval, c.repeat, c.delay);
        advance(c.frames);
        EXPECT_EQ(node->fired, c.expectedFires);
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, PausedTargetKeepsItsCountAndResumesWhereItWas)
{
    auto* node = new Counter;
    scene->addChild(node);
    node->release();
    node->schedule(&Counter::tick, 0.05f);
    advance(2);
    node->pauseSchedulerAndActions();
    advance(100);
    EXPECT_EQ(node->fired, 0);
    node->resumeSchedulerAndActions();
    advance(1);
    EXPECT_EQ(node->fired, 1);
}

TEST_F(SchedulerTest, TimeScaleDoublesTimerProgress)
{
    auto* node = new Counter;
    scene->addChild(node);
    node->release();
    node->schedule(&Counter::tick, 0.09f);
    engine::Director::instance().getScheduler().setTimeScale(2.0f);
    advance(60);
    engine::Director::instance().getScheduler().setTimeScale(1.0f);
    // 0.09 s takes six frames at normal speed and three at double speed.
    EXPECT_EQ(node->fired, 20);
    EXPECT_FLOAT_EQ(node->lastDt, 2.0f / 60.0f);
}

}  // namespace
