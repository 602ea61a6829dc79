// Sequences, repeat forever and reverse: the time a step leaves over goes on to the next step.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "support/SceneFixture.h"

namespace {

using engine::Node;
using engine::Vec2;

// Frames here last 1/60 s, which is what the expected numbers in these tests rest on: a move of 30
// points in 0.025 s covers 20 of them in one frame. Actions get time only through advance(), so a
// test decides exactly how much of a step has run.
class SequenceTest : public glacis::test::SceneFixture {
protected:
    Node* addNode()
    {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // Advances frame by frame and returns the frame in which `done` first became true, or -1.
    int framesUntil(const bool& done, int limit)
    {
        // `done` is a reference because the callback sets it inside advance(); a copy would keep
        // its first value. Counting starts at 1, so a flag raised by the very first advance gives
        // 1. A flag that is already true also gives 1, so callers clear it before each run.
        for (int frame = 1; frame <= limit; ++frame) {
            advance(1);
            if (done) return frame;
        }
        // No expected frame is negative, so a callback that never fires fails the caller's
        // comparison.
        return -1;
    }
};

TEST_F(SequenceTest, StepsHandTheirLeftoverTimeToTheNextStep)
{
    Node* node = addNode();
    // The node never stands at (-1, -1) in this test, so a call that did not run cannot pass for
    // one that did.
    Vec2 seenByCall(-1, -1);
    int callFrame = 0;
    int frame = 0;
    // 0.025 s is one and a half frames: the second move starts half a frame into frame 2.
    node->runAction(engine::Sequence::create({
        engine::MoveBy::create(0.025f, {30, 0}),
        engine::CallFunc::create([&] {
            seenByCall = node->getPosition();
            // `frame` is raised before advance() in the loop below, so the callback reads the
            // number of the frame it runs in.
            callFrame = frame;
        }),
        engine::MoveBy::create(0.05f, {0, 30}),
    }));
    // Frame 1 covers 16.7 of the first 25 ms: x = 20. Frame 2 ends at 33.3 ms, so the second move
    // has had 8.3 of its 50 ms: y = 5. Then 10 points follow per frame until y stops at 30 in
    // frame 5; the sixth entry shows that nothing moves afterwards.
    const Vec2 expected[] = {{20, 0}, {30, 5}, {30, 15}, {30, 25}, {30, 30}, {30, 30}};
    for (const Vec2& position : expected) {
        ++frame;
        advance(1);
        SCOPED_TRACE(frame);
        EXPECT_NEAR(node->getPositionX(), position.x, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), position.y, 1e-3f);
    }
    EXPECT_EQ(callFrame, 2);
    // Compared exactly: the first move has landed on its end point before the call runs, and the
    // second has not yet moved the node.
    EXPECT_EQ(seenByCall, Vec2(30, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ChainsOfStepsLoseNoTimeBetweenThem)
{
    struct ChainCase {
        const char* name;
        int delays;
        float delay;
        int expectedFrame;  // first frame whose end lies at or beyond the total
    };
    // The frame is the total time in frames, rounded up, and at least 1. Five delays of 0.025 s
    // make 0.125 s, or 7.5 frames: frame 8. Ten of 0.004 s make 2.4 frames: frame 3.
    const ChainCase cases[] = {
        // Restarting each step on a fresh frame would take 2 frames per delay: frame 10.
        {"five steps of a frame and a half", 5, 0.025f, 8},
        {"whole frames", 4, 1.0f / 60.0f, 4},
        {"steps shorter than a frame", 10, 0.004f, 3},
        {"only the call", 0, 0, 1},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool called = false;
        std::vector<engine::FiniteTimeAction*> steps;
        for (int i = 0; i < c.delays; ++i) steps.push_back(engine::DelayTime::create(c.delay));
        steps.push_back(engine::CallFunc::create([&] { called = true; }));
        addNode()->runAction(engine::Sequence::create(steps));
        EXPECT_EQ(framesUntil(called, 20), c.expectedFrame);
    }
}

TEST_F(SequenceTest, NestedSequencesKeepTheLeftoverToo)
{
    Node* node = addNode();
    auto* inner = engine::Sequence::create(engine::MoveBy::create(0.025f, {30, 0}), engine::DelayTime::create(0.025f));
    node->runAction(engine::Sequence::create(inner, engine::MoveBy::create(0.05f, {0, 30})));
    // The inner pair ends after 0.05 s, exactly at the end of frame 3.
    advance(3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3f);
    // Nothing is left over from frame 3, so the vertical move gets one whole frame: 30 * 16.7 / 50
    // = 10.
    advance(1);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3f);
    EXPECT_FLOAT_EQ(inner->getDuration(), 0.05f);
}

TEST_F(SequenceTest, RepeatForeverRestartsWithTheLeftoverTime)
{
    Node* node = addNode();
    node->runAction(engine::RepeatForever::create(engine::MoveBy::create(0.025f, {30, 0})));
    // 30 points per 0.025 s is 20 points per frame, with or without a restart inside the frame.
    for (int frame = 1; frame <= 12; ++frame) {
        advance(1);
        // Frame 2 holds a restart: the round ends at x = 30 after 25 ms, and the remaining 8.3 ms
        // add 10, giving 40. The assertion stops at the first wrong frame, since later ones would
        // be off as well.
        ASSERT_NEAR(node->getPositionX(), 20.0f * frame, 1e-2f) << "frame " << frame;
    }
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(SequenceTest, RepeatForeverRunsItsCallbackOncePerRound)
{
    const struct {
        const char* name;
        float roundDelay;  // 0: the round is instant
        int frames;
        int expectedCalls;
    } cases[] = {
        {"instant round runs once per frame", 0, 7, 7},
        {"round of two frames", 2.0f / 60.0f, 10, 5},
        {"round of a third of a frame", 1.0f / 180.0f, 4, 12},
    };
    // A round of two frames fits 5 times into 10 frames, and one of 1/180 s fits 3 times into each
    // of 4 frames, giving 12. An instant round uses up no time, so it has to wait for the next
    // frame instead of repeating within this one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        auto* call = engine::CallFunc::create([&] { ++calls; });
        engine::FiniteTimeAction* round = call;
        if (c.roundDelay > 0) round = engine::Sequence::create(engine::DelayTime::create(c.roundDelay), call);
        Node* node = addNode();
        node->runAction(engine::RepeatForever::create(round));
        advance(c.frames);
        EXPECT_EQ(calls, c.expectedCalls);
        // The action never ends by itself, and its callback writes to this pass's `calls`, so the
        // node must leave the scene before the next case advances time.
        node->removeFromParent();
    }
}

TEST_F(SequenceTest, BackAndForthForeverReturnsToTheStartEachRound)
{
    Node* node = addNode();
    node->setPosition(100, 100);
    auto* bounce = engine::MoveBy::create(0.5f, {0, 10});
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(bounce, bounce->reverse())));
    const struct {
        int frames;
        float y;
    } points[] = {{15, 105}, {15, 110}, {30, 100}, {60, 100}, {45, 105}};
    // The frame counts add up. One way takes 30 frames and a round 60, so the last point, at 165
    // frames, is two rounds and 45 frames: 15 frames into the way back, at 105.
    for (const auto& p : points) {
        advance(p.frames);
        EXPECT_NEAR(node->getPositionY(), p.y, 1e-2f);
    }
}

TEST_F(SequenceTest, ReverseReturnsToTheStart)
{
    const struct {
        const char* name;
        std::function<engine::FiniteTimeAction*()> make;
    } cases[] = {
        {"move by",
         [] {
             return engine::MoveBy::create(0.2f, {30, -20});
         }},
        {"scale by", [] { return engine::ScaleBy::create(0.2f, 2, 0.5f); }},
        {"sequence of both",
         [] {
             return engine::Sequence::create(engine::MoveBy::create(0.1f, {8, 0}), engine::ScaleBy::create(0.1f, 4));
         }},
        {"delay", [] { return engine::DelayTime::create(0.1f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setPosition(10, 20);
        // A start scale other than 1 shows that the way back undoes the factor and does not just
        // set the scale to 1.
        node->setScale(1.5f);
        engine::FiniteTimeAction* forth = c.make();
        engine::FiniteTimeAction* back = forth->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_FLOAT_EQ(back->getDuration(), forth->getDuration());
        node->runAction(engine::Sequence::create(forth, back));
        // The longest pair takes 0.4 s, or 24 frames, so 30 frames finish every case.
        advance(30);
        EXPECT_NEAR(node->getPositionX(), 10, 1e-4f);
        EXPECT_NEAR(node->getPositionY(), 20, 1e-4f);
        EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5f);
        EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-5f);
        node->removeFromParent();
    }
}

TEST_F(SequenceTest, ReversedSequenceRunsTheReversedStepsBackwards)
{
    Node* node = addNode();
    auto* there = engine::Sequence::create(engine::MoveBy::create(0.1f, {12, 0}),
                                           engine::MoveBy::create(0.2f, {0, 12}));
    node->runAction(there->reverse());
    // First comes the undoing of the vertical step, over its 0.2 s.
    advance(6);
    // Six frames are half of the 0.2 s step, hence y = -6 with x untouched. Had the steps kept
    // their order, x would have moved first.
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), -6, 1e-4f);
    advance(12);
    EXPECT_NEAR(node->getPositionX(), -12, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), -12, 1e-4f);
}

TEST_F(SequenceTest, ActionsWithoutReverseSayNull)
{
    EXPECT_EQ(engine::MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(engine::ScaleTo::create(1, 2)->reverse(), nullptr);
    // Scaling by 0 cannot be undone; its reverse would divide by zero.
    EXPECT_EQ(engine::ScaleBy::create(1, 0)->reverse(), nullptr);
    // One step without a reverse leaves the whole sequence without one.
    EXPECT_EQ(engine::Sequence::create(engine::MoveBy::create(1, {1, 0}), engine::MoveTo::create(1, {0, 0}))->reverse(),
              nullptr);
}

TEST_F(SequenceTest, CloneCopiesTheStepsSoBothRunsAreIndependent)
{
    Node* first = addNode();
    Node* second = addNode();
    auto* original = engine::Sequence::create(engine::MoveBy::create(0.1f, {6, 0}),
                                              engine::MoveBy::create(0.1f, {0, 6}));
    first->runAction(original);
    advance(3);
    // The clone starts three frames after the original. Six frames later the original has run 0.15
    // s and is halfway up its second step, while the clone has run 0.1 s and has only finished its
    // first.
    second->runAction(original->clone());
    advance(6);
    EXPECT_NEAR(first->getPositionX(), 6, 1e-4f);
    EXPECT_NEAR(first->getPositionY(), 3, 1e-4f);
    EXPECT_NEAR(second->getPositionX(), 6, 1e-4f);
    EXPECT_NEAR(second->getPositionY(), 0, 1e-4f);
}

TEST_F(SequenceTest, CreateRefusesEmptyAndNullSteps)
{
    EXPECT_EQ(engine::Sequence::create(std::vector<engine::FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(engine::Sequence::create(engine::DelayTime::create(1), nullptr), nullptr);
    EXPECT_EQ(engine::RepeatForever::create(nullptr), nullptr);
    EXPECT_NE(engine::Sequence::create({engine::DelayTime::create(1)}), nullptr);
}

TEST_F(SequenceTest, OneSequenceRunsAgainWithItsMoveReAimedInPlaceAndTime)
{
    Node* node = addNode();
    engine::MoveTo* move = engine::MoveTo::create(0.05f, {30, 0});
    bool arrived = false;
    Vec2 arrivedAt(-1, -1);
    // The reference keeps the sequence alive between its two runs, and with it the move that is
    // aimed anew through the raw pointer.
    engine::RefPtr<engine::Sequence> flight(engine::Sequence::create({move, engine::CallFunc::create([&] {
        arrived = true;
        arrivedAt = node->getPosition();
    })}));
    node->runAction(flight.get());
    // Aiming a running move changes nothing.
    move->retarget(1.0f, {-100, -100});
    EXPECT_EQ(framesUntil(arrived, 10), 3);
    EXPECT_EQ(arrivedAt, Vec2(30, 0));

    arrived = false;
    // The first run is over, so this time the new target and duration are taken up: the sequence,
    // started again, lasts 0.1 s, and its call comes in frame 6 instead of 3.
    move->retarget(0.1f, {30, 60});
    node->runAction(flight.get());
    EXPECT_FLOAT_EQ(flight->getDuration(), 0.1f);
    EXPECT_EQ(framesUntil(arrived, 10), 6);
    EXPECT_EQ(arrivedAt, Vec2(30, 60));
}

}  // namespace
