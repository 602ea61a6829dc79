/*
 * Sets up the surroundings of each armature test, takes them down again and advances figures by
 * hand. The atlas is loaded once and shared by the tests of a process, while the registry is
 * emptied and filled anew for each test. play() sets the frame counter to 0 and step() raises it
 * and stamps it on the recorder before the update, so an event carries the number of the frame
 * that sent it.
 */
#include "ArmatureTestSupport.h"

#include "armature/ConnectionData.h"
#include "armature/Tween.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Screenshot.h"
#include "support/TempFolder.h"

namespace glacis::test {

namespace {
engine::Texture2D* figureTexture()
{
    auto& cache = engine::SpriteFrameCache::instance();
    static bool loaded = false;
    // A failed load leaves the flag false, so the next test tries again.
    if (!loaded) {
        TempFolder folder;
        const std::string picture = folder.file("figure.png");
        EXPECT_TRUE(engine::captureScreenshot(picture));
        loaded = cache.addSpriteFramesWithFile(armatureFixture("figure.plist"), picture);
        EXPECT_TRUE(loaded);
    }
    engine::SpriteFrame* frame = cache.spriteFrameByName("body.png");
    return frame ? frame->getTexture() : nullptr;
}
}  // namespace

void ArmatureFixture::SetUp()
{
    SceneFixture::SetUp();
    engine::Texture2D* texture = figureTexture();
    // A fatal failure in SetUp keeps gtest from running the test body, which would otherwise work
    // with a null batch.
    ASSERT_NE(texture, nullptr);
    batch = engine::SpriteBatchNode::createWithTexture(texture);
    scene->addChild(batch);
    ConnectionData::sharedConnectionData()->removeAll(true);
    ConnectionData::sharedConnectionData()->addData(armatureFixture("figure.xml").c_str());
}

void ArmatureFixture::TearDown()
{
    ConnectionData::sharedConnectionData()->removeAll(true);
    SceneFixture::TearDown();
    Tween::removePoolObject();
}

Armature* ArmatureFixture::makeHero()
{
    Armature* figure = Armature::create("hero", "hero", batch, 0, false, ".png");
    if (figure) figure->getAnimation()->setAniEventListener(&recorder);
    return figure;
}

void ArmatureFixture::play(Armature* figure, const char* movement)
{
    figure->getAnimation()->playTo(movement, -1, -1, true, 0);
    frame = 0;
}

void ArmatureFixture::step(Armature* figure, int frames)
{
    for (int i = 0; i < frames; ++i) {
        recorder.frame = ++frame;
        figure->update(kFrame);
    }
}

}  // namespace glacis::test
