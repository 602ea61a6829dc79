#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ArmatureTestSupport.h"
#include "armature/ConnectionData.h"
#include "armature/Tween.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "support/TempFolder.h"

namespace glacis::test {
namespace {

using ArmatureTest = ArmatureFixture;

engine::SpriteFrame* frameNamed(const char* name)
{
    return engine::SpriteFrameCache::instance().spriteFrameByName(name);
}

// Advances both figures by dt and expects the named bones' pictures of `changed` drawn as those
// of `twin`.
void expectStepsAlike(Armature& changed, Armature& twin, float dt, std::initializer_list<const char*> bones)
{
    changed.update(dt);
    twin.update(dt);
    for (const char* name : bones) {
        SCOPED_TRACE(name);
        const engine::Node* shown = changed.getSprite(name);
        const engine::Node* expected = twin.getSprite(name);
        EXPECT_EQ(shown->getPosition(), expected->getPosition());
        EXPECT_EQ(shown->getRotation(), expected->getRotation());
        EXPECT_EQ(shown->getScaleX(), expected->getScaleX());
        EXPECT_EQ(shown->getSkewX(), expected->getSkewX());
        EXPECT_EQ(shown->getOpacity(), expected->getOpacity());
        EXPECT_EQ(shown->isVisible(), expected->isVisible());
    }
}

TEST_F(ArmatureTest, FigureIsBuiltFromTheRegistryInOneBatch)
{
    engine::RefPtr<Armature> figure(Armature::create("hero", "hero", batch, 3, false, ".png"));
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->getName(), "hero");
    EXPECT_EQ(figure->getDisPlayBatchNode(), batch);
    engine::Node* container = figure->getDisplay();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getParent(), batch);
    EXPECT_EQ(container->getZOrder(), 3);
    EXPECT_EQ(figure->getAnimation()->getData(), ConnectionData::sharedConnectionData()->getAnimationData("hero"));

    struct Expected {
        const char* bone;
        const char* parent;  // "" for a root
        const char* frame;
        float anchorX, anchorY;
        bool inContainer;
        int z;
    };
    // Anchors are (pX / width, (height - pY) / height) of the picture's atlas entry; z -1 adds the
    // picture without an order, z -2 not at all.
    const Expected expected[] = {
        {"body", "", "body.png", 0.25f, 0.25f, true, 1},
        {"arm", "body", "arm.png", 0, 0.5f, true, 2},
        {"cape", "body", "cape.png", 0.5f, 1, true, 0},
        {"marker", "", "marker.png", 0, 1, false, 0},
    };
    // Fatal on a mismatch, because the loop below indexes the bones by table row and would read
    // past the end of a shorter list. It also means the table must stay in the order the bones are
    // built.
    ASSERT_EQ(figure->getBones().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.bone);
        Bone* bone = figure->getBones()[i];
        EXPECT_EQ(bone, figure->getBone(e.bone));
        EXPECT_EQ(bone->getName(), e.bone);
        Bone* parent = bone->getParent();
        // A root has no parent object, so it is matched with the table's empty string.
        EXPECT_EQ(parent ? parent->getName() : std::string(), e.parent);
        auto* picture = dynamic_cast<engine::Sprite*>(figure->getSprite(e.bone));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isFrameDisplayed(frameNamed(e.frame)));
        EXPECT_FLOAT_EQ(picture->getAnchorPoint().x, e.anchorX);
        EXPECT_FLOAT_EQ(picture->getAnchorPoint().y, e.anchorY);
        EXPECT_EQ(picture->getParent() == container, e.inContainer);
        EXPECT_EQ(picture->getZOrder(), e.z);
        // The tween has to hold the bone's own node: what the animation writes there is what the
        // bone turns into a pose.
        EXPECT_EQ(figure->getAnimation()->getTween(e.bone)->getNode(), bone->getTweenNode());
    }
    // Body, arm and cape; the marker has order -2 and stays outside.
    EXPECT_EQ(container->getChildrenCount(), 3u);
    EXPECT_EQ(figure->getBone("nobody"), nullptr);
    EXPECT_EQ(figure->getSprite("nobody"), nullptr);
}

TEST_F(ArmatureTest, ChildrenComposeWithTheirParentsPoseOfTheSameFrame)
{
    engine::RefPtr<Armature> figure(makeHero());
    play(figure.get(), "loop");
    // The arm's expected x is 15 + 10 + 30 = 55, where 15 is the body's x after this same step. An
    // arm posed from an earlier body pose would miss it.
    step(figure.get(), 5);
    // Body: rest (10, -20) plus 5 frames into its list (x 5). Arm: rest (10, 0) plus x 30 (its
    // delayed list), carried by the body.
    EXPECT_EQ(figure->getSprite("body")->getPosition(), engine::Vec2(15, -20));
    EXPECT_NEAR(figure->getSprite("arm")->getPositionX(), 55, 1e-4);
    EXPECT_NEAR(figure->getSprite("arm")->getPositionY(), -20, 1e-4);
}

TEST_F(ArmatureTest, KeyFrameWithAnotherPictureSwapsTheSprite)
{
    engine::RefPtr<Armature> figure(makeHero());
    engine::Node* container = figure->getDisplay();
    // Held by a reference so that the old sprite can still be compared and asked for its parent
    // after the swap, whoever else lets go of it.
    engine::RefPtr<engine::Node> first(figure->getSprite("arm"));
    EXPECT_EQ(figure->getBone("arm")->getCurrentImage(), "arm.png");
    // Key frames naming the picture the bone was built with keep its sprite.
    play(figure.get(), "once");
    // Ten updates reach position 19 * 10 / 20 = 9.5, still short of the key frame that changes the
    // picture.
    step(figure.get(), 10);
    EXPECT_EQ(figure->getSprite("arm"), first.get());

    // Position 19 * 11 / 20 lies in the arm's second key frame, which shows "arm2".
    step(figure.get(), 1);
    auto* second = dynamic_cast<engine::Sprite*>(figure->getSprite("arm"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_TRUE(second->isFrameDisplayed(frameNamed("arm2.png")));
    EXPECT_EQ(second->getAnchorPoint(), first->getAnchorPoint());
    EXPECT_EQ(second->getParent(), container);
    EXPECT_EQ(second->getZOrder(), first->getZOrder());
    // The old sprite has left the container and the count is unchanged, so the swap replaces a
    // child instead of adding one.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(container->getChildrenCount(), 3u);

    // Later frames of the same picture, and names carrying the extension more than once, keep it.
    step(figure.get(), 5);
    EXPECT_EQ(figure->getSprite("arm"), second);
    figure->getBone("arm")->getTweenNode()->setImg("arm2.png.png.png");
    // Only the bone is updated: a figure update would run the animation as well, which may write
    // its own picture name over the one set here.
    figure->getBone("arm")->update(kFrame);
    EXPECT_EQ(figure->getSprite("arm"), second);

    // Back and forth, as a walk cycle goes: each picture comes back with the sprite it had, in the
    // container in place of the other one.
    for (const char* picture : {"arm.png", "arm2.png", "arm.png", "arm2.png"}) {
        SCOPED_TRACE(picture);
        figure->getBone("arm")->getTweenNode()->setImg(picture);
        figure->getBone("arm")->update(kFrame);
        auto* shown = dynamic_cast<engine::Sprite*>(figure->getSprite("arm"));
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isFrameDisplayed(frameNamed(picture)));
        EXPECT_EQ(shown->getParent(), container);
        EXPECT_EQ(container->getChildrenCount(), 3u);
    }
    // The list ends on "arm2", so the sprite from the first swap has to be back after being out of
    // the container twice, not a new one that looks the same.
    EXPECT_EQ(figure->getSprite("arm"), second);
}

TEST_F(ArmatureTest, PictureNamesAreTrimmedToOneExtension)
{
    struct Case {
        const char* img;
        const char* frame;
    };
    // The last three names hold no complete extension and must come through unchanged; "x.pn"
    // stops one letter short of it. One bone takes all the names in turn, so each case starts from
    // the picture name before it.
    const Case cases[] = {
        {"body.png", "body.png"}, {"body.png.png.png", "body.png"}, {"arm", "arm"}, {"x.p", "x.p"}, {"x.pn", "x.pn"},
    };
    engine::RefPtr<Armature> figure(makeHero());
    Bone* body = figure->getBone("body");
    for (const Case& c : cases) {
        body->getTweenNode()->setImg(c.img);
        body->update(kFrame);
        EXPECT_EQ(body->getCurrentImage(), c.frame) << c.img;
    }
}

TEST_F(ArmatureTest, AddBoneAddsOrReskins)
{
    engine::RefPtr<Armature> figure(makeHero());
    engine::Node* container = figure->getDisplay();
    engine::RefPtr<engine::Node> oldCape(figure->getSprite("cape"));

    struct Case {
        const char* bone;
        int z;
        bool inContainer;
        int shownZ;
    };
    // An order of -1 still puts the picture into the container, where it reads back as 0, while -2
    // keeps it out, so shownZ is not checked for that row. The cape was built with order 0, which
    // is why its 7 has no effect.
    const Case cases[] = {
        {"extra", 5, true, 5},
        {"unordered", -1, true, 0},
        {"unseen", -2, false, 0},
        {"cape", 7, true, 0},  // re-skinned: the new picture takes the old one's order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bone);
        // Every case uses the same picture name, so the checks go by the identity of the sprite
        // and not by what it shows.
        engine::Sprite* picture = figure->getTextureDisplay("marker.png");
        ASSERT_NE(picture, nullptr);
        Bone* bone = figure->addBone(c.bone, "body", picture, c.z);
        EXPECT_EQ(bone, figure->getBone(c.bone));
        EXPECT_EQ(figure->getSprite(c.bone), picture);
        EXPECT_EQ(picture->getParent() == container, c.inContainer);
        if (c.inContainer) {
            EXPECT_EQ(picture->getZOrder(), c.shownZ);
        }
    }
    EXPECT_EQ(oldCape->getParent(), nullptr);
    // The four bones of the figure plus three new ones; giving the cape another picture adds none.
    EXPECT_EQ(figure->getBones().size(), 7u);
    EXPECT_EQ(figure->getBone("extra")->getParentName(), "body");
    ASSERT_NE(figure->getAnimation()->getTween("extra"), nullptr);
    EXPECT_EQ(figure->getTextureDisplay("no such frame"), nullptr);

    // Removal detaches the bone but does not erase it. The bone, its sprite and its tween can
    // still be looked up by name, while the sprite has no parent node, the tween no longer holds a
    // node and the bone has no parent bone.
    figure->removeBone("arm");
    EXPECT_EQ(figure->getSprite("arm")->getParent(), nullptr);
    EXPECT_EQ(figure->getAnimation()->getTween("arm")->getNode(), nullptr);
    EXPECT_EQ(figure->getBone("arm")->getParent(), nullptr);
}

TEST_F(ArmatureTest, AFigureChangedWhilePlayingGoesOnFromWhereItWas)
{
    // Adding a bone moves every bone's frame records to a new place; the figure must carry on as
    // its twin that was left alone, children still composing with their parents.
    engine::RefPtr<Armature> changed(makeHero());
    engine::RefPtr<Armature> twin(makeHero());
    for (Armature* figure : {changed.get(), twin.get()}) figure->getAnimation()->playTo("loop", -1, -1, true, 0);
    for (int i = 0; i < 7; ++i) {
        changed->update(kFrame);
        twin->update(kFrame);
    }
    changed->setBoneRotation("body", 40, true);
    twin->setBoneRotation("body", 40, true);
    ASSERT_NE(changed->addBone("extra", "body", changed->getTextureDisplay("marker.png"), 5), nullptr);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        expectStepsAlike(*changed, *twin, kFrame, {"body", "arm"});
        for (const char* name : {"body", "arm"}) {
            EXPECT_EQ(changed->getAnimation()->getTween(name)->getCurrentFrame(),
                      twin->getAnimation()->getTween(name)->getCurrentFrame());
        }
    }
    // 19 frames into the loop, the arm is well away from where it started.
    EXPECT_NE(changed->getSprite("arm")->getPosition(), engine::Vec2(20, 20));
    EXPECT_EQ(changed->getBoneRotationEnd("body"), twin->getBoneRotationEnd("body"));
}

TEST_F(ArmatureTest, BoneGivenNewNodesWhilePlayingStepsTheNewOnesAndLetsTheOldOnesGo)
{
    // The figure with new nodes must draw as its twin that kept its own, whether the nodes change
    // hands in the blend, in the loop or while the movement hides the bone ("hidden" drives only
    // the body).
    struct Case {
        const char* phase;
        const char* movement;
        int framesBefore;
        bool armMoves;
    };
    for (const Case& c :
         {Case{"blend", "loop", 2, true}, Case{"loop", "loop", 9, true}, Case{"hidden arm", "hidden", 9, false}}) {
        SCOPED_TRACE(c.phase);
        engine::RefPtr<Armature> changed(makeHero());
        engine::RefPtr<Armature> twin(makeHero());
        for (const char* movement : {"once", c.movement}) {
            for (Armature* figure : {changed.get(), twin.get()}) {
                figure->getAnimation()->playTo(movement, -1, -1, true, 0);
            }
            for (int i = 0; i < c.framesBefore; ++i) {
                changed->update(kFrame);
                twin->update(kFrame);
            }
        }

        Bone* arm = changed->getBone("arm");
        engine::RefPtr<BaseNode> oldExtra(arm->getNode());
        engine::RefPtr<TweenNode> oldPose(arm->getTweenNode());
        auto* extra = BaseNode::create();
        extra->setY(6);
        twin->getBone("arm")->getNode()->setY(6);
        auto* pose = TweenNode::create();
        arm->setNode(extra);
        arm->setTweenNode(pose);
        arm->setNode(nullptr);
        arm->setTweenNode(nullptr);
        EXPECT_EQ(arm->getNode(), extra);
        EXPECT_EQ(arm->getTweenNode(), pose);
        // Nobody else holds the body's old nodes, so they go; and its new extra transform is of a
        // kind whose values cannot move into the figure's records.
        Bone* body = changed->getBone("body");
        auto* bodyExtra = TweenNode::create();
        bodyExtra->setX(3);
        twin->getBone("body")->getNode()->setX(3);
        body->setNode(bodyExtra);
        body->setTweenNode(TweenNode::create());

        const float oldX = oldPose->getX();
        const float oldScale = oldPose->getScaleX();
        const float poseX = pose->getX();
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            expectStepsAlike(*changed, *twin, kFrame, {"body", "arm"});
        }
        EXPECT_EQ(changed->getAnimation()->getTween("arm")->getNode(), pose);
        EXPECT_EQ(pose->getX(), twin->getBone("arm")->getTweenNode()->getX());
        EXPECT_EQ(pose->getX() != poseX, c.armMoves);
        EXPECT_EQ(changed->getSprite("arm")->isVisible(), c.armMoves);
        // Bone, figure and tween have let go of the old ones; once the frame's autoreleased
        // objects are, this test alone holds them.
        advance(1);
        EXPECT_EQ(oldPose->referenceCount(), 1u);
        EXPECT_EQ(oldExtra->referenceCount(), 1u);
        EXPECT_EQ(oldPose->getX(), oldX);
        EXPECT_EQ(oldPose->getScaleX(), oldScale);
        EXPECT_EQ(oldExtra->getY(), 0);
    }
}

TEST_F(ArmatureTest, BoneTurnsAndReportsTheEndOfItsTurn)
{
    engine::RefPtr<Armature> figure(makeHero());
    play(figure.get(), "loop");
    // Turns are applied once key frames name the bone's picture, that is after the blend.
    step(figure.get(), 5);
    // A name without a bone reports no finished turn, and ordering a turn for it does nothing.
    EXPECT_FALSE(figure->getBoneRotationEnd("nobody"));
    figure->setBoneRotation("nobody", 90, true);

    figure->setBoneRotation("body", 24, true);
    // Resetting right after the order clears the end flag but does not cancel the turn, which
    // still runs to 24 degrees below.
    figure->resetBone("body");
    std::vector<bool> ends;
    for (int i = 0; i < 4; ++i) {
        step(figure.get(), 1);
        ends.push_back(figure->getBoneRotationEnd("body"));
    }
    // At 8 degrees an update the turn passes 8 and 16 and arrives at 24 on the third one. The flag
    // then stays up until it is reset.
    EXPECT_EQ(ends, (std::vector<bool>{false, false, true, true}));
    EXPECT_FLOAT_EQ(figure->getSprite("body")->getRotation(), 24);
    figure->resetBone("body");
    EXPECT_FALSE(figure->getBoneRotationEnd("body"));
    // With the target already reached, a single update raises the flag again, so a caller that
    // resets it must not take the next true for a new turn.
    step(figure.get(), 1);
    EXPECT_TRUE(figure->getBoneRotationEnd("body"));
}

TEST_F(ArmatureTest, TintReachesEveryBone)
{
    engine::RefPtr<Armature> figure(makeHero());
    play(figure.get(), "loop");
    const engine::Color3B red{255, 0, 0};
    figure->setSpriteColor(red);
    step(figure.get(), 2);
    for (Bone* bone : figure->getBones()) EXPECT_EQ(bone->getDisplay()->getColor(), red) << bone->getName();
    // Going back to white shows that an update applies the current tint afresh: multiplied into
    // the earlier red, white would leave it red.
    figure->setSpriteColor(engine::Color3B::white());
    step(figure.get(), 1);
    EXPECT_EQ(figure->getSprite("body")->getColor(), engine::Color3B::white());
}

TEST_F(ArmatureTest, MissingDataIsReportedAndTheFigureBuiltFromWhatExists)
{
    TempFolder folder;
    // The record gives "ghost" a size, but the loaded atlas has no such picture, and the file
    // holds no movements for "partial". It joins the fixture's records and goes when TearDown
    // empties the registry.
    folder.write("partial.xml",
                 "<skeleton><TextureAtlas><SubTexture name=\"ghost\" width=\"4\" height=\"4\"/></TextureAtlas>"
                 "<armatures><armature name=\"partial\"><b name=\"seen\" bi=\"body\"/><b name=\"unseen\" bi=\"ghost\"/>"
                 "</armature></armatures></skeleton>");
    ConnectionData::sharedConnectionData()->addData(folder.file("partial.xml").c_str());

    struct Case {
        const char* armature;
        const char* animation;
        int initReports, pictureReports;
        std::size_t bones;
    };
    // A missing armature and a missing animation count one init report each, hence 2 when both are
    // absent. A missing picture is reported from createBones and its bone is still built, so
    // "partial" has 2 bones.
    const Case cases[] = {
        {"hero", "hero", 0, 0, 4},
        {"partial", "partial", 1, 1, 2},  // no movements; one picture the atlas lacks
        {"nobody", "hero", 1, 0, 0},
        {"nobody", "nothing", 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armature + std::string("/") + c.animation);
        // Made before the figure, so that it catches the reports of create(), and anew for each
        // case, so that the counts start from zero.
        ArmatureLog log;
        engine::RefPtr<Armature> figure(Armature::create(c.armature, c.animation, batch, 0, false, ".png"));
        ASSERT_TRUE(figure);
        EXPECT_EQ(log.asserts("init"), c.initReports);
        EXPECT_EQ(log.asserts("createBones"), c.pictureReports);
        EXPECT_EQ(figure->getBones().size(), c.bones);
        // No expectation follows; the point is that figures without bones, movements or a picture
        // get through their updates.
        for (int i = 0; i < 3; ++i) figure->update(kFrame);
    }
}

TEST_F(ArmatureTest, RemoveTearsTheFigureDown)
{
    engine::RefPtr<Armature> figure(makeHero());
    engine::RefPtr<engine::Node> container(figure->getDisplay());
    engine::RefPtr<Bone> body(figure->getBone("body"));
    engine::RefPtr<Tween> bodyTween(figure->getAnimation()->getTween("body"));
    play(figure.get(), "loop");
    step(figure.get(), 3);

    figure->remove();
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_EQ(container->getChildrenCount(), 0u);
    EXPECT_EQ(figure->getAnimation(), nullptr);
    EXPECT_EQ(figure->getDisPlayBatchNode(), nullptr);
    EXPECT_TRUE(figure->getBones().empty());
    EXPECT_EQ(figure->getBone("body"), nullptr);
    EXPECT_FALSE(figure->getBoneRotationEnd("body"));
    EXPECT_EQ(body->getParent(), nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 0u);

    step(figure.get(), 3);
    figure->remove();
    EXPECT_TRUE(recorder.events.empty());

    // The bone and the tween kept here work from records of their own once the figure is gone.
    figure.reset();
    advance(1);
    EXPECT_TRUE(bodyTween->getIsComplete());
    EXPECT_EQ(bodyTween->getCurrentFrame(), 0);
    body->setLockPosition(3, 4, 0, 0);
    body->getTweenNode()->setX(2);
    body->update(kFrame);
    EXPECT_EQ(body->getGlobalX(), 5);
    EXPECT_EQ(body->getGlobalY(), 4);
}

}  // namespace
}  // namespace glacis::test
