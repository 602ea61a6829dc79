/*
 * Loads particle systems from fixture plists or from a description built in code, steps them frame
 * by frame and checks counts, lifetimes, geometry and refusals. Tests that need motion add the
 * system to the fixture's scene and call advance, which runs at 60 frames per second. Drawn
 * results are read back as quads from a HeadlessRenderer's batch. The last two tests feed in
 * unusable plists and embedded pictures and look for the stated reason.
 */
#include "engine/nodes/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/HeadlessRenderer.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

namespace {

using engine::ParticleDescription;
using engine::ParticleSystem;
using engine::RefPtr;
using glacis::test::LogCapture;

const std::string kFixtures = std::string(GLACIS_FIXTURES) + "/particles/";

class ParticleSystemTest : public glacis::test::SceneFixture {
protected:
    void TearDown() override
    {
        // The cache is reached through a static call and belongs to no single system, so it is
        // emptied here before the next test runs.
        ParticleSystem::removeCachedFiles();
        SceneFixture::TearDown();
    }

    // 10 particles of 1 s over a 1 s duration: one particle every sixth frame, none dying before
    // frame 66.
    ParticleSystem* burst()
    {
        ParticleSystem* system = ParticleSystem::create(kFixtures + "burst.plist");
        // A fatal ASSERT cannot be used in a function that returns a value, so callers that go on
        // to use the pointer check it again.
        EXPECT_NE(system, nullptr);
        return system;
    }

    // Draws one frame holding just this node and its children, from the identity transform. It
    // returns the caller's own renderer, so the batch can be read in the same expression.
    static engine::HeadlessRenderer& draw(engine::Node& node, engine::HeadlessRenderer& renderer)
    {
        renderer.beginFrame({});
        node.visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        return renderer;
    }
};

// A still emitter: particles stay where they are born, one every sixth frame.
ParticleDescription stillDescription()
{
    ParticleDescription d;
    d.maxParticles = 10;
    d.life = 1;
    d.duration = -1;
    d.startSize = 4;
    // Keeps the size at 4 for the whole life of a particle, which lets the position test check a
    // quad's width at any age.
    d.endSize = ParticleDescription::kEndSizeSameAsStart;
    d.startColor = {1, 1, 1, 1};
    d.endColor = {1, 1, 1, 1};
    return d;
}

TEST_F(ParticleSystemTest, ReadsTheDescriptionAndItsEmbeddedPicture)
{
    LogCapture log;
    ParticleSystem* system = burst();
    ASSERT_NE(system, nullptr);
    // The rate is derived: 10 particles divided by a lifespan of 1 s gives 10 per second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 10);
    EXPECT_FLOAT_EQ(system->getDuration(), 1);
    EXPECT_EQ(system->getTotalParticles(), 10);
    EXPECT_TRUE(system->isBlendAdditive());  // 770 / 1
    EXPECT_EQ(system->getPosition(), engine::Vec2(160, 240));
    const ParticleDescription& d = system->getDescription();
    EXPECT_FLOAT_EQ(d.gravity.y, -30);
    EXPECT_FLOAT_EQ(d.startColor.g, 0.8f);
    EXPECT_FLOAT_EQ(d.endColor.a, 0);
    EXPECT_FLOAT_EQ(d.sourcePositionVariance.x, 4);
    // "missing_spark.png" does not exist: the embedded picture is used.
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getContentSize(), engine::Size(8, 8));
    // The message is evaluated only if the check fails, so front() is not called on an empty
    // vector. An empty log also means that falling back to the embedded picture is not reported as
    // a problem.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    ParticleSystem* endless = ParticleSystem::create(kFixtures + "endless.plist");
    ASSERT_NE(endless, nullptr);
    EXPECT_FALSE(endless->isBlendAdditive());  // 770 / 771
    EXPECT_EQ(endless->getDescription().emitterMode, ParticleDescription::EmitterMode::Radius);
}

TEST_F(ParticleSystemTest, CountFollowsTheEmissionRateAndTheDuration)
{
    ParticleSystem* system = burst();
    ASSERT_NE(system, nullptr);
    scene->addChild(system);
    struct Step {
        int untilFrame;
        std::size_t count;
        bool active;
    };
    // A particle lives 60 frames. The one born at frame 6 is gone by 70, leaving nine, and the
    // last one, born at 60, is gone before the check at 125.
    const Step steps[] = {
        {5, 0, true},    {6, 1, true},    {30, 5, true},
        {59, 9, true},   {60, 10, false},  // the tenth particle ends the one-second duration
        {65, 10, false}, {70, 9, false},   // the first ones die after their second of life
        {125, 0, false},
    };
    int frame = 0;
    for (const Step& step : steps) {
        // The table holds absolute frame numbers in rising order and just the difference is
        // advanced: going from 6 to 30 runs 24 frames.
        advance(step.untilFrame - frame);
        frame = step.untilFrame;
        EXPECT_EQ(system->getParticleCount(), step.count) << "frame " << frame;
        EXPECT_EQ(system->isActive(), step.active) << "frame " << frame;
    }
    // Without remove-when-finished it stays, silent.
    EXPECT_EQ(system->getParent(), scene);
}

TEST_F(ParticleSystemTest, EndlessSystemKeepsEmitting)
{
    ParticleSystem* system = ParticleSystem::create(kFixtures + "endless.plist");
    ASSERT_NE(system, nullptr);
    scene->addChild(system);
    // Ten seconds is ten lifetimes, long enough for births and deaths to balance before the count
    // is watched for one more second.
    advance(600);
    for (int frame = 600; frame < 660; ++frame) {
        advance(1);
        ASSERT_TRUE(system->isActive()) << frame;
        // 30 particles per second living one second each: a full system, less one between births.
        ASSERT_GE(system->getParticleCount(), 29u) << frame;
        ASSERT_LE(system->getParticleCount(), 30u) << frame;
    }
}

TEST_F(ParticleSystemTest, FinishedSystemLeavesItsParentOnlyWhenAskedTo)
{
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        // Auto-removal drops the parent's hold on the system, so this reference keeps it alive for
        // the checks that follow.
        RefPtr<ParticleSystem> system = burst();
        ASSERT_TRUE(system);
        system->setAutoRemoveOnFinish(autoRemove);
        scene->addChild(system.get());
        // The last particle is born at frame 60 and dies around frame 120. Frame 119 is just
        // before that and frame 130 is past it, so removal has to wait for the particles and not
        // just for the end of emission.
        advance(119);
        EXPECT_EQ(system->getParent(), scene) << "particles still alive";
        advance(11);
        EXPECT_EQ(system->getParticleCount(), 0u);
        EXPECT_EQ(system->getParent() == scene, !autoRemove);
        // With auto-removal off the system is still in the scene here and has to be detached.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, StoppedSystemShowsNothingUntilResetThenPlaysAgain)
{
    ParticleSystem* system = burst();
    ASSERT_NE(system, nullptr);
    // The plist already asks for additive blending, so switching it off and on again shows that
    // the setter works both ways. The drawn run is checked for it below.
    system->setBlendAdditive(false);
    system->setBlendAdditive(true);
    // Stopped before it enters the scene: being added and then advanced for two seconds must not
    // start it again.
    system->stopSystem();
    scene->addChild(system);
    advance(120);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
    engine::HeadlessRenderer renderer;
    EXPECT_EQ(draw(*scene, renderer).batch().quadCount(), 0u);

    // The second round resets a system that is running with two live particles, so the zero count
    // also shows that a reset discards them.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        system->resetSystem();
        EXPECT_TRUE(system->isActive());
        EXPECT_EQ(system->getParticleCount(), 0u);
        // At one birth every sixth frame, frames 6 and 12 give two particles.
        advance(12);
        EXPECT_EQ(system->getParticleCount(), 2u);
        const auto& batch = draw(*scene, renderer).batch();
        ASSERT_EQ(batch.quadCount(), 2u);
        // Both quads share a texture and a blend mode, so the batch joins them into one run.
        ASSERT_EQ(batch.runs().size(), 1u);
        EXPECT_EQ(batch.runs()[0].blend, engine::BlendMode::Additive);
        EXPECT_EQ(batch.runs()[0].texture, system->getTexture());
    }
}

TEST_F(ParticleSystemTest, TimeScaleSpeedsParticlesUp)
{
    struct Case {
        float scale;
        std::size_t countAfterHalfASecond;
        bool activeAfterHalfASecond;
    };
    for (const Case& c : {Case{1, 5, true}, Case{2, 10, false}}) {
        SCOPED_TRACE(c.scale);
        // At scale 2, thirty frames count as a full second for the system: ten particles are born
        // and the one-second duration is over. At scale 1 they count as half a second and give
        // five.
        engine::Director::instance().getScheduler().setTimeScale(c.scale);
        RefPtr<ParticleSystem> system = burst();
        ASSERT_TRUE(system);
        scene->addChild(system.get());
        advance(30);
        EXPECT_EQ(system->getParticleCount(), c.countAfterHalfASecond);
        EXPECT_EQ(system->isActive(), c.activeAfterHalfASecond);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles)
{
    // Plays one system for the given number of frames and flattens its drawn vertices into x, y
    // and green. The values are copied out before the system leaves the scene, because the scene
    // may hold the last reference to it.
    auto positionsAfter = [this](ParticleSystem* system, int frames) {
        scene->addChild(system);
        advance(frames);
        engine::HeadlessRenderer renderer;
        std::vector<float> values;
        for (const engine::Vertex& v : draw(*system, renderer).batch().vertices()) {
            values.insert(values.end(), {v.position.x, v.position.y, static_cast<float>(v.color.g)});
        }
        system->removeFromParent();
        return values;
    };
    const auto first = positionsAfter(burst(), 40);
    const auto second = positionsAfter(burst(), 40);
    ParticleSystem* reseeded = burst();
    // The seed must be set before the first frame, so that the first particle already draws from
    // the new sequence.
    reseeded->setRandomSeed(7);
    const auto third = positionsAfter(reseeded, 40);
    // Births at frames 6 to 36 make six particles, each with 4 vertices of 3 values, or 72 floats.
    // The size check also rules out two empty lists passing as equal.
    ASSERT_EQ(first.size(), 6u * 4 * 3);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhetherParticlesFollowTheEmitterOrItsParent)
{
    struct Case {
        ParticleSystem::PositionType type;
        float expectedX;
    };
    // At birth the parent is at 100 and the emitter at 10, so the particle starts at 110. Later
    // the parent moves to 200 and the emitter to 50. Free keeps 110, Relative gives 200 + 10 and
    // Grouped gives 200 + 50.
    const Case cases[] = {
        {ParticleSystem::PositionType::Free, 110},      // stays where it was born in the world
        {ParticleSystem::PositionType::Relative, 210},  // born at 10 in the parent, which moved
        {ParticleSystem::PositionType::Grouped, 250},   // rides on the emitter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::Node* parent = engine::Node::create();
        parent->setPosition(100, 0);
        scene->addChild(parent);
        ParticleSystem* system = ParticleSystem::createWithDescription(stillDescription(), nullptr);
        system->setPositionType(c.type);
        system->setPosition(10, 0);
        parent->addChild(system);
        advance(6);
        ASSERT_EQ(system->getParticleCount(), 1u);
        // Both nodes move after the birth and no frame is advanced before drawing, so the draw
        // itself has to apply the new transforms.
        system->setPosition(50, 0);
        parent->setPosition(200, 0);
        engine::HeadlessRenderer renderer;
        const auto& batch = draw(*scene, renderer).batch();
        ASSERT_EQ(batch.quadCount(), 1u);
        const auto& v = batch.vertices();
        // Vertices 0 and 3 are opposite corners, so their average is the centre of the particle.
        EXPECT_FLOAT_EQ((v[0].position.x + v[3].position.x) / 2, c.expectedX);
        EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 4);  // the particle's size
        EXPECT_EQ(batch.runs()[0].texture, nullptr);            // no picture: plain quads
        parent->removeFromParent();
    }
}

// Wraps the entries in the smallest plist with a dict at its root, so a case spells out just the
// keys it is about.
std::string plist(const std::string& entries)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

TEST_F(ParticleSystemTest, UnusableDescriptionsAreRefusedWithOneLineNamingTheFile)
{
    const std::string life = "<key>particleLifespan</key><real>1</real>";
    const std::string count = "<key>maxParticles</key><integer>5</integer>";
    struct Case {
        const char* name;
        std::string document;
        const char* reason;
    };
    // Each plist case supplies the keys its fault does not concern, so that the expected reason is
    // the one reported. The count 1e12 is too large for a 32-bit integer, and -1 covers the other
    // end.
    const Case cases[] = {
        {"no lifespan", plist(count), "particleLifespan must be positive"},
        {"zero lifespan", plist(count + "<key>particleLifespan</key><real>0</real>"),
         "particleLifespan must be positive"},
        {"negative lifespan", plist(count + "<key>particleLifespan</key><real>-2</real>"),
         "particleLifespan must be positive"},
        {"no count", plist(life), "maxParticles"},
        {"negative count", plist(life + "<key>maxParticles</key><integer>-1</integer>"), "maxParticles"},
        {"huge count", plist(life + "<key>maxParticles</key><real>1e12</real>"), "maxParticles"},
        {"emitter type", plist(life + count + "<key>emitterType</key><integer>2</integer>"),
         "emitterType must be 0 or 1"},
        {"position type", plist(life + count + "<key>positionType</key><integer>3</integer>"),
         "positionType must be 0, 1 or 2"},
        {"array root", "<plist><array/></plist>", "not a dict"},
        {"not xml", "<plist><dict>", "cannot read"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // parse receives the document from memory, so this path need not exist. It is there to be
        // named in the log line, and the running number makes it unique to the case.
        const std::string file = "lizi/case_" + std::to_string(index++) + ".plist";
        // A new capture for each case keeps the count of lines separate. Its destructor takes the
        // sink away again, so the check after the loop needs a capture of its own.
        LogCapture log;
        EXPECT_FALSE(ParticleDescription::parse(c.document.data(), c.document.size(), file));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    }

    LogCapture log;
    EXPECT_EQ(ParticleSystem::create("lizi/none.plist"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("lizi/none.plist"), std::string::npos);
}

TEST_F(ParticleSystemTest, BrokenEmbeddedPictureIsRefusedWithoutInflatingPastTheBound)
{
    struct Case {
        const char* name;
        const char* data;
        const char* reason;
    };
    // The cases fail at successive stages: a character outside the base64 alphabet, then valid
    // base64 that is not a compressed stream, then a stream that stops early.
    const Case cases[] = {
        {"not base64", "H4sI*AAA", "not base64"},
        {"not compressed", "iVBORw0KGgo=", "corrupt"},
        {"truncated gzip", "H4sIAAAAAAAC/+sM8HPn5ZLiYmBg", "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleDescription d = stillDescription();
        d.textureImageData = c.data;
        std::vector<unsigned char> picture;
        std::string error;
        EXPECT_FALSE(d.decodeImageData(picture, error));
        // A failure must not hand back a partly inflated picture.
        EXPECT_TRUE(picture.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
