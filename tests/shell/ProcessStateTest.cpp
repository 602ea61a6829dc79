// What one test leaves in the process must not reach the next one.
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "armature/ConnectionData.h"
#include "armature/Tween.h"
#include "data/TD_HostBridge.h"
#include "data/TD_Language.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_Main.h"
#include "support/GameFixture.h"

namespace {

// The base SetUp() has already reset the process once and installed the host bridge and the save
// folder, so two of the leftovers probed below exist even before a launch.
class ProcessStateTest : public glacis::test::GameFixture {};

// One piece of process-wide state. The probe returns true while the state differs from that of a
// fresh process; the name only labels a failed check.
struct Leftover {
    const char* name;
    std::function<bool()> present;
};

// Runs every probe on both sides of resetProcessState(). The pass before it matters as much as the
// one after: a probe that could not be true at all would satisfy the second pass and prove
// nothing.
void expectResetClears(const std::vector<Leftover>& leftovers)
{
    // EXPECT rather than ASSERT, so that one wrong probe hides neither the others nor the reset.
    for (const Leftover& leftover : leftovers) EXPECT_TRUE(leftover.present()) << leftover.name << " before";
    glacis::test::resetProcessState();
    for (const Leftover& leftover : leftovers) EXPECT_FALSE(leftover.present()) << leftover.name << " after";
}

TEST_F(ProcessStateTest, ResetLeavesNothingOfALaunchedGame)
{
    // The ASSERTs inside launch() only return from launch(); this wrapper makes their failure end
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(launch());
    // Each value set here must differ from the one its probe compares with, here 2 against 1.
    engine::Director::instance().getScheduler().setTimeScale(2.0f);
    engine::Director::instance().getScheduler().setStepsPerFrame(2);
    // The 800 x 480 view over 960 x 640 has the factors 0.833 and 0.75. NoBorder takes the larger,
    // which leaves 960 x 576 visible, so the width differs from the 800 that the probe expects
    // after the reset.
    engine::Director::instance().setDesignResolution({960, 640}, engine::ResolutionPolicy::NoBorder);
    // Reset with the application object still alive, as when a test stops half-way.
    expectResetClears({
        {"game context", [] { return tdMain != nullptr; }},
        {"host bridge", [] { return TD_HostBridge::get() != nullptr; }},
        {"running scene", [] { return engine::Director::instance().getRunningScene() != nullptr; }},
        {"time scale", [] { return engine::Director::instance().getScheduler().getTimeScale() != 1.0f; }},
        {"steps per frame", [] { return engine::Director::instance().getScheduler().getStepsPerFrame() != 1; }},
        {"screen geometry", [] { return engine::Director::instance().getVisibleSize().width != 800; }},
        {"saved values", [] { return engine::SettingsStore::instance().hasKey("loadGame"); }},
        {"save folder", [] { return !engine::SettingsStore::instance().getDirectory().empty(); }},
        {"resource root", [] { return engine::FileUtils::instance().getResourceRoot() == GLACIS_RESOURCES; }},
        {"engine thread", [] { return engine::MainThreadQueue::instance().isEngineThread(); }},
    });

    // A process reset this way launches again.
    application.reset();
    // Called by hand because the reset took away the host bridge and save folder that it installs.
    // The application object has to go as well, since launch() refuses to run while one is held.
    SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_NE(getLayerManage(), nullptr);
}

TEST_F(ProcessStateTest, ResetEmptiesTheCachesThatNoGameOwns)
{
    // No game is launched in this test, so the resource root and search folder are set directly.
    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(GLACIS_RESOURCES);
    files.setSearchFolders({"iphonehd"});
    ConnectionData::sharedConnectionData()->addData("iphonehd/ani/pt.xml");
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("ui/font1.plist"));
    ASSERT_NE(engine::TextureCache::instance().addImage("HelloWorld.jpg"), nullptr);
    // The lookups below resolve names the way the loads did.
    auto underResources = [](auto lookup) {
        // Set again within each probe because the reset clears the resource root. Otherwise a
        // lookup could miss merely because its name no longer resolves, and a cache that was still
        // full would pass as empty.
        auto& paths = engine::FileUtils::instance();
        paths.setResourceRoot(GLACIS_RESOURCES);
        paths.setSearchFolders({"iphonehd"});
        return lookup();
    };
    ASSERT_NE(Tween::create(), nullptr);
    // Must be a language other than kFallback, or its probe would already be false before the
    // reset.
    TD_Language::setOverride("zh");
    TD_Language::apply({"iphonehd"});
    ASSERT_EQ(TD_Language::current(), "zh");
    expectResetClears({
        {"language played", [] { return TD_Language::current() != TD_Language::kFallback; }},
        {"tween pool", [] { return Tween::poolSize() != 0; }},
        {"figure records", [] { return !ConnectionData::sharedConnectionData()->getArmarureDatas().empty(); }},
        {"figure pictures", [] { return !ConnectionData::sharedConnectionData()->getTextureDatas().empty(); }},
        {"sprite frames",
         [&] {
             return underResources(
                 [] { return engine::SpriteFrameCache::instance().spriteFrameByName("1_0.png") != nullptr; });
         }},
        {"textures",
         [&] {
             return underResources(
                 [] { return engine::TextureCache::instance().textureForKey("HelloWorld.jpg") != nullptr; });
         }},
    });
}

}  // namespace
