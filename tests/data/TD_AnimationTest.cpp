/*
 * Runs the TD_Animation helpers on a node in a live scene and checks them frame by frame. A test
 * starts a helper, then play() raises the shared frame counter and advances the scene one frame at
 * a time. The Recorder is the callback target and reads that counter, so every call is noted with
 * its frame and the node's look at that moment. Expected frames are seconds times 60, so 0.25 s
 * ends at frame 15. The table tests rebuild the whole fixture for each row, which keeps actions,
 * calls and the counter of one row out of the next.
 */
#include "data/TD_Animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "support/SceneFixture.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

// What a node shows, as far as the helpers change it.
struct Look {
    Vec2 position;
    // The defaults are those of an untouched node, so a row can write {kStart} and still have
    // scale, rotation and opacity checked.
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    int opacity = 255;
};

Look lookOf(const Node& node)
{
    // The order must match the fields of Look, as the braces fill them by position.
    return {node.getPosition(), node.getScaleX(), node.getScaleY(), node.getRotation(), node.getOpacity()};
}

void expectLook(const Look& actual, const Look& expected, const std::string& what)
{
    // Adds the label to each failure below, which would otherwise name only this helper and not
    // the row or frame.
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.position.x, expected.position.x, 0.01);
    EXPECT_NEAR(actual.position.y, expected.position.y, 0.01);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 0.01);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 0.01);
    EXPECT_NEAR(actual.rotation, expected.rotation, 0.01);
    // Opacity is a whole number, so a fade may round to the neighbouring step; one step of 255 is
    // allowed.
    EXPECT_NEAR(actual.opacity, expected.opacity, 1);
}

// The callback target: notes the frame of each call and how the argument (a node) looked then.
class Recorder : public engine::Ref {
public:
    struct Call {
        // Both values are copies taken during the call, so later movement of the node does not
        // change them.
        int frame;
        Look look;
    };
    // Takes the counter by reference, so each call reads its present value. A copy would stamp
    // every call with the frame at construction.
    explicit Recorder(const int& frame) : m_frame(frame) {}
    // The cast is unchecked: the argument given to a helper along with this callback has to be a
    // non-null Node, or this reads through a bad pointer.
    void record(engine::Ref* object) { calls.push_back({m_frame, lookOf(*static_cast<Node*>(object))}); }
    std::vector<Call> calls;

private:
    // Refers to the fixture's own counter, which therefore has to outlive the recorder's last
    // call.
    const int& m_frame;
};

// Positions, scales and fades happen on a node at (100, 100) in the running scene, advanced frame
// by frame at 60 frames a second.
class AnimationTest : public glacis::test::SceneFixture {
protected:
    // Also called from inside the table tests, so it has to reset everything a row may have
    // changed. The base class goes first because the node is added to its scene.
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The fixture object lives through all rows of a table, so without this the second row
        // would start counting at 90.
        frame = 0;
        recorder = new Recorder(frame);
        node = Node::create();
        node->setPosition(kStart);
        scene->addChild(node);
    }
    void TearDown() override
    {
        // Balances the new in SetUp, which runs once more for each row.
        recorder->release();
        SceneFixture::TearDown();
    }
    void play(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Raised before the scene advances, so a callback during the first step is noted as
            // frame 1 and one that ends 0.25 s as frame 15, not 14.
            ++frame;
            advance(1);
        }
    }
    // One entry per call in the order they came, so two calls in the same frame appear as the same
    // number twice.
    std::vector<int> callFrames() const
    {
        std::vector<int> frames;
        for (const Recorder::Call& call : recorder->calls) frames.push_back(call.frame);
        return frames;
    }

    // Away from the origin, so a move by an offset and a move to a position cannot be mistaken for
    // each other: by (30, -15) ends at (130, 85).
    static constexpr Vec2 kStart{100, 100};
    int frame = 0;
    Recorder* recorder = nullptr;
    Node* node = nullptr;
};

using Start = std::function<void(Node* node, Recorder* recorder)>;
// Rows pass this to ask for a callback and nullptr to ask for none.
constexpr auto kRecord = &Recorder::record;

// The four arrangements of callback and reverse, with forever set and clear, on moves of
// (30, -15) over 0.25 s (15 frames). Every callback looks at where the node stands then.
TEST_F(AnimationTest, MovesPlayBackAndForthRepeatAndCallBackAsArranged)
{
    // This is (130, 85): the moveTo rows aim at the very point the moveBy rows reach, so both
    // kinds share their expected positions.
    const Vec2 away = kStart + Vec2(30, -15);
    struct Case {
        const char* name;
        Start start;
        std::vector<int> callFrames;
        Vec2 callPosition;  // where every callback finds the node
        Vec2 end;           // after 90 frames: three round trips
        bool running;       // after 90 frames
        // Only the row that expects a complaint has to fill this in; the others demand a silent
        // run.
        std::size_t logLines = 0;
    };
    const std::vector<Case> cases = {
        {"moveBy, callback, reverse, forever: a callback ends every round trip",
         [](Node* n, Recorder* r) {
             // The node before the two flags is what the callback receives; the flags are reverse,
             // then forever. Out and back take 15 + 15 frames, so 90 frames hold three rounds,
             // with calls at 30, 60 and 90.
             TD_Animation::moveBy(n, r, 0.25f, {30, -15}, kRecord, n, true, true);
         },
         {30, 60, 90},
         kStart,
         kStart,
         true},
        {"moveBy, callback, reverse: there and back, then one callback",
         [](Node* n, Recorder* r) {
             // The callback waits for the way back: it comes at frame 30 with the node at its
             // start, not at frame 15 at the far end.
             TD_Animation::moveBy(n, r, 0.25f, {30, -15}, kRecord, n, true, false);
         },
         {30},
         kStart,
         kStart,
         false},
        {"moveBy, callback, forever without reverse: one move, one callback",
         [](Node* n, Recorder* r) {
             // Without reverse the forever flag changes nothing: the move ends at frame 15 and no
             // action is left at frame 90.
             TD_Animation::moveBy(n, r, 0.25f, {30, -15}, kRecord, n, false, true);
         },
         {15},
         away,
         away,
         false},
        {"moveBy, reverse, forever: an endless back and forth",
         [](Node* n, Recorder* r) {
             // No callback means no position to compare, so that field stays empty. Frame 90 ends
             // the third round, so the node stands at its start although the action still runs.
             TD_Animation::moveBy(n, r, 0.25f, {30, -15}, nullptr, n, true, true);
         },
         {},
         {},
         kStart,
         true},
        {"moveBy, reverse: there and back once",
         [](Node* n, Recorder* r) {
             TD_Animation::moveBy(n, r, 0.25f, {30, -15}, nullptr, n, true, false);
         },
         {},
         {},
         kStart,
         false},
        {"moveBy, forever without reverse: one move",
         [](Node* n, Recorder* r) {
             TD_Animation::moveBy(n, r, 0.25f, {30, -15}, nullptr, nullptr, false, true);
         },
         {},
         {},
         away,
         false},
        {"moveTo, callback, forever without reverse: one move, one callback",
         [&](Node* n, Recorder* r) { TD_Animation::moveTo(n, r, 0.25f, away, kRecord, n, false, true); },
         {15},
         away,
         away,
         false},
        {"moveTo without a callback",
         [&](Node* n, Recorder* r) { TD_Animation::moveTo(n, r, 0.25f, away, nullptr, nullptr, false, false); },
         {},
         {},
         away,
         false},
        {"moveTo with reverse, which it cannot play: one move, one callback",
         [&](Node* n, Recorder* r) { TD_Animation::moveTo(n, r, 0.25f, away, kRecord, n, true, true); },
         {15},
         away,
         away,
         false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once, so each row first takes down the previous
        // state. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // Made after SetUp, so only lines logged by the helper and the run are counted.
        glacis::test::LogCapture log;
        c.start(node, recorder);
        play(90);
        EXPECT_EQ(callFrames(), c.callFrames);
        for (const Recorder::Call& call : recorder->calls) {
            // Builds a Look from the position alone, so this also checks that the move left scale,
            // rotation and opacity as they were.
            expectLook(call.look, {c.callPosition}, "at frame " + std::to_string(call.frame));
        }
        expectLook(lookOf(*node), {c.end}, "after 90 frames");
        EXPECT_EQ(node->numberOfRunningActions() > 0, c.running);
        EXPECT_EQ(log.lines.size(), c.logLines);
    }
}

TEST_F(AnimationTest, AnEndlessBackAndForthPassesTheFarEndEveryRound)
{
    // The table sees this arrangement only at frame 90, where a node that never moved would look
    // the same. Here it must be at (130, 85) at frames 15, 45 and 75 and back at (100, 100) at 30,
    // 60 and 90.
    TD_Animation::moveBy(node, recorder, 0.25f, {30, -15}, nullptr, nullptr, true, true);
    for (int round = 0; round < 3; ++round) {
        play(15);
        expectLook(lookOf(*node), {kStart + Vec2(30, -15)}, "at the far end of round " + std::to_string(round));
        play(15);
        expectLook(lookOf(*node), {kStart}, "back at the start after round " + std::to_string(round));
    }
}

// The other helpers. Each row: how many actions the node has right after the call, the frames
// of the callbacks and how the node looks at every one of them, and the node after the run.
TEST_F(AnimationTest, TheOtherHelpersRunTheirActionThenTheCallbackAsArranged)
{
    struct Case {
        const char* name;
        Start start;
        int frames;
        // Read before any frame is played.
        std::size_t actionsAtStart;
        std::vector<int> callFrames;
        Look atCall;
        Look end;
        bool running;
    };
    const Vec2 target{160, 40};
    // Callback frames add up the parts: scaling for 0.2 s and waiting 0.5 s gives 12 + 30 = 42.
    // Most runs go on past the last expected call, so a second one would be noticed. The scaleBy
    // row without a callback stops at frame 13, one after the scaling, where a delay that was
    // still played would show as a running action.
    const std::vector<Case> cases = {
        {"jumpTo lands on the target, then calls back",
         [&](Node* n, Recorder* r) { TD_Animation::jumpTo(n, r, 0.5f, target, 50, kRecord, n); },
         40,
         1,
         {30},
         {target},
         {target},
         false},
        {"scaleTo grows from 0 to the scale pair, then calls back",
         [](Node* n, Recorder* r) { TD_Animation::scaleTo(n, r, 0.25f, Size(1.2f, 0.6f), kRecord, n); },
         30,
         1,
         {15},
         {kStart, 1.2f, 0.6f},
         {kStart, 1.2f, 0.6f},
         false},
        {"scaleBy with delay 0 calls back as the scaling ends",
         [](Node* n, Recorder* r) { TD_Animation::scaleBy(n, r, 0.2f, Size(2, 3), kRecord, n, 0); },
         60,
         1,
         {12},
         {kStart, 2, 3},
         {kStart, 2, 3},
         false},
        {"scaleBy with delay 0.5 calls back 0.5 s after the scaling",
         [](Node* n, Recorder* r) { TD_Animation::scaleBy(n, r, 0.2f, Size(2, 3), kRecord, n, 0.5f); },
         60,
         1,
         {42},
         {kStart, 2, 3},
         {kStart, 2, 3},
         false},
        {"scaleBy without a callback ignores the delay",
         [](Node* n, Recorder* r) { TD_Animation::scaleBy(n, r, 0.2f, Size(2, 3), nullptr, nullptr, 0.5f); },
         13,
         1,
         {},
         {},
         {kStart, 2, 3},
         false},
        {"rotationTo turns to the angle, then calls back",
         [](Node* n, Recorder* r) { TD_Animation::rotationTo(n, r, 0.4f, 720, kRecord, n); },
         30,
         1,
         {24},
         {kStart, 1, 1, 720},
         {kStart, 1, 1, 720},
         false},
        {"delayTime waits, then calls back",
         [](Node* n, Recorder* r) { TD_Animation::delayTime(n, r, 1.0f, kRecord, n); },
         70,
         1,
         {60},
         {kStart},
         {kStart},
         false},
        {"delayTime without a callback runs nothing at all",
         [](Node* n, Recorder* r) { TD_Animation::delayTime(n, r, 1.0f, nullptr, n); },
         1,
         0,
         {},
         {},
         {kStart},
         false},
        {"a callback without a target is no callback",
         [](Node* n, Recorder*) { TD_Animation::delayTime(n, static_cast<Recorder*>(nullptr), 1.0f, kRecord, n); },
         1,
         0,
         {},
         {},
         {kStart},
         false},
        {"scaleTwo scales to, then by, then calls back",
         [](Node* n, Recorder* r) {
             // Six frames up to 1.2, then twelve frames multiplying by 0.8: 1.2 * 0.8 = 0.96,
             // reached at frame 18.
             TD_Animation::scaleTwo(n, r, 0.1f, 0.2f, Size(1.2f, 1.2f), Size(0.8f, 0.8f), kRecord, n, false);
         },
         30,
         1,
         {18},
         {kStart, 0.96f, 0.96f},
         {kStart, 0.96f, 0.96f},
         false},
        {"scaleTwo forever calls back at the end of every round",
         [](Node* n, Recorder* r) {
             // Each round first scales to the fixed 1.4 and then by 0.7, so every round ends at
             // 0.98. If the rounds built on each other, the third would end near 0.94.
             TD_Animation::scaleTwo(n, r, 0.1f, 0.2f, Size(1.4f, 1.4f), Size(0.7f, 0.7f), kRecord, n, true);
         },
         54,
         1,
         {18, 36, 54},
         {kStart, 0.98f, 0.98f},
         {kStart, 0.98f, 0.98f},
         true},
        {"scaleTwo forever without a callback pulses for ever",
         [](Node* n, Recorder* r) {
             TD_Animation::scaleTwo(n, r, 0.1f, 0.2f, Size(1.4f, 1.4f), Size(0.7f, 0.7f), nullptr, nullptr, true);
         },
         54,
         1,
         {},
         {},
         {kStart, 0.98f, 0.98f},
         true},
        {"fadeIn on a childless node fades the node, then calls back once",
         [](Node* n, Recorder* r) { TD_Animation::fadeIn(n, r, 0.3f, kRecord, n); },
         30,
         1,
         {18},
         {kStart, 1, 1, 0, 255},
         {kStart, 1, 1, 0, 255},
         false},
        {"fadeOut on a childless node fades the node out",
         [](Node* n, Recorder* r) { TD_Animation::fadeOut(n, r, 0.3f, nullptr, nullptr); },
         30,
         1,
         {},
         {},
         {kStart, 1, 1, 0, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.start(node, recorder);
        // Scaling, delay and callback count as one action on the node. Zero shows that delayTime
        // starts nothing when there is nobody to call.
        EXPECT_EQ(node->numberOfRunningActions(), c.actionsAtStart);
        play(c.frames);
        EXPECT_EQ(callFrames(), c.callFrames);
        for (const Recorder::Call& call : recorder->calls) {
            expectLook(call.look, c.atCall, "at frame " + std::to_string(call.frame));
        }
        expectLook(lookOf(*node), c.end, "at the end");
        EXPECT_EQ(node->numberOfRunningActions() > 0, c.running);
    }
}

TEST_F(AnimationTest, ScaleToCollapsesTheNodeAtOnceThenPopsItIn)
{
    // Starts at full scale, so the zeros below can only come from the helper.
    node->setScale(1);
    TD_Animation::scaleTo(node, recorder, 0.25f, Size(1.2f, 1.2f), nullptr, nullptr);
    // No frame has been played yet: the collapse happens inside the call, not on the first step.
    EXPECT_EQ(node->getScaleX(), 0);
    EXPECT_EQ(node->getScaleY(), 0);
    play(7);
    // Even growth to 1.2 would stand at 0.56 after 7 of 15 frames. The wide bounds only require
    // that the growth is under way and not finished.
    EXPECT_GT(node->getScaleX(), 0.3f);
    EXPECT_LT(node->getScaleX(), 0.9f);
}

TEST_F(AnimationTest, JumpToMakesOneHopOfTheGivenHeight)
{
    // Level with the start, so all height on the way comes from the hop.
    const Vec2 target{160, 100};
    TD_Animation::jumpTo(node, recorder, 0.5f, target, 50, nullptr, nullptr);
    // Half way along, one hop is at its top; a second hop would be back on the ground.
    play(15);
    // Half of the way from x 100 to 160 is 130, and the top is 100 + 50 = 150.
    expectLook(lookOf(*node), {Vec2(130, 150)}, "half way");
    play(15);
    expectLook(lookOf(*node), {target}, "landed");
}

TEST_F(AnimationTest, FadesOverChildrenFadeEachChildAndCallBackOncePerChild)
{
    struct Case {
        const char* name;
        bool in;
        int children;
        int childOpacity;  // every child's opacity at the end
    };
    for (Case c : std::vector<Case>{{"fade out over three children", false, 3, 0},
                                    {"fade in over two children", true, 2, 255}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        std::vector<Node*> children;
        for (int i = 0; i < c.children; ++i) {
            children.push_back(engine::Sprite::create());
            // Fading out starts from 200, so the end value of 0 does not depend on children that
            // were fully opaque.
            children.back()->setOpacity(c.in ? 255 : 200);
            layer->addChild(children.back());
        }
        if (c.in) {
            // The children have to be in place by now, as the helper takes those present at the
            // call.
            TD_Animation::fadeIn(layer, recorder, 0.3f, kRecord, layer);
        } else {
            TD_Animation::fadeOut(layer, recorder, 0.3f, kRecord, layer);
        }
        // A child added after the call is not faded.
        Node* late = engine::Sprite::create();
        late->setOpacity(100);
        layer->addChild(late);
        // The fades run on the children; the layer only passes them on.
        EXPECT_EQ(layer->numberOfRunningActions(), 0u);
        play(30);
        // Round brackets make c.children copies of 18, so three children expect {18, 18, 18}.
        // Braces would make the two-element list {3, 18}.
        EXPECT_EQ(callFrames(), std::vector<int>(c.children, 18));
        // The layer has children, so its own opacity is left alone, unlike the childless node in
        // the table above.
        EXPECT_EQ(layer->getOpacity(), 255);
        for (Node* child : children) EXPECT_EQ(child->getOpacity(), c.childOpacity);
        EXPECT_EQ(late->getOpacity(), 100);
    }
}

TEST_F(AnimationTest, ANullNodeRunsNothing)
{
    TD_Animation::moveBy(static_cast<Node*>(nullptr), recorder, 0.1f, {1, 1}, kRecord, nullptr, true, true);
    TD_Animation::scaleTo(static_cast<Node*>(nullptr), recorder, 0.1f, Size(1, 1), kRecord, nullptr);
    TD_Animation::fadeOut(static_cast<Node*>(nullptr), recorder, 0.1f, kRecord, nullptr);
    TD_Animation::delayTime(static_cast<Node*>(nullptr), recorder, 0.1f, kRecord, nullptr);
    // Long enough for the slowest of these: 0.1 s there and back is 12 frames.
    play(20);
    EXPECT_TRUE(recorder->calls.empty());
}

}  // namespace
