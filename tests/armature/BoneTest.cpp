/*
 * Tests single bones with no figure or animation around them: a pose is written into the tween
 * node, update() is called, and the global pose, the displayed node or the state of a turn is read
 * back. A child takes its parent's computed pose, so the parent has to be updated first. The
 * updates pass 0 as their time, and a turn still advances, because its step is counted per call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ArmatureTestSupport.h"
#include "armature/Bone.h"
#include "engine/nodes/Sprite.h"

namespace glacis::test {
namespace {

struct Pose {
    float x = 0, y = 0, skewX = 0, skewY = 0, rotation = 0;
};

// Gives the bone its rest pose from `lock` and its animated offset from `tween`. A rest pose has
// no rotation of its own, so lock.rotation is not used; a null parent makes a root.
engine::RefPtr<Bone> makeBone(Pose lock, Pose tween, Bone* parent = nullptr)
{
    engine::RefPtr<Bone> bone(Bone::create(false));
    bone->setLockPosition(lock.x, lock.y, lock.skewX, lock.skewY);
    TweenNode* node = bone->getTweenNode();
    node->setX(tween.x);
    node->setY(tween.y);
    node->setSkewX(tween.skewX);
    node->setSkewY(tween.skewY);
    node->setRotation(tween.rotation);
    bone->setParent(parent);
    return bone;
}

TEST(BoneTest, PoseComposesWithTheParentsPose)
{
    struct Case {
        const char* name;
        bool withParent;
        Pose parentLock, parentTween, lock, tween;
        float x, y, skewX, skewY, rotation;
    };
    // Rotation is added to skew x and taken from skew y: 5 + 1 + 30 = 36 and 2 + 1 - 30 = -27. A
    // parent's rotation of 45 is therefore in its skew already and is added once more for the
    // child, which makes a turn of 90 and moves the offset (10, 0) to (0, -10), hence (100, 90).
    // In the last case half a turn makes (3, 4) into (-3, -4), and from (-4, 6) that leads to (-7,
    // 2).
    const Case cases[] = {
        {"root adds rest pose and tween", false, {}, {}, {10, -20}, {5, 5}, 15, -15, 0, 0, 0},
        {"root rotation goes into both skews", false, {}, {}, {0, 0, 5, 2}, {0, 0, 1, 1, 30}, 0, 0, 36, -27, 30},
        {"parent skew x turns the child clockwise", true, {100, 100, 90, 0}, {}, {10, 0}, {}, 100, 90, 90, 0, 0},
        {"parent rotation counts twice", true, {100, 100}, {0, 0, 0, 0, 45}, {10, 0}, {}, 100, 90, 90, -90, 0},
        {"child keeps its distance", true, {-4, 6, 180, 0}, {}, {3, 4}, {}, -7, 2, 180, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<Bone> parent = makeBone(c.parentLock, c.parentTween);
        parent->update(0);
        engine::RefPtr<Bone> bone = makeBone(c.lock, c.tween, c.withParent ? parent.get() : nullptr);
        bone->update(0);
        EXPECT_NEAR(bone->getGlobalX(), c.x, 1e-4);
        EXPECT_NEAR(bone->getGlobalY(), c.y, 1e-4);
        EXPECT_NEAR(bone->getGlobalSkewX(), c.skewX, 1e-4);
        EXPECT_NEAR(bone->getGlobalSkewY(), c.skewY, 1e-4);
        EXPECT_NEAR(bone->getGlobalR(), c.rotation, 1e-4);
    }
}

TEST(BoneTest, SkewsBecomeScaleAndSkewOfThePicture)
{
    struct Case {
        float skewX, skewY, scaleX, scaleY, alpha;
        float shownScaleX, shownScaleY, shownSkewX, shownSkewY;
        int opacity;
    };
    // In the second case the shown scales are 2 * cos 60 = 1 and 0.5 * cos 30 = 0.433. The shown
    // skews are the angles whose tangents are 0.5 * sin 30 / 1 = 0.25 and 2 * sin 60 / 0.433 = 4,
    // so each divides by the other axis' scale. Opacity drops the fraction of 127.5.
    const Case cases[] = {
        {0, 0, 1, 1, 255, 1, 1, 0, 0, 255},
        {30, 60, 2, 0.5f, 127.5f, 1, 0.4330127f, 14.036243f, 75.963757f, 127},
        // A picture squashed to nothing gets no skew rather than NaN; alpha outside 0..255 is held
        // at the nearest end instead of wrapping.
        {0, 0, 0, 1, 300, 0, 1, 0, 0, 255},
        {0, 0, 1, 1, -5, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skewX << " " << c.skewY << " " << c.scaleX << " " << c.alpha);
        engine::RefPtr<Bone> bone = makeBone({7, 8, c.skewX, c.skewY}, {});
        bone->getTweenNode()->setScaleX(c.scaleX);
        bone->getTweenNode()->setScaleY(c.scaleY);
        bone->getTweenNode()->setAlpha(c.alpha);
        bone->setDisplay(engine::Sprite::create());
        bone->update(0);
        engine::Node* shown = bone->getDisplay();
        EXPECT_EQ(shown->getPosition(), engine::Vec2(7, 8));
        EXPECT_NEAR(shown->getScaleX(), c.shownScaleX, 1e-5);
        EXPECT_NEAR(shown->getScaleY(), c.shownScaleY, 1e-5);
        EXPECT_NEAR(shown->getSkewX(), c.shownSkewX, 1e-3);
        EXPECT_NEAR(shown->getSkewY(), c.shownSkewY, 1e-3);
        EXPECT_EQ(shown->getOpacity(), c.opacity);
    }
}

TEST(BoneTest, InactiveOrHiddenPoseHidesThePicture)
{
    engine::RefPtr<Bone> bone = makeBone({1, 2}, {});
    bone->setDisplay(engine::Sprite::create());
    struct Step {
        bool active, visible, shown;
    };
    // Both flags must be set for the picture to show. The third step checks that a hidden picture
    // comes back, so the order of the steps matters.
    const Step steps[] = {{true, true, true}, {false, true, false}, {true, true, true}, {true, false, false}};
    for (const Step& s : steps) {
        bone->getTweenNode()->setActive(s.active);
        bone->getTweenNode()->setVisible(s.visible);
        bone->update(0);
        EXPECT_EQ(bone->getDisplay()->isVisible(), s.shown) << s.active << s.visible;
    }
}

TEST(BoneTest, SmoothTurnTakesTheShortWayAtEightDegreesPerFrame)
{
    struct Case {
        int from;
        float to;
        bool smooth;
        std::vector<int> shown;  // the current rotation after each update; done after the last
    };
    std::vector<int> downFrom300, downFrom360;
    // Twelve steps of 8 go from 300 to 204, and the last update covers only the remaining 4 so as
    // not to overshoot 200.
    for (int k = 1; k <= 12; ++k) downFrom300.push_back(300 - 8 * k);
    downFrom300.push_back(200);
    for (int k = 1; k <= 11; ++k) downFrom360.push_back(360 - 8 * k);
    downFrom360.push_back(270);
    // Where the short way crosses zero, one end is shifted by a full turn: 10 to 350 starts from
    // 370, and 350 to 10 ends at 370, which is not brought back under 360. A target of -90 is
    // reached as 270, coming down from 360. The smooth turn from 100 to 10 is expected to finish
    // in one update.
    const Case cases[] = {
        {10, 350, true, {362, 354, 350}}, {300, 200, true, downFrom300}, {100, 10, true, {10}},
        {350, 10, true, {358, 366, 370}}, {0, -90, true, downFrom360},   {10, 350, false, {350}},
        {350, 10, false, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << (c.smooth ? " smooth" : " at once"));
        engine::RefPtr<Bone> bone = makeBone({}, {});
        // The turn is applied by frames that show a picture.
        bone->getTweenNode()->setImg("barrel.png");
        bone->setTargetRotation(static_cast<float>(c.from), false);
        bone->update(0);
        ASSERT_TRUE(bone->getRotationDone());
        // The turn to the starting angle has raised the flag; left up, it would make the first
        // update of the real turn look finished.
        bone->clearRotationDone();

        bone->setTargetRotation(c.to, c.smooth);
        std::vector<int> shown;
        std::vector<bool> done;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            bone->update(0);
            shown.push_back(bone->getCurrentRotation());
            done.push_back(bone->getRotationDone());
        }
        EXPECT_EQ(shown, c.shown);
        std::vector<bool> expectedDone(c.shown.size(), false);
        expectedDone.back() = true;
        EXPECT_EQ(done, expectedDone);
        // One more update must neither move the bone past its target nor lower the flag.
        bone->update(0);
        EXPECT_EQ(bone->getCurrentRotation(), c.shown.back());
        EXPECT_TRUE(bone->getRotationDone());
    }
}

TEST(BoneTest, ResetClearsTurningTintFlagAndParent)
{
    engine::RefPtr<Bone> parent = makeBone({}, {});
    engine::RefPtr<Bone> bone(Bone::create(true));
    bone->setParent(parent.get());
    bone->setLockPosition(1, 2, 3, 4);
    bone->setColor({10, 20, 30});
    bone->setFlipX(true);
    // Without a picture name the turn to 90 would not be applied, and the rotation checks after
    // reset() would pass with nothing to clear.
    bone->getTweenNode()->setImg("barrel");
    bone->setTargetRotation(90, false);
    bone->update(0);
    bone->reset();
    EXPECT_EQ(bone->getParent(), nullptr);
    EXPECT_FALSE(bone->getFlag());
    EXPECT_FALSE(bone->getFlipX());
    EXPECT_FALSE(bone->getRotationDone());
    EXPECT_EQ(bone->getCurrentRotation(), 0);
    EXPECT_EQ(bone->getColor(), engine::Color3B::white());
    EXPECT_FLOAT_EQ(bone->getGlobalX(), 0);
    // The rest pose (1, 2) must be gone too; if only the computed pose were cleared, this update
    // would bring it back.
    bone->update(0);
    EXPECT_FLOAT_EQ(bone->getGlobalX(), 0);
    EXPECT_FLOAT_EQ(bone->getGlobalY(), 0);
}

}  // namespace
}  // namespace glacis::test
