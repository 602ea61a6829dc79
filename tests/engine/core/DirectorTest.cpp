#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"

namespace {

class TrackedScene : public engine::Scene {
public:
    explicit TrackedScene(bool& destroyed) : m_destroyed(destroyed) {}
    ~TrackedScene() override { m_destroyed = true; }

private:
    bool& m_destroyed;
};

TrackedScene* makeScene(bool& destroyed)
{
    auto* scene = new TrackedScene(destroyed);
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

}  // namespace
