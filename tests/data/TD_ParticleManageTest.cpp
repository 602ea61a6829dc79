/*
 * Checks the two ways the game shows particle effects in a layer. A reusable effect is created
 * stopped, stays in its parent and is restarted by its owner; a one-shot effect starts at once,
 * leaves the layer when its last particle is gone and may then be shown again for a later request.
 * Time is advanced in frames of 1/60 s, so the expected counts follow from the emission and life
 * times of the effect files.
 */
#include "data/TD_ParticleManage.h"

#include <gtest/gtest.h>

#include <string>

#include "data/DataTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/ParticleSystem.h"
#include "support/SceneFixture.h"

namespace {

using engine::ParticleSystem;
using engine::Vec2;

// "spark.plist" emits 20 particles a second for 0.5 s, each living 0.5 s, with normal blending;
// "fountain.plist" is the same without an end.
const std::string kSpark = std::string(GLACIS_FIXTURES) + "/effects/spark.plist";
const std::string kFountain = std::string(GLACIS_FIXTURES) + "/effects/fountain.plist";

class ParticleManageTest : public glacis::test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        layer = engine::Layer::create();
        scene->addChild(layer);
    }
    void TearDown() override
    {
        // A refused effect is remembered for the process, so without this a later test would miss
        // its log line.
        TD_ParticleManage::forgetRefusals();
        ParticleSystem::removeCachedFiles();
        SceneFixture::TearDown();
    }
    ParticleSystem* onlyChild() const
    {
        // Null for none or several children as well as for a child of another type, so a test
        // using it also checks the count.
        return layer->getChildrenCount() == 1 ? dynamic_cast<ParticleSystem*>(layer->getChildren().front()) : nullptr;
    }

    engine::Layer* layer = nullptr;
};

TEST_F(ParticleManageTest, AReusableEffectWaitsStoppedUntilItsOwnerRestartsIt)
{
    ParticleSystem* effect = TD_ParticleManage::createParticle(kSpark, {300, 200}, layer);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(onlyChild(), effect);
    EXPECT_EQ(effect->getZOrder(), 0);
    // The file asks for normal blending, so additive blending can only come from createParticle().
    EXPECT_TRUE(effect->isBlendAdditive());
    EXPECT_FALSE(effect->isActive());
    // A running effect would have two particles by now.
    advance(6);
    EXPECT_EQ(effect->getParticleCount(), 0u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        effect->resetSystem();
        advance(6);
        EXPECT_GT(effect->getParticleCount(), 0u);
        // Its emission ends and its particles die, but it stays for the next restart.
        advance(120);
        // 120 frames are 2 s, twice the 1 s from the first emission to the last death.
        EXPECT_EQ(effect->getParticleCount(), 0u);
        EXPECT_EQ(onlyChild(), effect);
        EXPECT_EQ(effect->getPosition(), Vec2(300, 200));
    }
}

TEST_F(ParticleManageTest, AReusableEffectNeedsAFileAndAParent)
{
    glacis::test::LogCapture log;
    EXPECT_EQ(TD_ParticleManage::createParticle(kSpark, {1, 1}, nullptr), nullptr);
    EXPECT_EQ(TD_ParticleManage::createParticle("lizi/missing.plist", {1, 1}, layer), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(log.count("lizi/missing.plist"), 1);
}

TEST_F(ParticleManageTest, AOneShotEffectPlaysAtOnceAndLeavesItsLayerWhenOver)
{
    TD_ParticleManage::showParticle(kSpark, {120, 80}, layer);
    ParticleSystem* effect = onlyChild();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isBlendAdditive());
    EXPECT_EQ(effect->getPosition(), Vec2(120, 80));
    advance(6);
    EXPECT_GT(effect->getParticleCount(), 0u);
    // Emission ends at 0.5 s (frame 30) and the last particle dies 0.5 s later.
    advance(24);
    EXPECT_FALSE(effect->isActive());
    advance(26);
    // Frame 56 of 60: a particle emitted near frame 30 is still alive, so the effect has to be in
    // the layer yet.
    ASSERT_EQ(onlyChild(), effect);
    EXPECT_GT(effect->getParticleCount(), 0u);
    advance(10);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(ParticleManageTest, APlayedOutEffectThatNothingHoldsIsShownAgainAsANewOneStarts)
{
    TD_ParticleManage::showParticle(kSpark, {120, 80}, layer);
    ParticleSystem* first = onlyChild();
    ASSERT_NE(first, nullptr);
    advance(6);
    // Taken after 6 frames of the first showing, to be compared with the same 6 frames of the
    // second; leftover particles or emission time would change it.
    const std::size_t particlesOfANewOne = first->getParticleCount();
    advance(60);
    ASSERT_EQ(layer->getChildrenCount(), 0u);

    TD_ParticleManage::showParticle(kSpark, {300, 40}, layer);
    ParticleSystem* again = onlyChild();
    ASSERT_EQ(again, first) << "the played-out effect is shown again";
    EXPECT_TRUE(again->isActive());
    EXPECT_EQ(again->getParticleCount(), 0u);
    EXPECT_EQ(again->getPosition(), Vec2(300, 40));
    EXPECT_TRUE(again->isBlendAdditive());
    advance(6);
    EXPECT_EQ(again->getParticleCount(), particlesOfANewOne) << "it plays as a new one does";
    // It leaves its layer again when over.
    advance(60);
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    // One still held elsewhere stays where it is: the next is a new one.
    engine::RefPtr<ParticleSystem> held(first);
    TD_ParticleManage::showParticle(kSpark, {10, 10}, layer);
    EXPECT_NE(onlyChild(), first);
}

TEST_F(ParticleManageTest, AnEndlessEffectIsNotShownOnce)
{
    glacis::test::LogCapture log;
    TD_ParticleManage::showParticle(kFountain, {120, 80}, layer);
    TD_ParticleManage::showParticle(kFountain, {120, 80}, layer);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Two refusals of the same file give one line.
    EXPECT_EQ(log.count("fountain.plist emits for ever"), 1);
    // A fresh process reports it again.
    TD_ParticleManage::forgetRefusals();
    TD_ParticleManage::showParticle(kFountain, {120, 80}, layer);
    EXPECT_EQ(log.count("fountain.plist emits for ever"), 2);
}

TEST_F(ParticleManageTest, WithoutALayerAOneShotEffectShowsNothing)
{
    glacis::test::LogCapture log;
    TD_ParticleManage::showParticle(kSpark, {120, 80}, nullptr);
    advance(1);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Unlike a missing file, a missing layer is passed over without a log line.
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
