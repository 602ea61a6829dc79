/*
 * Checks when timers, per-frame updates and actions run, by scheduling callbacks on nodes in a
 * test scene and advancing whole frames of 1/60 s. The callbacks count their calls or write a
 * line, and the tests compare these with what the interval, repeat, delay, pause state, priority
 * or time scale calls for. Several tests also change the schedule from inside a callback. The
 * scheduler belongs to the shared director, so a test that changes the time scale or the steps per
 * frame puts it back to 1.
 */
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "support/SceneFixture.h"

namespace {

class Counter : public engine::Node {
public:
    void tick(float dt)
    {
        ++fired;
        // Keeps the step handed to the callback, which TimeScaleDoublesTimerProgress checks
        // against the scaled frame time.
        lastDt = dt;
    }
    int fired = 0;
    float lastDt = 0;
};

using SchedulerTest = glacis::test::SceneFixture;

struct TimerCase {
    const char* name;
    float interval;
    // Counts the fires after the first one: 0 fires once and 2 fires three times.
    unsigned repeat;
    float delay;
    int frames;
    int expectedFires;
};

TEST_F(SchedulerTest, TimerFiresAsItsIntervalRepeatAndDelaySay)
{
    // In the delay case 0.09 s lies between five frames (0.083 s) and six (0.1 s), so the first
    // fire comes on frame 6 and frames 6 to 10 give five fires. In the last case repeat 0 leaves a
    // single fire, however many of the 30 frames follow it.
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
        // Gives up the reference from new. The scene's child list then keeps the node alive, so
        // removeFromParent below ends it.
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
    // 0.05 s is three frames. Two are counted before the pause and none during the hundred paused
    // frames, so a single frame after resuming is enough to fire.
    node->schedule(&Counter::tick, 0.05f);
    advance(2);
    node->pauseSchedulerAndActions();
    advance(100);
    EXPECT_EQ(node->fired, 0);
    node->resumeSchedulerAndActions();
    advance(1);
    EXPECT_EQ(node->fired, 1);
}

// Nodes leave and re-enter the scene all the time (a figure's bone swapping its picture); the
// pause bookkeeping they go through must keep telling them apart.
TEST_F(SchedulerTest, TargetsPausedAndResumedInTurnEachKeepTheirOwnState)
{
    // These nodes live on the stack, outside the scene and without timers: the scheduler must keep
    // a pause state for a target it has nothing scheduled for.
    Counter nodes[3];
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        scheduler.pauseTarget(&nodes[0]);
        scheduler.pauseTarget(&nodes[1]);
        // Paused a second time on purpose. One resume below must undo both, so the state is a flag
        // and not a count.
        scheduler.pauseTarget(&nodes[1]);
        scheduler.resumeTarget(&nodes[0]);
        EXPECT_FALSE(scheduler.isTargetPaused(&nodes[0]));
        EXPECT_TRUE(scheduler.isTargetPaused(&nodes[1]));
        scheduler.pauseTarget(&nodes[2]);
        EXPECT_TRUE(scheduler.isTargetPaused(&nodes[2]));
        scheduler.resumeTarget(&nodes[1]);
        EXPECT_FALSE(scheduler.isTargetPaused(&nodes[1]));
        EXPECT_TRUE(scheduler.isTargetPaused(&nodes[2]));
        // Forgets the pause along with the timers, so that the next round starts with no target
        // paused.
        scheduler.unscheduleAllForTarget(&nodes[2]);
        EXPECT_FALSE(scheduler.isTargetPaused(&nodes[2]));
    }
}

TEST_F(SchedulerTest, TimeToFireCountsDownTheDelayThenEachIntervalAndIsNegativeWhenUnscheduled)
{
    auto* node = new Counter;
    scene->addChild(node);
    node->release();
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    // The scheduler finds a timer by its target and callback, so this value must match what
    // schedule(&Counter::tick) registers.
    const auto tick = engine::timerCallback(&Counter::tick);
    EXPECT_LT(scheduler.getTimeToFire(node, tick), 0);
    // The 0.5 s delay is 30 frames. After 15 of them 0.25 s is left, and after 30 the timer fires
    // and begins a full interval of 1 s.
    node->schedule(&Counter::tick, 1.0f, engine::Scheduler::kRepeatForever, 0.5f);
    EXPECT_FLOAT_EQ(scheduler.getTimeToFire(node, tick), 0.5f);
    advance(15);
    // Compared with a tolerance, because the time left comes from fifteen steps of 1/60 s, which
    // binary floats cannot hold exactly.
    EXPECT_NEAR(scheduler.getTimeToFire(node, tick), 0.25f, 1e-4f);
    advance(15);
    ASSERT_EQ(node->fired, 1);
    EXPECT_FLOAT_EQ(scheduler.getTimeToFire(node, tick), 1.0f) << "after the delay, whole intervals";
    node->pauseSchedulerAndActions();
    advance(30);
    EXPECT_FLOAT_EQ(scheduler.getTimeToFire(node, tick), 1.0f) << "a paused timer's count stands";
    node->unschedule(&Counter::tick);
    EXPECT_LT(scheduler.getTimeToFire(node, tick), 0);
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
    // The callback is given the scaled step of the frame it fires in, 2/60 s, and not the 0.1 s
    // that has passed since its last fire.
    EXPECT_FLOAT_EQ(node->lastDt, 2.0f / 60.0f);
}

// What a node sees of the clock, step by step: every fire of a frame-short and a slow timer and
// every update, with the dt it was given, and where its move stood.
class Journal : public engine::Node {
public:
    // Writes the position as well, so the journal also shows how far the move had come at each
    // step.
    void shortTick(float dt) { lines.push_back("short " + std::to_string(dt) + " x " + std::to_string(getPositionX())); }
    void slowTick(float dt) { lines.push_back("slow " + std::to_string(dt)); }
    void update(float dt) override { lines.push_back("update " + std::to_string(dt)); }
    std::vector<std::string> lines;
};

TEST_F(SchedulerTest, TwoStepsPerFrameGoThroughTheStatesOfTwoFrames)
{
    struct Run {
        int stepsPerFrame;
        int frames;
    };
    std::vector<std::vector<std::string>> journals;
    // Both runs cover 90 steps, or 1.5 s: 90 frames of one step and 45 frames of two. That is long
    // enough for the move to end after 1 s and for the 0.25 s timer to fire several times.
    for (const Run& run : {Run{1, 90}, Run{2, 45}}) {
        auto* node = new Journal;
        scene->addChild(node);
        node->release();
        node->schedule(&Journal::shortTick, 0.001f);
        node->schedule(&Journal::slowTick, 0.25f);
        node->scheduleUpdate();
        node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
        engine::Director::instance().getScheduler().setStepsPerFrame(run.stepsPerFrame);
        advance(run.frames);
        engine::Director::instance().getScheduler().setStepsPerFrame(1);
        // Copied out before the node is removed, since the removal may destroy it and its lines.
        journals.push_back(node->lines);
        node->removeFromParent();
    }
    // A timer shorter than a frame fires once per step, so twice in a sped-up frame.
    EXPECT_EQ(std::count_if(journals[1].begin(), journals[1].end(),
                            [](const std::string& line) { return line.rfind("short", 0) == 0; }),
              90);
    // The lines contain each dt, so this also proves that a sped-up frame hands out two steps of
    // 1/60 s and not one of 2/60 s.
    EXPECT_EQ(journals[0], journals[1]);
}

// Two timers on one node whose callbacks act on each other while they fire.
class Pair : public engine::Node {
public:
    void first(float)
    {
        // Counted before the hook runs, so a fire that unschedules its own timer is still
        // included.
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
    // In the case where the second timer already fired, it runs once before the first one removes
    // it, which gives 5 and 1. In the last case the first timer fires on frame 1 and comes back
    // with 0.05 s, or three frames. It fires again on frame 4 and would next be due on frame 7, so
    // five frames show two fires.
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
        // Timers of one target fire in the order they were scheduled, so this order decides
        // whether the second has already run when the first one's hook removes it.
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
    // 60 units in 1 s is one unit a frame, so x is 2 after two frames.
    node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    advance(2);
    ASSERT_NEAR(node->getPositionX(), 2, 1e-4f);

    node->pauseSchedulerAndActions();
    auto* lateMove = engine::MoveBy::create(1.0f, {0, 60});
    // Started while the node is paused: it must count as running but not move until the resume,
    // hence two running actions with y still 0.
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

engine::Scheduler& scheduler()
{
    return engine::Director::instance().getScheduler();
}

TEST_F(SchedulerTest, TimerFiresOnTheFrameItsIntervalIsReached)
{
    struct FrameCase {
        float interval;
        float timeScale;
        int expectedFrame;
    };
    // A timer fires on the first frame whose summed time reaches the interval. For 0.1001 s six
    // frames give 0.1 s, just short, so it is frame 7. At time scale 2 a frame counts 2/60 s and 1
    // s takes 30. The 20 s case adds up 1200 inexact steps, and their rounding must not shift the
    // fire by a frame.
    const FrameCase cases[] = {
        {1.0f, 1, 60},
        {20.0f, 1, 1200},
        {0.8f, 1, 48},
        {0.1f, 1, 6},
        {0.5f, 1, 30},
        {1.0f / 60.0f, 1, 1},
        // Not on a frame: the next frame reaches it, however close the interval is to the one before.
        {0.025f, 1, 2},
        {0.1001f, 1, 7},
        {1.0f, 2, 30},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " s at time scale " << c.timeScale);
        auto* node = new Counter;
        scene->addChild(node);
        node->release();
        node->schedule(&Counter::tick, c.interval);
        scheduler().setTimeScale(c.timeScale);
        int frame = 0;
        // The five spare frames end the loop for a timer that fires late or not at all, so the
        // case fails and does not hang.
        while (node->fired == 0 && frame < c.expectedFrame + 5) {
            advance(1);
            ++frame;
        }
        scheduler().setTimeScale(1);
        EXPECT_EQ(frame, c.expectedFrame);
        node->removeFromParent();
    }
}

// Schedules a one-shot 0.1 s probe timer from wherever a case says, and notes the frames.
class Scheduling : public engine::Layer {
public:
    void scheduleProbe()
    {
        scheduledAt = *frame;
        // Repeat 0 makes it a single fire, and the lambda reads the frame number when it runs, not
        // when it is scheduled.
        scheduler().schedule(
            this, "probe", [this](float) { firedAt = *frame; }, 0.1f, 0);
    }
    void fromTimer(float) { scheduleProbe(); }
    void update(float) override
    {
        // Without this the update would run again in the next frame and schedule the probe anew,
        // moving scheduledAt along with it.
        unscheduleUpdate();
        scheduleProbe();
    }
    bool touchBegan(engine::Touch*) override
    {
        scheduleProbe();
        return false;
    }
    // Points at the test's frame counter and must be set before any source can call scheduleProbe,
    // which reads through it.
    const int* frame = nullptr;
    int scheduledAt = -1;
    int firedAt = -1;
};

TEST_F(SchedulerTest, TimerFirstFiresOneIntervalAfterItWasScheduledFromAnywhere)
{
    struct SourceCase {
        const char* name;
        void (*start)(Scheduling*);
    };
    const SourceCase cases[] = {
        {"a timer", [](Scheduling* s) { s->scheduleOnce(&Scheduling::fromTimer, 0); }},
        {"an action's callback",
         [](Scheduling* s) { s->runAction(engine::CallFunc::create(s, &Scheduling::scheduleProbe)); }},
        {"a per-frame update", [](Scheduling* s) { s->scheduleUpdate(); }},
        {"a touch between frames",
         [](Scheduling* s) {
             s->setTouchEnabled(true);
             engine::Director::instance().getTouchDispatcher().touchBegan(0, {10, 10});
             engine::Director::instance().getTouchDispatcher().touchEnded(0, {10, 10});
         }},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        int frame = 0;
        auto* probe = new Scheduling;
        probe->frame = &frame;
        scene->addChild(probe);
        probe->release();
        advance(1);
        ++frame;
        c.start(probe);
        for (int i = 0; i < 20 && probe->firedAt < 0; ++i) {
            // Raised before the frame runs, so callbacks inside it see that frame's own number. A
            // probe scheduled by a timer in frame 2 fires in frame 8; one scheduled by a touch
            // after frame 1 fires in frame 7. Both are six frames apart.
            ++frame;
            advance(1);
        }
        ASSERT_GE(probe->scheduledAt, 0);
        // 0.1 s is six frames of 1/60 s, counted from the frame after the one it was scheduled in
        // (a touch comes between frames and so belongs to the frame before it).
        EXPECT_EQ(probe->firedAt - probe->scheduledAt, 6);
        probe->removeFromParent();
    }
}

TEST_F(SchedulerTest, OneFrameRunsActionsThenUpdatesByPriorityThenTimers)
{
    std::vector<std::string> order;
    auto* host = engine::Node::create();
    scene->addChild(host);
    // The returned callback keeps its own copy of the text, because it is called long after this
    // helper has returned, but writes to the shared order list.
    auto log = [&order](std::string what) { return [&order, what](float) { order.push_back(what); }; };
    // Equal priorities keep the order they were scheduled in; a later, lower one still runs first.
    auto* first = engine::Node::create();
    auto* second = engine::Node::create();
    auto* third = engine::Node::create();
    auto* fourth = engine::Node::create();
    // Each update gets a node of its own, since scheduling a second update on the same target
    // replaces the first one, as the steps below rely on.
    for (auto* node : {first, second, third, fourth}) host->addChild(node);
    scheduler().schedule(host, "timer", log("timer"), 0);
    scheduler().scheduleUpdate(first, 5, log("update 5"));
    scheduler().scheduleUpdate(second, 0, log("update 0 a"));
    scheduler().scheduleUpdate(third, 0, log("update 0 b"));
    scheduler().scheduleUpdate(fourth, -3, log("update -3"));
    // The action runs once and ends, so it is missing from the lists of the later frames.
    host->runAction(engine::CallFunc::create([&order] { order.push_back("action"); }));
    advance(1);
    EXPECT_EQ(order,
              (std::vector<std::string>{"action", "update -3", "update 0 a", "update 0 b", "update 5", "timer"}));

    // An update scheduled during the frame takes its place by priority from the next frame on.
    order.clear();
    auto* late = engine::Node::create();
    host->addChild(late);
    // Replaces the callback of the second node at its old priority, so it keeps its place before
    // the third. From inside the frame it schedules the late node at -10. That place has already
    // been passed, so the new update first shows a frame later.
    scheduler().scheduleUpdate(second, 0, [&, late](float) {
        order.push_back("update 0 a");
        scheduler().scheduleUpdate(late, -10, log("update -10"));
    });
    advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update -3", "update 0 a", "update 0 b", "update 5", "timer"}));
    order.clear();
    advance(1);
    EXPECT_EQ(order,
              (std::vector<std::string>{"update -10", "update -3", "update 0 a", "update 0 b", "update 5", "timer"}));

    // Scheduling an update again with another priority moves it.
    order.clear();
    // From 5 to -20 moves this update from last to first, ahead even of the one at -10, and its
    // old callback no longer runs.
    scheduler().scheduleUpdate(first, -20, log("update 5 now -20"));
    advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update 5 now -20", "update -10", "update -3", "update 0 a",
                                               "update 0 b", "timer"}));
    // The callbacks write to the local order list, so their targets leave the scene before the
    // list is gone.
    host->removeFromParent();
}

TEST_F(SchedulerTest, KeyedTimerUnscheduledInItsOwnCallbackStopsAndTheOthersOfTheFrameFire)
{
    auto* host = engine::Node::create();
    scene->addChild(host);
    int before = 0, self = 0, after = 0;
    scheduler().schedule(
        host, "before", [&](float) { ++before; }, 0);
    // The callback's captured state must outlive its own removal.
    std::string name = "self";
    scheduler().schedule(
        host, name,
        [&, name](float) {
            // The name read here is the closure's own copy. If unscheduling destroyed the running
            // callback at once, the comparison after it would read freed memory.
            ++self;
            scheduler().unschedule(host, name);
            EXPECT_EQ(name, "self");
        },
        0);
    scheduler().schedule(
        host, "after", [&](float) { ++after; }, 0);
    // Over four frames the neighbours must fire each time, while the middle timer fires once:
    // removing it during the pass must neither skip the timer after it nor repeat the one before.
    advance(4);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(before, 4);
    EXPECT_EQ(after, 4);
    EXPECT_FALSE(scheduler().isScheduled(host, "self"));
    host->removeFromParent();
}

}  // namespace
