// Call-function steps: their forms, what they keep alive, and callbacks that tear things down.
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Boxed.h"
#include "engine/nodes/Layer.h"
#include "support/SceneFixture.h"

namespace {

using engine::Node;
using engine::Ref;

// A layer has several bases, so its member pointers need the this-adjustment to work.
class Receiver : public engine::Layer {
public:
    // Each method leaves a trace of its call: a count, or the pointer it was handed. The pointers
    // are stored without taking a reference and are only compared afterwards.
    void plain() { ++plainCalls; }
    void withNode(Node* node) { lastNode = node; }
    void withObject(Ref* object) { lastObject = object; }
    int plainCalls = 0;
    Node* lastNode = nullptr;
    Ref* lastObject = nullptr;
};

// Counts its destructions, so a test sees when the last reference went.
class Tracked : public Node {
public:
    // The counter belongs to the test and is written from the destructor, so it has to outlive the
    // node.
    explicit Tracked(int* destroyed) : m_destroyed(destroyed) {}
    ~Tracked() override { ++*m_destroyed; }
    void check(Node*) { onCheck(); }
    // Has to be set before check() runs, since calling an empty std::function throws. Tests that
    // leave it empty use a delay the callback never gets past.
    std::function<void()> onCheck;

private:
    int* m_destroyed;
};

using CallFuncTest = glacis::test::SceneFixture;

// All six steps are instant, so one frame runs the whole sequence. The action runs on a node other
// than the receiver, which tells the two apart: withNode must be handed the node running the
// action, not the object whose member is called.
TEST_F(CallFuncTest, EveryFormCallsWithWhatItWasGiven)
{
    auto* receiver = engine::createAutoreleased<Receiver>();
    scene->addChild(receiver);
    Node* node = Node::create();
    scene->addChild(node);
    auto* object = engine::RefInteger::create(7);
    Ref* fromFunction = nullptr;
    Node* nodeFromFunction = nullptr;
    int plainFromFunction = 0;

    node->runAction(engine::Sequence::create({
        engine::CallFunc::create(receiver, &Receiver::plain),
        engine::CallFuncN::create(receiver, &Receiver::withNode),
        engine::CallFuncO::create(receiver, &Receiver::withObject, object),
        engine::CallFunc::create([&] { ++plainFromFunction; }),
        engine::CallFuncN::create([&](Node* n) { nodeFromFunction = n; }),
        engine::CallFuncO::create([&](Ref* o) { fromFunction = o; }, object),
    }));
    advance(1);
    EXPECT_EQ(receiver->plainCalls, 1);
    EXPECT_EQ(receiver->lastNode, node);
    EXPECT_EQ(receiver->lastObject, object);
    EXPECT_EQ(plainFromFunction, 1);
    EXPECT_EQ(nodeFromFunction, node);
    EXPECT_EQ(fromFunction, object);

    // The same member, its class erased, as code that hands callbacks along keeps it.
    auto* other = engine::RefInteger::create(8);
    // Through a plain Ref pointer the callee's class is no longer known at the call, yet the
    // member must still reach the right receiver. A new object is passed because lastObject
    // already holds the first one, and an unchanged pointer would otherwise look like success.
    Ref* callee = receiver;
    node->runAction(engine::CallFuncO::create(callee, engine::objectCallback(&Receiver::withObject), other));
    advance(1);
    EXPECT_EQ(receiver->lastObject, other);
}

// Every form refuses at creation, so a missing target shows up as a null action and not as a
// failing call some frames later. The null callee and the null member are given types because the
// create functions need to know the class.
TEST_F(CallFuncTest, NullCalleeOrMemberGivesNoAction)
{
    Receiver* none = nullptr;
    auto* receiver = engine::createAutoreleased<Receiver>();
    EXPECT_EQ(engine::CallFunc::create(none, &Receiver::plain), nullptr);
    EXPECT_EQ(engine::CallFuncO::create(receiver, static_cast<void (Receiver::*)(Ref*)>(nullptr), nullptr), nullptr);
    EXPECT_EQ(engine::CallFunc::create(std::function<void()>()), nullptr);
}

TEST_F(CallFuncTest, CalleeAndObjectLiveAsLongAsTheAction)
{
    int calleeDestroyed = 0;
    int objectDestroyed = 0;
    auto* callee = new Tracked(&calleeDestroyed);
    auto* object = new Tracked(&objectDestroyed);
    Ref* received = nullptr;
    bool calleeAliveWhenCalled = false;
    auto* withObject = engine::CallFuncO::create([&](Ref* o) { received = o; }, object);
    auto* withCallee = engine::CallFuncN::create(callee, &Tracked::check);
    callee->onCheck = [&] { calleeAliveWhenCalled = calleeDestroyed == 0; };
    // Both objects start with the one reference that new gave them. Once these releases are done
    // only the actions keep them alive, so the actions have to be created first.
    callee->release();
    object->release();

    Node* node = Node::create();
    scene->addChild(node);
    // 0.05 s is three frames of 1/60 s. After two frames the delay is still running, and neither
    // object may have been destroyed.
    node->runAction(engine::Sequence::create({engine::DelayTime::create(0.05f), withObject, withCallee}));
    advance(2);
    EXPECT_EQ(calleeDestroyed + objectDestroyed, 0);
    // Frame 3 runs both steps; the finished sequence lets go of the steps and they of theirs.
    advance(1);
    EXPECT_EQ(received, object);
    EXPECT_TRUE(calleeAliveWhenCalled);
    EXPECT_EQ(calleeDestroyed, 1);
    EXPECT_EQ(objectDestroyed, 1);
}

TEST_F(CallFuncTest, NodeRemovedWithoutCleanupIsNotKeptAliveByItsOwnCallbacks)
{
    // The make functions are plain function pointers, so their lambdas capture nothing and get the
    // node and the counter as arguments.
    struct SelfCase {
        const char* name;
        engine::Action* (*make)(Tracked* node, int* calls);
        int minCallsBeforeRemoval;
    };
    const SelfCase cases[] = {
        {"a member callback still waiting in a sequence",
         [](Tracked* node, int*) -> engine::Action* {
             // The delay of 1 s lasts 60 frames and the test runs three, so the callback is still
             // waiting when the node goes and the empty onCheck is not called.
             return engine::Sequence::create(engine::DelayTime::create(1),
                                             engine::CallFuncN::create(node, &Tracked::check));
         },
         0},
        {"a member callback repeated for ever",
         [](Tracked* node, int* calls) -> engine::Action* {
             // The round of 0.01 s is shorter than a frame, so the two frames before the removal
             // bring at least one call. That proves the action was really running.
             node->onCheck = [calls] { ++*calls; };
             return engine::RepeatForever::create(engine::Sequence::create(
                 engine::DelayTime::create(0.01f), engine::CallFuncN::create(node, &Tracked::check)));
         },
         1},
        {"the node as the callback's object",
         [](Tracked* node, int*) -> engine::Action* {
             return engine::Sequence::create(engine::DelayTime::create(1),
                                             engine::CallFuncO::create([](Ref*) {}, node));
         },
         0},
    };
    for (const SelfCase& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0, calls = 0;
        auto* node = new Tracked(&destroyed);
        scene->addChild(node);
        // Drops the test's own reference, which leaves the scene as the node's owner.
        node->release();
        node->runAction(c.make(node, &calls));
        advance(2);
        EXPECT_GE(calls, c.minCallsBeforeRemoval);
        // Passing false leaves the node's actions in place. If a callback held its own node as it
        // holds other callees, node and action would keep each other alive and the count would
        // stay at 0.
        node->removeFromParent(false);
        // The frame's autorelease drain lets go of whatever else held it.
        advance(1);
        EXPECT_EQ(destroyed, 1);
    }
}

TEST_F(CallFuncTest, CallbackTearingDownItsNodeEndsTheSequenceSafely)
{
    struct TearDownCase {
        const char* name;
        void (*tearDown)(Node* node, Node* parent);
        bool nodeDestroyed;
        bool laterStepRuns;
    };
    const TearDownCase cases[] = {
        {"removes the node", [](Node* node, Node*) { node->removeFromParent(); }, true, false},
        {"removes the node's parent", [](Node*, Node* parent) { parent->removeFromParent(); }, false, false},
        {"stops the node's actions", [](Node* node, Node*) { node->stopAllActions(); }, false, false},
        // Without cleanup the actions stay; the node lives until its actions' turn is over.
        {"drops the node without cleanup", [](Node* node, Node*) { node->removeFromParent(false); }, true, true},
    };
    for (const TearDownCase& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        // The test keeps its own reference to the parent. When the callback removes the parent
        // from the scene, parent and child therefore live on, which is why that case expects no
        // destruction.
        engine::RefPtr<Node> parent(Node::create());
        scene->addChild(parent.get());
        auto* node = new Tracked(&destroyed);
        parent->addChild(node);
        node->release();
        bool laterStepRan = false;
        // The delay of 0.01 s ends inside frame 1, so the tear-down happens with time left over
        // that would normally go straight to the later steps.
        node->runAction(engine::Sequence::create({
            engine::DelayTime::create(0.01f),
            engine::CallFuncN::create([&](Node* n) { c.tearDown(n, parent.get()); }),
            engine::CallFunc::create([&] { laterStepRan = true; }),
            engine::MoveBy::create(1, {10, 0}),
        }));
        advance(3);
        EXPECT_EQ(laterStepRan, c.laterStepRuns);
        EXPECT_EQ(destroyed, c.nodeDestroyed ? 1 : 0);
        // In the other cases the node is gone and its pointer must not be used. Where it lives, a
        // position of 0 shows that the move after the callback never ran.
        if (!c.nodeDestroyed) {
            EXPECT_EQ(node->getPositionX(), 0);
        }
        parent->removeFromParent();
    }
}

TEST_F(CallFuncTest, ActionRunFromACallbackStartsWithTheNextFrame)
{
    Node* node = Node::create();
    Node* other = Node::create();
    scene->addChild(node);
    scene->addChild(other);
    // The move starts half a frame into frame 1, so that frame's time was not its own.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f / 60.0f), engine::CallFunc::create([&] {
                                                 // Both moves cover 1 point per frame. The node is in
                                                 // the middle of its own turn here, while the other
                                                 // node could still have its turn in this frame; both
                                                 // must wait alike. If the half frame left over were
                                                 // passed on, they would stand at 0.5 after frame 1
                                                 // instead of 0.
                                                 node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
                                                 other->runAction(engine::MoveBy::create(1.0f, {60, 0}));
                                             })));
    advance(1);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(other->getPositionX(), 0);
    advance(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4f);
    EXPECT_NEAR(other->getPositionX(), 1, 1e-4f);
}

}  // namespace
