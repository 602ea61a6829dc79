#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include "engine/actions/MoveBy.h"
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

// Two timers on one node whose callbacks act on each other while they fire.
class Pair : public engine::Node {
public:
    void first(float)
    {
        ++firstFired;
        if (onFirst) onFirst(this);
    }
    void second(float) { ++secondFired; }
    int firstFired = 0;
    int secondFired = 0;
    void (*onFirst)(Pair*) = nullptr;
};

TEST_F(SchedulerTest, TimerMayUnscheduleItselfOrAnotherWhileFiring)
{
    struct FiringCase {
        const char* name;
        void (*onFirst)(Pair*);
        bool secondScheduledFirst;
        int expectedFirst;
        int expectedSecond;
    };
    const FiringCase cases[] = {
        {"itself", [](Pair* p) { p->unschedule(&Pair::first); }, false, 1, 5},
        {"another that fires later in the frame", [](Pair* p) { p->unschedule(&Pair::second); }, false, 5, 0},
        {"another that already fired this frame", [](Pair* p) { p->unschedule(&Pair::second); }, true, 5, 1},
        {"every timer of its target", [](Pair* p) { p->unscheduleAllSelectors(); }, false, 1, 0},
        {"itself, then schedules itself again slower",
         [](Pair* p) {
             p->unschedule(&Pair::first);
             p->schedule(&Pair::first, 0.05f);
         },
         false, 2, 5},
    };
    for (const FiringCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pair = new Pair;
        scene->addChild(pair);
        pair->release();
        pair->onFirst = c.onFirst;
        if (c.secondScheduledFirst) pair->schedule(&Pair::second, 0);
        pair->schedule(&Pair::first, 0);
        if (!c.secondScheduledFirst) pair->schedule(&Pair::second, 0);
        advance(5);
        EXPECT_EQ(pair->firstFired, c.expectedFirst);
        EXPECT_EQ(pair->secondFired, c.expectedSecond);
        pair->removeFromParent();
    }
}

TEST_F(SchedulerTest, PausingATargetFreezesItsTimersAndActionsWhereTheyAre)
{
    auto* node = new Counter;
    scene->addChild(node);
    node->release();
    node->schedule(&Counter::tick, 0.05f);
    node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    advance(2);
    ASSERT_NEAR(node->getPositionX(), 2, 1e-4f);

    node->pauseSchedulerAndActions();
    auto* lateMove = engine::MoveBy::create(1.0f, {0, 60});
    node->runAction(lateMove);
    advance(100);
    EXPECT_EQ(node->fired, 0);
    EXPECT_NEAR(node->getPositionX(), 2, 1e-4f);
    EXPECT_EQ(node->getPositionY(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);

    node->resumeSchedulerAndActions();
    advance(1);
    // The timer had counted two frames of its three; the moves go on from where they stopped.
    EXPECT_EQ(node->fired, 1);
    EXPECT_NEAR(node->getPositionX(), 3, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 1, 1e-4f);
}

}  // namespace
