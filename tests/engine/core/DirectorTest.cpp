/*
 * Steps the shared engine director by hand, giving mainLoop explicit times, and checks which scene
 * runs, which ones are destroyed and whether the director is ending. The scene changes asked for
 * between frames take effect in the next mainLoop call, so the tests alternate requests and
 * frames. TrackedScene reports its own destruction through a caller's bool. The fixture purges the
 * director before and after each test, because the instance outlives them.
 */
#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/TextureCache.h"

namespace {

class TrackedScene : public engine::Scene {
public:
    explicit TrackedScene(bool& destroyed) : m_destroyed(destroyed) {}
    ~TrackedScene() override { m_destroyed = true; }

private:
    // Held by reference, so the bool must outlive the scene: a test purges the director before its
    // flags leave scope.
    bool& m_destroyed;
};

TrackedScene* makeScene(bool& destroyed)
{
    auto* scene = new TrackedScene(destroyed);
    // Gives up the creating reference, so the scene lives on only through whoever retains it, here
    // the director.
    scene->autorelease();
    return scene;
}

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { director().purge(); }
    void TearDown() override { director().purge(); }
    static engine::Director& director() { return engine::Director::instance(); }
};

TEST_F(DirectorTest, PoppingTheLastSceneBeforeItIsShownLeavesNothingToShow)
{
    struct PopCase {
        const char* name;
        bool shownFirst;  // a frame ran with the scene before the pop
    };
    for (const PopCase c : {PopCase{"never shown", false}, PopCase{"replaced in the frame it was shown", true}}) {
        SCOPED_TRACE(c.name);
        director().purge();
        bool firstGone = false, secondGone = false;
        director().runWithScene(makeScene(firstGone));
        if (c.shownFirst) {
            // A frame of zero time shows the first scene. The replacement asked for next is still
            // waiting when popScene is called, so the pop meets a pending scene and not a running
            // one.
            director().mainLoop(0);
            director().replaceScene(makeScene(secondGone));
        }
        director().popScene();
        // Under the address sanitizer a dangling next scene fails here.
        director().mainLoop(1.0f / 60.0f);
        EXPECT_TRUE(director().isEnding());
        EXPECT_EQ(director().getSceneCount(), 0u);
        if (c.shownFirst) {
            EXPECT_TRUE(secondGone);
            EXPECT_FALSE(firstGone);  // still on screen until the director is purged
        } else {
            EXPECT_TRUE(firstGone);
            EXPECT_EQ(director().getRunningScene(), nullptr);
        }
        director().purge();
        EXPECT_TRUE(firstGone);
    }
}

TEST_F(DirectorTest, PoppingAPushedSceneShowsTheOneBelowAgain)
{
    bool belowGone = false, pushedGone = false;
    auto* below = makeScene(belowGone);
    director().runWithScene(below);
    director().mainLoop(0);
    director().pushScene(makeScene(pushedGone));
    director().mainLoop(0);
    director().popScene();
    director().mainLoop(0);
    EXPECT_EQ(director().getRunningScene(), below);
    EXPECT_TRUE(below->isRunning());
    EXPECT_TRUE(pushedGone);
    EXPECT_FALSE(belowGone);
    EXPECT_FALSE(director().isEnding());
    // Before the flags go out of scope: the scene below writes its flag when it goes.
    director().purge();
    EXPECT_TRUE(belowGone);
}

// A launch decodes ahead what the scene about to run draws, and nothing else: with the files gone,
// only the shown sprite's picture still has pixels to give.
TEST_F(DirectorTest, DecodingTheScenePicturesDecodesWhatItsFirstFrameDraws)
{
    glacis::test::TempResources resources;
    resources.writeSolidPng("shown.png", 4, 4, {10, 200, 30, 255});
    resources.writeSolidPng("hidden.png", 4, 4, {200, 10, 30, 255});
    resources.writeSolidPng("elsewhere.png", 4, 4, {30, 10, 200, 255});
    auto* scene = engine::Scene::create();
    engine::Sprite* shown = engine::Sprite::create("shown.png");
    engine::Sprite* hidden = engine::Sprite::create("hidden.png");
    engine::Sprite* elsewhere = engine::Sprite::create("elsewhere.png");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(elsewhere, nullptr);
    hidden->setVisible(false);
    scene->addChild(shown);
    scene->addChild(hidden);
    director().runWithScene(scene);

    director().decodeScenePictures();
    // With its file gone a picture can no longer be decoded on demand, so a non-null surface below
    // proves that it was decoded before this line.
    for (const char* name : {"shown.png", "hidden.png", "elsewhere.png"}) std::filesystem::remove(resources.path(name));
    glacis::test::LogCapture log;
    EXPECT_NE(shown->getTexture()->getSurface(), nullptr);
    EXPECT_EQ(hidden->getTexture()->getSurface(), nullptr);
    EXPECT_EQ(elsewhere->getTexture()->getSurface(), nullptr);
    // One line for each of the two pictures that could not be read, hidden.png and elsewhere.png.
    // The shown one logs nothing.
    EXPECT_EQ(log.lines.size(), 2u);
    // The cache is shared by the whole process, so the textures made here are dropped and not left
    // to later tests.
    engine::TextureCache::instance().removeAllTextures();
}

}  // namespace
