// Each timed action at chosen frame boundaries of the fixed 1/60 s step.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/core/Director.h"
#include "support/SceneFixture.h"

namespace {

using engine::Node;
using engine::Vec2;

using IntervalActionTest = glacis::test::SceneFixture;

// Frames are counted from the start of the action and not from the checkpoint before, so a list of
// checkpoints must be in ascending order.
struct Checkpoint {
    int frame;  // frames since the action started
    Vec2 expected;
};

Vec2 positionOf(const Node* n)
{
    return n->getPosition();
}
Vec2 scaleOf(const Node* n)
{
    return {n->getScaleX(), n->getScaleY()};
}
// A single value goes into x with 0 in y, so that all probes have one signature and one comparison
// serves them. Opacity is a whole number: a fade in is at 127.5 after 15 of 30 frames and is
// expected to read 128.
Vec2 opacityOf(const Node* n)
{
    return {static_cast<float>(n->getOpacity()), 0};
}
// The angle is read as it stands, without bringing it into 0 to 360. A turn from 350 to 10
// therefore reads 360 half way and 10 only at its end.
Vec2 rotationOf(const Node* n)
{
    return {n->getRotation(), 0};
}

// One row of the table below. The setup puts the node into its start state, make builds a new
// action for that node, and the probe reads the property the action changes.
struct IntervalCase {
    const char* name;
    std::function<void(Node*)> setup;
    std::function<engine::Action*()> make;
    Vec2 (*probe)(const Node*);
    std::vector<Checkpoint> checkpoints;
};

TEST_F(IntervalActionTest, ActionsReachTheirValuesOnFrameBoundaries)
{
    // At 1/60 s per frame, 0.5 s is 30 frames, so frame 15 is half way. Fading in reaches 255 * 2
    // / 30 = 17 in frame 2. Rotation takes the smaller turn: -720 + 90 counts as 90, so going to
    // 180 adds 90 degrees, passes -720 + 135 half way and ends on exactly 180, not on the equal
    // angle -540.
    const IntervalCase cases[] = {
        {"move to an absolute position",
         [](Node* n) { n->setPosition(10, 10); },
         [] {
             // Half way, x is 10 + 60 / 2 = 40 and y is 10 - 60 / 2 = -20. The checkpoint at frame
             // 45 lies 15 frames past the end and shows that the node stays put.
             return engine::MoveTo::create(0.5f, {70, -50});
         },
         positionOf,
         {{15, {40, -20}}, {30, {70, -50}}, {45, {70, -50}}}},
        {"move by adds to the start position",
         [](Node* n) { n->setPosition(10, 10); },
         [] {
             return engine::MoveBy::create(0.5f, {60, 30});
         },
         positionOf,
         {{15, {40, 25}}, {30, {70, 40}}}},
        {"one jump peaks half way at its height",
         [](Node* n) { n->setPosition(0, 0); },
         [] {
             // The height follows a parabola, 50 * 4 * f * (1 - f) for the fraction f of the jump.
             // A quarter of the way gives 37.5, half way gives the full 50.
             return engine::JumpTo::create(1.0f, {60, 0}, 50, 1);
         },
         positionOf,
         {{15, {15, 37.5f}}, {30, {30, 50}}, {60, {60, 0}}}},
        {"two jumps touch down half way",
         [](Node* n) { n->setPosition(0, 20); },
         [] {
             // The jumps ride on the straight line from 20 to 80. At frame 15 the line is at 35
             // and the first jump at its peak, giving 85; at frame 30 the node is back on the line
             // at 50; at frame 45 it is 65 + 50 = 115.
             return engine::JumpTo::create(1.0f, {0, 80}, 50, 2);
         },
         positionOf,
         {{15, {0, 85}}, {30, {0, 50}}, {45, {0, 115}}, {60, {0, 80}}}},
        {"scale to one value",
         [](Node* n) { n->setScale(1); },
         [] { return engine::ScaleTo::create(0.5f, 2); },
         scaleOf,
         {{15, {1.5f, 1.5f}}, {30, {2, 2}}}},
        {"scale to x and y",
         [](Node* n) { n->setScale(1); },
         [] { return engine::ScaleTo::create(0.5f, 2, 0); },
         scaleOf,
         {{15, {1.5f, 0.5f}}, {30, {2, 0}}}},
        {"scale by multiplies the start scale",
         [](Node* n) { n->setScale(3); },
         [] { return engine::ScaleBy::create(0.5f, 2, 0.5f); },
         scaleOf,
         {{15, {4.5f, 2.25f}}, {30, {6, 1.5f}}}},
        {"fade in starts transparent",
         [](Node* n) { n->setOpacity(255); },
         [] { return engine::FadeIn::create(0.5f); },
         opacityOf,
         {{2, {17, 0}}, {15, {128, 0}}, {30, {255, 0}}}},
        {"fade out starts opaque",
         [](Node* n) { n->setOpacity(40); },
         [] { return engine::FadeOut::create(0.5f); },
         opacityOf,
         {{2, {238, 0}}, {30, {0, 0}}}},
        {"fade to starts from the current opacity",
         [](Node* n) { n->setOpacity(255); },
         [] { return engine::FadeTo::create(0.5f, 55); },
         opacityOf,
         {{15, {155, 0}}, {30, {55, 0}}}},
        {"rotate to crosses zero the short way",
         [](Node* n) { n->setRotation(350); },
         [] { return engine::RotateTo::create(0.5f, 10); },
         rotationOf,
         {{15, {360, 0}}, {30, {10, 0}}}},
        {"rotate to turns back the short way",
         [](Node* n) { n->setRotation(10); },
         [] { return engine::RotateTo::create(0.5f, 350); },
         rotationOf,
         {{15, {0, 0}}, {30, {350, 0}}}},
        {"rotate to ignores whole turns",
         [](Node* n) { n->setRotation(-720 + 90); },
         [] { return engine::RotateTo::create(0.5f, 180); },
         rotationOf,
         {{15, {-720 + 135, 0}}, {30, {180, 0}}}},
        {"zero duration acts in the first frame",
         [](Node* n) { n->setPosition(0, 0); },
         [] {
             // With no duration there is no fraction to compute by division, and the target has to
             // be reached in the first frame.
             return engine::MoveTo::create(0, {5, 6});
         },
         positionOf,
         {{1, {5, 6}}}},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        // The start state must be set before the action runs, because several of the actions work
        // from the values they find on the node.
        c.setup(node);
        node->runAction(c.make());
        int frame = 0;
        for (const Checkpoint& point : c.checkpoints) {
            // Only the difference is advanced: going from checkpoint 15 to 30 takes 15 more
            // frames.
            advance(point.frame - frame);
            frame = point.frame;
            SCOPED_TRACE(frame);
            Vec2 value = c.probe(node);
            EXPECT_NEAR(value.x, point.expected.x, 1e-3f);
            EXPECT_NEAR(value.y, point.expected.y, 1e-3f);
        }
        node->removeFromParent();
    }
}

// Both moves change the same position, so each may add only its own share per frame. After 15
// frames that is 60 / 4 = 15 in x and 60 / 2 = 30 in y.
TEST_F(IntervalActionTest, RelativeMovesAddUpWithOtherMoves)
{
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    node->runAction(engine::MoveBy::create(0.5f, {0, 60}));
    advance(15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f);
    // A jump made by hand shifts the rest of the way instead of being undone.
    node->setPosition(node->getPosition() + Vec2(100, 100));
    // The moves still add the 45 and 30 points they had left, so both coordinates end at 60 + 100
    // = 160.
    advance(45);
    EXPECT_NEAR(node->getPositionX(), 160, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 160, 1e-3f);
}

TEST_F(IntervalActionTest, ActionEndsAndLeavesTheManagerOnItsLastFrame)
{
    Node* node = Node::create();
    scene->addChild(node);
    // 0.1 s is six frames. The action is asked whether it is done only in frame 5, while it is
    // still running; after frame 6 the test looks at the node alone.
    auto* move = node->runAction(engine::MoveBy::create(0.1f, {6, 0}));
    advance(5);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_FALSE(move->isDone());
    advance(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 6);
}

// A running action is refused on its own node and on another one. The first node must be at 15,
// not 30, and the second must have neither moved nor gained an action.
TEST_F(IntervalActionTest, RunningActionIsNotRunAgain)
{
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    auto* move = engine::MoveBy::create(1.0f, {60, 0});
    first->runAction(move);
    first->runAction(move);  // stepped twice a frame, it would move at double speed
    second->runAction(move);
    advance(15);
    EXPECT_NEAR(first->getPositionX(), 15, 1e-3f);
    EXPECT_EQ(second->getPositionX(), 0);
    EXPECT_EQ(first->numberOfRunningActions(), 1u);
    EXPECT_EQ(second->numberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, TimeScaleMultipliesActionProgress)
{
    const struct {
        float timeScale;
        float expectedX;
    } cases[] = {{1.0f, 15}, {2.0f, 30}, {0.5f, 7.5f}};
    auto& scheduler = engine::Director::instance().getScheduler();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
        scheduler.setTimeScale(c.timeScale);
        advance(15);
        // The scheduler belongs to the one shared Director, so the scale is put back at once. Left
        // at 2, it would also speed up whatever runs next.
        scheduler.setTimeScale(1.0f);
        EXPECT_NEAR(node->getPositionX(), c.expectedX, 1e-3f);
        node->removeFromParent();
    }
}

// The clone is taken once the original has been started, so it must copy the settings without the
// running state. Both nodes get the same start scale, and the two actions then do the same
// arithmetic, which is why exact equality can be asked for.
TEST_F(IntervalActionTest, CloneRunsLikeTheOriginalOnAnotherNode)
{
    const std::function<engine::FiniteTimeAction*()> makers[] = {
        [] {
            return engine::MoveBy::create(0.2f, {12, 6});
        },
        [] {
            return engine::MoveTo::create(0.2f, {12, 6});
        },
        [] {
            return engine::JumpTo::create(0.2f, {12, 6}, 20, 3);
        },
        [] { return engine::ScaleBy::create(0.2f, 3, 2); },
        [] { return engine::ScaleTo::create(0.2f, 3, 2); },
        [] { return engine::RotateTo::create(0.2f, 100); },
        [] { return engine::FadeTo::create(0.2f, 30); },
    };
    for (const auto& make : makers) {
        Node* original = Node::create();
        Node* copy = Node::create();
        scene->addChild(original);
        scene->addChild(copy);
        // Off the unit scale, so that scaling by and scaling to end apart.
        original->setScale(1.5f);
        copy->setScale(1.5f);
        engine::FiniteTimeAction* action = make();
        original->runAction(action);
        copy->runAction(action->clone());
        // The actions last 12 frames; the two extra ones compare the nodes after the end as well.
        for (int frame = 0; frame < 14; ++frame) {
            advance(1);
            EXPECT_EQ(copy->getPosition(), original->getPosition());
            EXPECT_EQ(copy->getScaleX(), original->getScaleX());
            EXPECT_EQ(copy->getScaleY(), original->getScaleY());
            EXPECT_EQ(copy->getRotation(), original->getRotation());
            EXPECT_EQ(copy->getOpacity(), original->getOpacity());
        }
        original->removeFromParent();
        copy->removeFromParent();
    }
}

}  // namespace
