#include "shell/TD_AppDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "shell/TD_NativeEntries.h"
#include "support/GameFixture.h"
#include "support/OggFile.h"
#include "support/TempFolder.h"

namespace {

// The launch hook on a platform of the test's choosing.
class PlatformDelegate : public TD_AppDelegate {
public:
    // The parameter has the member's name; in the initialiser the outer name is the member and the
    // inner one the parameter.
    explicit PlatformDelegate(engine::TargetPlatform platform) : platform(platform) {}
    engine::TargetPlatform getTargetPlatform() const override { return platform; }

private:
    engine::TargetPlatform platform;
};

// Launches the real application object on a view of 1000 x 500 with a resource folder holding
// nothing but the background music (half a second of it).
class AppLaunch : public glacis::test::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The empty file brings the sound folder into being, since the music is then written by
        // its full path.
        resources.write("iphonehd/sound/.folder", "");
        ASSERT_TRUE(glacis::test::writeOggFile(resources.file("iphonehd/sound/bg.ogg"), 0.5));
        useResources(resources.path().string());
        useFrameSize({1000, 500});
        auto& audio = engine::AudioEngine::instance();
        // Both volumes start at full, so that the 0.5 found after a launch can only have been set
        // by the launch.
        audio.setEffectsVolume(1.0f);
        audio.setBackgroundMusicVolume(1.0f);
    }
    // Hides the fixture's own launch, so the call inside has to be qualified to reach it. Tests
    // that do not care about the platform get Android.
    void launch(engine::TargetPlatform platform = engine::TargetPlatform::Android)
    {
        GameFixture::launch(std::make_unique<PlatformDelegate>(platform));
    }

    glacis::test::TempFolder resources;
};

TEST_F(AppLaunch, MusicStartsAtHalfVolumeAndLoops)
{
    launch();
    auto& audio = engine::AudioEngine::instance();
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.5f);
    // Far past the piece's length: only a looping piece is still playing.
    audio.update(3.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // The resource folder's temporary path stands in front of the name, so only the tail is looked
    // for.
    EXPECT_NE(audio.currentMusic().find("iphonehd/sound/bg.ogg"), std::string::npos);
}

// Sound off at launch: the volumes are set all the same, so the music comes back at half volume
// when the switch goes on.
TEST_F(AppLaunch, WithSoundOffTheVolumesAreSetAndTheMusicStartsWhenSoundGoesOn)
{
    host.soundOn = false;
    launch();
    auto& audio = engine::AudioEngine::instance();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.5f);
    nativeIsOpenSound(1);
    audio.update(3.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_NE(audio.currentMusic().find("iphonehd/sound/bg.ogg"), std::string::npos);
}

TEST_F(AppLaunch, EachPlatformGetsItsScreenGeometry)
{
    struct Case {
        const char* name;
        engine::TargetPlatform platform;
        std::string searchFolder;
        engine::Size designSize;
        engine::ResolutionPolicy policy;
        engine::Size visibleSize;
    };
    // The iPhone sets no design resolution: the one from before the launch stays.
    const engine::Size before{640, 320};
    // The size from before the launch has the view's own ratio of 2 to 1: 1000 / 640 and 500 / 320
    // are both 1.5625. NoBorder therefore cuts nothing, and the iPhone row can expect the whole
    // 640 x 320 to be visible.
    const Case cases[] = {
        {"android stretches",
         engine::TargetPlatform::Android,
         "iphonehd",
         {800, 480},
         engine::ResolutionPolicy::ExactFit,
         {800, 480}},
        {"desktop as android",
         engine::TargetPlatform::Desktop,
         "iphonehd",
         {800, 480},
         engine::ResolutionPolicy::ExactFit,
         {800, 480}},
        // 1000 x 500 over 960 x 640 scales by 1.0417 (the width's factor is the larger): height cut.
        {"ipad fills without borders",
         engine::TargetPlatform::IPad,
         "iphonehd",
         {960, 640},
         engine::ResolutionPolicy::NoBorder,
         {960, 480}},
        {"iphone without retina", engine::TargetPlatform::IPhone, "iphone", before, engine::ResolutionPolicy::NoBorder,
         before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The director keeps the resolution of the previous case, so it is set again in each
        // round; the iPhone row would otherwise see the iPad's 960 x 640.
        engine::Director::instance().setDesignResolution(before, engine::ResolutionPolicy::NoBorder);
        launch(c.platform);
        const engine::ViewGeometry& geometry = engine::Director::instance().getViewGeometry();
        EXPECT_EQ(engine::FileUtils::instance().getSearchFolders(), std::vector<std::string>{c.searchFolder});
        EXPECT_FLOAT_EQ(geometry.designSize.width, c.designSize.width);
        EXPECT_FLOAT_EQ(geometry.designSize.height, c.designSize.height);
        EXPECT_EQ(geometry.policy, c.policy);
        EXPECT_NEAR(geometry.visibleSize().width, c.visibleSize.width, 0.5f);
        EXPECT_NEAR(geometry.visibleSize().height, c.visibleSize.height, 0.5f);
        quit();
    }
}

TEST_F(AppLaunch, ComingBackResumesTheMusicOnlyWhileSoundIsOn)
{
    for (bool soundOnReturn : {true, false}) {
        SCOPED_TRACE(soundOnReturn ? "sound still on" : "sound turned off while away");
        // The music must be playing before the application leaves, so every round launches with
        // sound on.
        host.soundOn = true;
        launch();
        auto& audio = engine::AudioEngine::instance();
        ASSERT_TRUE(audio.isBackgroundMusicPlaying());
        application->applicationDidEnterBackground();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        // The switch is flipped between leaving and returning, so the return has to go by the new
        // setting and not by whether music played before.
        nativeIsOpenSound(soundOnReturn ? 1 : 0);
        application->applicationWillEnterForeground();
        // Drawing resumes in both rounds; only the music depends on the setting.
        EXPECT_TRUE(engine::Director::instance().isAnimating());
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), soundOnReturn);
        quit();
        // The audio engine outlives the application object, so it is shut down to keep one round's
        // music out of the next.
        audio.shutdown();
    }
}

}  // namespace
