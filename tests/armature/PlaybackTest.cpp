/*
 * Steps figures frame by frame and compares their poses, loop states and reported events with
 * values worked out by hand. A test makes a hero figure, starts a movement and moves it on with
 * step, or puts it in a scene and runs the director; pose reads the live tween state and recorder
 * the events, each tagged with the frames stepped since play. A movement first blends from the
 * current pose along a sine ease-out, then runs through its list linearly. getLoop tells the
 * phase: -2, -3 or -4 when a looping, play-once or one-frame movement begins, then a looping one's
 * count of finished passes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ArmatureTestSupport.h"
#include "armature/ArmatureAnimation.h"
#include "armature/Tween.h"
#include "engine/core/Director.h"

namespace glacis::test {
namespace {

using PlaybackTest = ArmatureFixture;

// Share of a blend covered at time share t: 0 at 0, 0.707 at 0.5 and 1 at 1, so it starts fast and
// settles slowly. Keep t within 0 to 1, as the sine falls again beyond that.
float easeOut(float t)
{
    return std::sin(t * std::numbers::pi_v<float> / 2.0f);
}

// Returns the bone's own node, not a copy, so a test can also write to it, as the rotation test
// does. The bone must exist, since the lookup is not checked.
TweenNode& pose(Armature* figure, const char* bone)
{
    return *figure->getBone(bone)->getTweenNode();
}

TEST_F(PlaybackTest, EachUpdateAddsFramesByTheSpeedScale)
{
    struct Case {
        float animationScale;
        float timeScale;  // 0: the figure is advanced by hand, else it runs in the scene
        float framesPerUpdate;
    };
    // Last row: time scale 2 gives 2 frames per update, so two updates reach frame 4. The
    // animation and its body tween keep separate counts, which have to agree.
    const Case cases[] = {{1, 0, 1}, {2, 0, 2}, {0.5f, 0, 0.5f}, {1, 1, 1}, {1, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.animationScale << " time scale " << c.timeScale);
        engine::RefPtr<Armature> figure(makeHero());
        ArmatureAnimation* animation = figure->getAnimation();
        play(figure.get(), "once");
        animation->setAnimationScale(c.animationScale, "");
        if (c.timeScale == 0) {
            step(figure.get(), 2);
        } else {
            engine::Director::instance().getScheduler().setTimeScale(c.timeScale);
            scene->addChild(figure.get());
            advance(2);
            // The scheduler is shared, so the scale is put back before the next case.
            engine::Director::instance().getScheduler().setTimeScale(1);
            // The animation is read after this, which works because the test's own reference keeps
            // the figure alive outside the scene.
            scene->removeChild(figure.get());
        }
        EXPECT_FLOAT_EQ(animation->getCurrentFrame(), 2 * c.framesPerUpdate);
        EXPECT_FLOAT_EQ(animation->getTween("body")->getCurrentFrame(), 2 * c.framesPerUpdate);
    }
}

// A subclass that uses the node's per-frame update for its own logic, as the game's kinds may.
class Walker : public Armature {
public:
    // Passes the call on to the base, which must not advance a figure running in a scene a second
    // time.
    void update(float dt) override
    {
        ++updates;
        Armature::update(dt);
    }
    int updates = 0;
};

// An owner that (wrongly) advances its figure from its own per-frame update as well.
class Owner : public engine::Node {
public:
    // Borrows the figure: the test keeps its own reference until the owner is gone.
    explicit Owner(Armature* figure) : m_figure(figure) {}
    void update(float dt) override
    {
        // Tries three ways in from outside: the figure, its animation and a single tween. None may
        // add frames while the figure runs in a scene, though update does advance a figure that is
        // in none.
        m_figure->update(dt);
        m_figure->getAnimation()->update(dt);
        m_figure->getAnimation()->updateTween("body", dt);
    }

private:
    Armature* m_figure;
};

TEST_F(PlaybackTest, FigureOnARunningSceneAdvancesOnceAFrameThroughItsOwnStep)
{
    constexpr int kFrames = 4;
    struct StepCase {
        const char* name;
        bool subclass;
        bool owner;
        bool paused;
        float expectedFrames;
    };
    // An owner whose calls counted would push the total beyond 4. In the paused row the same calls
    // must not move the figure on in place of its own step, so 0 is expected.
    const StepCase cases[] = {
        {"alone", false, false, false, kFrames},
        {"with an owner advancing it too", false, true, false, kFrames},
        {"a subclass with its own per-frame update", true, false, false, kFrames},
        {"paused, with an owner advancing it", false, true, true, 0},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<Armature> figure;
        Walker* walker = nullptr;
        if (c.subclass) {
            walker = new Walker;
            ASSERT_TRUE(walker->init("hero", "hero", batch, 0, false, ".png"));
            // The creation reference passes to the autorelease pool; figure takes its own below.
            walker->autorelease();
            walker->scheduleUpdate();
            figure = engine::RefPtr<Armature>(walker);
        } else {
            figure = engine::RefPtr<Armature>(makeHero());
        }
        play(figure.get(), "once");
        scene->addChild(figure.get());
        engine::RefPtr<Owner> owner(engine::createAutoreleased<Owner>(figure.get()));
        if (c.owner) {
            scene->addChild(owner.get());
            owner->scheduleUpdate();
        }
        // Paused before the first frame runs, so not even one step gets through.
        if (c.paused) figure->pauseSchedulerAndActions();
        advance(kFrames);
        ArmatureAnimation* animation = figure->getAnimation();
        EXPECT_FLOAT_EQ(animation->getCurrentFrame(), c.expectedFrames);
        EXPECT_FLOAT_EQ(animation->getTween("body")->getCurrentFrame(), c.expectedFrames);
        if (walker) {
            // Proves that the scheduled update did arrive each frame, so the frame count above did
            // not stay right merely because it was skipped.
            EXPECT_EQ(walker->updates, kFrames);
        }
        // Both leave the scene so that neither is still updated during the next case.
        owner->removeFromParent();
        figure->removeFromParent();
    }
}

TEST_F(PlaybackTest, LoopingMovementBlendsThenReportsEveryPass)
{
    engine::RefPtr<Armature> figure(makeHero());
    ArmatureAnimation* animation = figure->getAnimation();
    // Leave the body turned and moved, so that the blend has somewhere to come from.
    play(figure.get(), "single");
    step(figure.get(), 4);
    // Drops the "complete" that the one-frame movement has just reported.
    recorder.events.clear();

    play(figure.get(), "loop");
    EXPECT_EQ(animation->getLoop(), -2);
    EXPECT_EQ(animation->getListDuration(), 20);
    for (int k = 1; k <= 4; ++k) {
        step(figure.get(), 1);
        SCOPED_TRACE(k);
        // At k = 1 the blend has covered easeOut(0.2) = 0.309 of the way from x 40 to 0, so x is
        // about 27.6.
        EXPECT_NEAR(pose(figure.get(), "body").getX(), 40 - 40 * easeOut(k / 5.0f), 1e-4);
        EXPECT_NEAR(pose(figure.get(), "body").getRotation(), 90 - 90 * easeOut(k / 5.0f), 1e-4);
    }
    // "start" is reported when the blend ends, not when the movement is played.
    EXPECT_TRUE(recorder.events.empty());

    // The list's first pass counts the blend's frames: the body is 5 frames into its list.
    step(figure.get(), 1);
    EXPECT_EQ(animation->getLoop(), 0);
    // The body goes from x 0 to 10 and back in two stretches of 10 frames, so position 5 gives x
    // 5.
    EXPECT_NEAR(pose(figure.get(), "body").getX(), 5, 1e-4);
    step(figure.get(), 10);
    EXPECT_NEAR(pose(figure.get(), "body").getX(), 5, 1e-4);  // 15: half way back from 10

    std::vector<int> phases;
    for (int pass = 0; pass < 3; ++pass) {
        // Five frames finish the first pass, from 15 to 20; each later pass takes the full 20.
        step(figure.get(), pass == 0 ? 5 : 20);
        phases.push_back(animation->getLoop());
        EXPECT_NEAR(pose(figure.get(), "body").getX(), 0, 1e-4);
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3}));
    const std::vector<AnimationEvent> expected = {
        {"start", "loop", "", 5},
        {"loopComplete", "loop", "", 20},
        {"loopComplete", "loop", "", 40},
        {"loopComplete", "loop", "", 60},
    };
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(PlaybackTest, MovementPlayedOncePassesEveryKeyFrameThenCompletes)
{
    engine::RefPtr<Armature> figure(makeHero());
    ArmatureAnimation* animation = figure->getAnimation();
    play(figure.get(), "once");
    Tween* body = animation->getTween("body");
    EXPECT_EQ(body->getLoop(), -3);
    // One short of the list's 20 frames, so that the last position lies in the last key frame.
    EXPECT_EQ(body->getNoScaleListFrames(), 19);

    struct Sample {
        int frame;
        float x;
    };
    // Positions 19 * frame / 20 in key frames of 5 frames at x 0, 10, 20, 30.
    const Sample samples[] = {{5, 9.5f}, {6, 11.4f}, {10, 19.0f}, {16, 30.0f}, {19, 30.0f}, {20, 30.0f}};
    for (const Sample& s : samples) {
        // Sample frames count from play, so only the distance from the present frame is stepped.
        step(figure.get(), s.frame - frame);
        // Frame 6: position 19 * 6 / 20 = 5.7 lies 0.7 frames into the second key frame, so x is
        // 10 + 0.7 / 5 * 10 = 11.4. From position 15 on there is no next key frame to move
        // towards, and x rests at 30.
        EXPECT_NEAR(pose(figure.get(), "body").getX(), s.x, 1e-3) << "frame " << s.frame;
    }
    EXPECT_TRUE(animation->getIsComplete());
    EXPECT_TRUE(body->getIsComplete());

    // Further updates must neither move the pose nor report "complete" again.
    step(figure.get(), 30);
    EXPECT_NEAR(pose(figure.get(), "body").getX(), 30, 1e-3);
    const std::vector<AnimationEvent> expected = {{"start", "once", "", 5}, {"complete", "once", "", 20}};
    EXPECT_EQ(recorder.events, expected);
}

// With a single pose to reach, the movement is all blend: four frames, then "complete", and no
// "start". Half way, x is 40 * 0.707 = 28.3.
TEST_F(PlaybackTest, OneFrameMovementBlendsThenCompletes)
{
    engine::RefPtr<Armature> figure(makeHero());
    play(figure.get(), "single");
    EXPECT_EQ(figure->getAnimation()->getLoop(), -4);
    step(figure.get(), 2);
    EXPECT_NEAR(pose(figure.get(), "body").getX(), 40 * easeOut(0.5f), 1e-4);
    step(figure.get(), 2);
    EXPECT_FLOAT_EQ(pose(figure.get(), "body").getX(), 40);
    EXPECT_FLOAT_EQ(pose(figure.get(), "body").getY(), 8);
    EXPECT_FLOAT_EQ(pose(figure.get(), "body").getRotation(), 90);
    step(figure.get(), 10);
    EXPECT_EQ(recorder.events, (std::vector<AnimationEvent>{{"complete", "single", "", 4}}));
}

TEST_F(PlaybackTest, DelayedListStartsItsLoopThreeQuartersThrough)
{
    engine::RefPtr<Armature> figure(makeHero());
    play(figure.get(), "loop");
    // The arm (delay 0.25, key frames of 5 frames at x 0, 10, 20, 30) blends towards position 15
    // of its 20 and carries on from there.
    const float expected[] = {
        30 * easeOut(0.2f), 30 * easeOut(0.4f), 30 * easeOut(0.6f), 30 * easeOut(0.8f), 30, 24, 18, 12, 6, 0, 2, 4};
    // From x 30 the arm heads back to 0 in steps of 6, arrives at frame 10 as its position wraps
    // from 20 to 0, and then climbs by 10 / 5 = 2 a frame.
    for (float x : expected) {
        step(figure.get(), 1);
        EXPECT_NEAR(pose(figure.get(), "arm").getX(), x, 1e-3) << "frame " << frame;
    }
    // The wrap at frame 10 counts as the arm's first finished pass, though the movement itself is
    // only at frame 12 of 20.
    EXPECT_EQ(figure->getAnimation()->getTween("arm")->getLoop(), 1);
}

TEST_F(PlaybackTest, HiddenKeyFrameHidesTheBoneAroundIt)
{
    engine::RefPtr<Armature> figure(makeHero());
    play(figure.get(), "hidden");
    struct Sample {
        int frame;
        bool visible;
        float x;
    };
    // Key frames A (x 0), B (x 10, hidden), C (x 20), 5 frames each, looping: heading into B the
    // pose stands still, leaving it the bone moves unseen.
    const Sample samples[] = {{1, false, 0}, {3, false, 0}, {7, false, 14}, {12, true, 12}, {15, false, 0}};
    // Frame 7 is 2 frames past B, so x is 10 + 2 / 5 * 10 = 14. Frame 12 is 2 past C on the way
    // back to A, so x is 20 - 2 / 5 * 20 = 12. Frame 15 wraps to A, which again heads into B.
    for (const Sample& s : samples) {
        step(figure.get(), s.frame - frame);
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(pose(figure.get(), "body").getVisible(), s.visible);
        // The sprite has to follow the tween's flag, as the flag alone would not hide the picture.
        EXPECT_EQ(figure->getSprite("body")->isVisible(), s.visible);
        EXPECT_NEAR(pose(figure.get(), "body").getX(), s.x, 1e-3);
    }
}

// Visibility is settled anew for each movement: the arm, hidden by "single", comes back with
// "loop", while neither of them drives the cape.
TEST_F(PlaybackTest, BonesTheMovementDoesNotDriveAreHidden)
{
    engine::RefPtr<Armature> figure(makeHero());
    play(figure.get(), "single");
    step(figure.get(), 1);
    EXPECT_TRUE(figure->getSprite("body")->isVisible());
    EXPECT_FALSE(figure->getSprite("arm")->isVisible());
    EXPECT_FALSE(figure->getSprite("cape")->isVisible());
    play(figure.get(), "loop");
    step(figure.get(), 1);
    EXPECT_TRUE(figure->getSprite("arm")->isVisible());
    EXPECT_FALSE(figure->getSprite("cape")->isVisible());
}

TEST_F(PlaybackTest, UnknownMovementIsReportedAndChangesNothing)
{
    engine::RefPtr<Armature> figure(makeHero());
    ArmatureAnimation* animation = figure->getAnimation();
    play(figure.get(), "loop");
    step(figure.get(), 7);
    const float bodyX = pose(figure.get(), "body").getX();

    ArmatureLog log;
    // Called on the animation directly, because play would restart the frame count that the events
    // are compared with.
    animation->playTo("nothing", -1, -1, true, 0);
    EXPECT_EQ(log.asserts("playTo"), 1);
    EXPECT_EQ(animation->getMovementName(), "loop");
    EXPECT_EQ(animation->getLoop(), 0);
    EXPECT_FLOAT_EQ(animation->getCurrentFrame(), 7);
    EXPECT_FLOAT_EQ(pose(figure.get(), "body").getX(), bodyX);
    // 7 + 13 = 20: the pass ends on time, so the refused call did not restart the running loop.
    step(figure.get(), 13);
    EXPECT_EQ(recorder.events.back(), (AnimationEvent{"loopComplete", "loop", "", 20}));

    // A figure whose animation data is missing reports the same and stays still.
    engine::RefPtr<Armature> still(Armature::create("hero", "no such animation", batch, 0, false, ".png"));
    // create reports the missing data yet still returns a figure.
    EXPECT_EQ(log.asserts("init"), 1);
    still->getAnimation()->playTo("loop", -1, -1, true, 0);
    EXPECT_EQ(log.asserts("playTo"), 2);
    still->update(kFrame);
    EXPECT_TRUE(still->getAnimation()->getIsComplete());
}

TEST_F(PlaybackTest, ReplayingReducesRotationsToOneTurn)
{
    struct Case {
        float rotation, reduced;
    };
    // Full turns are taken off and the fraction is cut towards zero, with the sign kept: 725 - 720
    // = 5, 359.7 gives 359 and -30.5 gives -30. A rotation that is not a number becomes 0, as it
    // would otherwise spread through the whole blend.
    const Case cases[] = {{725, 5}, {-725, -5}, {359.7f, 359}, {-30.5f, -30}, {NAN, 0}};
    engine::RefPtr<Armature> figure(makeHero());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        pose(figure.get(), "body").setRotation(c.rotation);
        play(figure.get(), "single");
        // Read before a step is made: playing the movement does the reduction.
        EXPECT_FLOAT_EQ(pose(figure.get(), "body").getRotation(), c.reduced);
        // One frame of four: from 5 towards 90 that gives 5 + 85 * 0.383 = 37.5.
        step(figure.get(), 1);
        // The blend starts from the reduced angle.
        EXPECT_NEAR(pose(figure.get(), "body").getRotation(), c.reduced + (90 - c.reduced) * easeOut(0.25f), 1e-3);
    }
}

TEST_F(PlaybackTest, PauseResumeAndStop)
{
    engine::RefPtr<Armature> figure(makeHero());
    ArmatureAnimation* animation = figure->getAnimation();
    play(figure.get(), "loop");
    step(figure.get(), 3);
    animation->pause();
    step(figure.get(), 10);
    EXPECT_FLOAT_EQ(animation->getCurrentFrame(), 3);
    EXPECT_FLOAT_EQ(animation->getTween("body")->getCurrentFrame(), 3);
    animation->resume();
    step(figure.get(), 2);
    // The recorder's frame count went on during the pause: 3 + 10 + 2 = 15, although the animation
    // itself is at frame 5, where its blend ends.
    EXPECT_EQ(recorder.events, (std::vector<AnimationEvent>{{"start", "loop", "", 15}}));
    animation->stop();
    // Long enough for two passes to end, at frames 20 and 40, had the movement gone on.
    step(figure.get(), 40);
    EXPECT_EQ(recorder.events.size(), 1u);
    EXPECT_TRUE(animation->getTween("arm")->getIsComplete());
}

// Handlers run inside the figure's update and may start movements or tear the figure down.
class Replayer : public AnimationEventListener {
public:
    void animationHandler(const char* type, const char* movement, const char*) override
    {
        seen.push_back(std::string(type) + " " + movement);
        // The type arrives as a plain character pointer, so it is wrapped in a string to compare
        // the text and not the addresses.
        if (std::string(type) == "complete") figure->getAnimation()->playTo("loop", -1, -1, true, 0);
        if (std::string(type) == "loopComplete") figure->remove();
    }
    // Borrowed, and to be set before the first event, as the handler uses it unchecked.
    Armature* figure = nullptr;
    std::vector<std::string> seen;
};

TEST_F(PlaybackTest, HandlersMayReplayOrRemoveTheFigure)
{
    engine::RefPtr<Armature> figure(makeHero());
    Replayer replayer;
    replayer.figure = figure.get();
    figure->getAnimation()->setAniEventListener(&replayer);
    figure->getAnimation()->playTo("single", -1, -1, true, 0);
    // "single" takes 4 frames and "loop" 20 before the figure is removed, so the later updates
    // reach a figure already torn down and must do nothing.
    for (int i = 0; i < 40; ++i) figure->update(kFrame);
    EXPECT_EQ(replayer.seen, (std::vector<std::string>{"complete single", "start loop", "loopComplete loop"}));
    EXPECT_EQ(figure->getAnimation(), nullptr);
    EXPECT_TRUE(figure->getBones().empty());
}

TEST_F(PlaybackTest, EveryTweenIsKeptUntilThePoolIsEmptied)
{
    // The pool is shared by all figures and may hold tweens from earlier tests, so counting starts
    // from empty.
    Tween::removePoolObject();
    engine::RefPtr<Armature> figure(makeHero());
    // One tween for each of the hero's four bones.
    EXPECT_EQ(Tween::poolSize(), 4u);
    figure->removeBone("cape");
    // Removing one bone empties the whole pool, not just that bone's place in it.
    EXPECT_EQ(Tween::poolSize(), 0u);
    engine::RefPtr<Armature> other(makeHero());
    EXPECT_EQ(Tween::poolSize(), 4u);
    Tween::removePoolObject();
    EXPECT_EQ(Tween::poolSize(), 0u);
    // The figures' own tweens live on.
    play(other.get(), "loop");
    step(other.get(), 5);
    // The one event is the "start" that comes when the blend ends at frame 5.
    EXPECT_EQ(recorder.events.size(), 1u);
}

}  // namespace
}  // namespace glacis::test
