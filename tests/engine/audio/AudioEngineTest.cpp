/*
 * Checks what the audio engine keeps track of: which sounds are loaded, which effects and music
 * play or are paused, when they end, and what gets logged. The fixture writes small Ogg files into
 * a temporary resource root, points FileUtils at it and collects the engine's log lines. Most
 * tests use the silent backend, where a sound gets older only through update(), so its end can be
 * placed exactly. The last two start the device on SDL's dummy driver, or try to with an unusable
 * mixer library. Engine and FileUtils are single shared instances, so each test has to put back
 * what it changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "support/OggFile.h"
#include "support/TempFolder.h"

namespace {

using engine::AudioEngine;
using engine::FileUtils;

// A resource root holding a few short sounds, with the engine's log captured.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(root.path().empty());
        std::filesystem::create_directories(root.path() / "sound");
        // These lengths in seconds carry the timing checks below: click lasts 0.5, long 2.0 and
        // tune 1.0.
        ASSERT_TRUE(glacis::test::writeOggFile(root.file("sound/click.ogg"), 0.5));
        ASSERT_TRUE(glacis::test::writeOggFile(root.file("sound/long.ogg"), 2.0));
        ASSERT_TRUE(glacis::test::writeOggFile(root.file("sound/tune.ogg"), 1.0));
        root.write("sound/noise.ogg", "this is not an ogg stream");
        // Saved before the two setters below overwrite them, so that TearDown can restore what was
        // there.
        savedRoot = files.getResourceRoot();
        savedFolders = files.getSearchFolders();
        files.setResourceRoot(root.path().string());
        files.setSearchFolders({});
        // The sink captures this fixture, so it must be taken out again before the fixture is
        // destroyed.
        engine::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
        audio.useSilentBackend();
    }
    void TearDown() override
    {
        audio.shutdown();
        // Volumes outlive shutdown(), so without these two calls a test's setting would carry over
        // into the next test.
        audio.setEffectsVolume(1);
        audio.setBackgroundMusicVolume(1);
        engine::Log::setSink({});
        files.setResourceRoot(savedRoot);
        files.setSearchFolders(savedFolders);
    }
    // The engine reports paths in full even when a sound was asked for by its short name, so
    // expectations are built with this.
    std::string full(const std::string& name) const { return root.file(name); }
    int logsMentioning(const std::string& text) const
    {
        int count = 0;
        // Each matching line adds 1, however often the text occurs in it.
        for (const std::string& line : logLines) count += line.find(text) != std::string::npos;
        return count;
    }

    glacis::test::TempFolder root;
    AudioEngine& audio = AudioEngine::instance();
    FileUtils& files = FileUtils::instance();
    std::string savedRoot;
    std::vector<std::string> savedFolders;
    std::vector<std::string> logLines;
};

TEST_F(AudioEngineTest, PreloadedEffectsAreKnownByNameAndFullPath)
{
    EXPECT_TRUE(audio.isSilent());
    EXPECT_TRUE(audio.preloadEffect("sound/click.ogg"));
    EXPECT_TRUE(audio.preloadEffect(full("sound/long.ogg")));
    EXPECT_TRUE(audio.isEffectLoaded("sound/click.ogg"));
    // Loaded by its short name and found by its full path; the long sound is checked the other way
    // round below. Both spellings lead to the same entry.
    EXPECT_TRUE(audio.isEffectLoaded(full("sound/click.ogg")));
    EXPECT_EQ(audio.loadedEffects(), (std::vector<std::string>{full("sound/click.ogg"), full("sound/long.ogg")}));

    audio.unloadEffect("sound/click.ogg");
    EXPECT_FALSE(audio.isEffectLoaded("sound/click.ogg"));
    EXPECT_TRUE(audio.isEffectLoaded("sound/long.ogg"));
    EXPECT_TRUE(audio.playingEffects().empty());
}

TEST_F(AudioEngineTest, EveryPlayGetsAFreshIncreasingIdAndIsLogged)
{
    unsigned first = audio.playEffect("sound/click.ogg");
    unsigned second = audio.playEffect("sound/long.ogg", true);
    // Stopped before the third play, so an id that was handed out again once free would show up as
    // `third` not being greater than `second`.
    audio.stopEffect(first);
    unsigned third = audio.playEffect("sound/click.ogg");

    EXPECT_NE(first, 0u);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // Playing loads what was not preloaded.
    EXPECT_TRUE(audio.isEffectLoaded("sound/click.ogg"));

    auto playing = audio.playingEffects();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing.at(second).path, full("sound/long.ogg"));
    EXPECT_TRUE(playing.at(second).loop);
    EXPECT_FALSE(playing.at(third).loop);
    EXPECT_EQ(playing.count(first), 0u);

    // The log records starts, so the first click stays in it although it was stopped. Clearing the
    // log, in turn, leaves the two running effects alone.
    EXPECT_EQ(audio.effectPlayLog(),
              (std::vector<std::string>{full("sound/click.ogg"), full("sound/long.ogg"), full("sound/click.ogg")}));
    audio.clearEffectPlayLog();
    EXPECT_TRUE(audio.effectPlayLog().empty());
    EXPECT_EQ(audio.playingEffects().size(), 2u);
}

TEST_F(AudioEngineTest, MissingFilesPlayNothingAndLogOncePerPath)
{
    // Brings the calls to one shape: true when the sound was accepted. For the plays of effects
    // that means an id other than 0.
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> call;
    };
    const std::vector<Case> cases = {
        {"preload effect", [this](const std::string& p) { return audio.preloadEffect(p); }},
        {"play effect", [this](const std::string& p) { return audio.playEffect(p) != 0; }},
        {"play looping effect", [this](const std::string& p) { return audio.playEffect(p, true) != 0; }},
        {"preload music", [this](const std::string& p) { return audio.preloadBackgroundMusic(p); }},
        {"play music", [this](const std::string& p) { return audio.playBackgroundMusic(p, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a file name of its own, such as "sound/missing play music.ogg". With a
        // shared name, the line logged by the first case would silence the later ones, and their
        // count would say nothing about them.
        std::string name = std::string("sound/missing ") + c.what + ".ogg";
        EXPECT_FALSE(c.call(name));
        // The second try fails just the same but must not add a line.
        EXPECT_FALSE(c.call(name));
        EXPECT_EQ(logsMentioning(name), 1);
    }
    EXPECT_TRUE(audio.loadedEffects().empty());
    EXPECT_TRUE(audio.loadedBackgroundMusic().empty());
    EXPECT_TRUE(audio.playingEffects().empty());
    EXPECT_TRUE(audio.effectPlayLog().empty());
    EXPECT_EQ(audio.currentMusic(), "");
}

TEST_F(AudioEngineTest, SilentEffectsLastTheirOggLength)
{
    struct Case {
        const char* file;
        bool loop;
        float seconds;
        bool stillPlaying;
    };
    // Each length is tested from both sides. At 60 frames a second, 0.45 s is 27 frames and 0.55 s
    // is 33, around the click's 30; the long sound's 120 frames lie between 114 and 126. The
    // looping click still plays after 6000 frames, 200 times its length.
    const Case cases[] = {
        {"sound/click.ogg", false, 0.45f, true}, {"sound/click.ogg", false, 0.55f, false},
        {"sound/long.ogg", false, 1.9f, true},   {"sound/long.ogg", false, 2.1f, false},
        {"sound/click.ogg", true, 100.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.loop ? " looping " : " once ") + std::to_string(c.seconds));
        unsigned id = audio.playEffect(c.file, c.loop);
        ASSERT_NE(id, 0u);
        // Time passes in frames, as the frame loop hands it over.
        for (long frame = std::lround(c.seconds * 60); frame > 0; --frame) audio.update(1.0f / 60);
        EXPECT_EQ(audio.playingEffects().count(id), c.stillPlaying ? 1u : 0u);
        // Ends the looping effect, and those still short of their end, before the next case.
        audio.stopAllEffects();
    }
}

TEST_F(AudioEngineTest, HeadlessRunsRefuseBrokenSoundsWithOneLineEach)
{
    // Keeps only the first 300 bytes, so this file begins like a real sound and then breaks off,
    // unlike the noise file, which is plain text from the start.
    root.write("sound/cut.ogg", root.read("sound/click.ogg").substr(0, 300));
    for (const char* name : {"sound/noise.ogg", "sound/cut.ogg"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(audio.preloadEffect(name));
        EXPECT_EQ(audio.playEffect(name), 0u);
        EXPECT_FALSE(audio.playBackgroundMusic(name, true));
        // Three refused calls, one line: the once-per-path rule spans effects and music together.
        EXPECT_EQ(logsMentioning(name), 1);
    }
    EXPECT_TRUE(audio.preloadEffect("sound/click.ogg"));
}

// Effects that end leave their bookkeeping for the next ones: nothing of a paused loop that was
// stopped, or of one that ran out, shows on the effects played after it.
TEST_F(AudioEngineTest, EffectsAfterEndedOnesCarryNothingOfThem)
{
    unsigned loop = audio.playEffect("sound/long.ogg", true);
    audio.pauseEffect(loop);
    audio.playEffect("sound/click.ogg");
    audio.stopEffect(loop);
    // One second is more than the click's 0.5 s, so it runs out here; the loop was already stopped
    // while paused.
    audio.update(1.0f);
    ASSERT_TRUE(audio.playingEffects().empty());

    unsigned tune = audio.playEffect("sound/tune.ogg");
    unsigned click = audio.playEffect(full("sound/click.ogg"));
    auto playing = audio.playingEffects();
    // An assertion, because at() below would throw for an id that is missing.
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing.at(tune).path, full("sound/tune.ogg"));
    EXPECT_FALSE(playing.at(tune).loop);
    EXPECT_FALSE(playing.at(tune).paused);
    EXPECT_EQ(playing.at(click).path, full("sound/click.ogg"));
    // Each ends after its own length, not its predecessor's.
    audio.update(0.6f);
    // After 0.6 s the click is past its 0.5 s, and the tune has 0.4 s left. The next 0.5 s ends
    // the tune too.
    EXPECT_EQ(audio.playingEffects().count(click), 0u);
    EXPECT_EQ(audio.playingEffects().count(tune), 1u);
    audio.update(0.5f);
    EXPECT_TRUE(audio.playingEffects().empty());
}

TEST_F(AudioEngineTest, ThePlayLogKeepsTheLatestEffectsWithinItsLength)
{
    audio.playEffect("sound/long.ogg");
    // With the long sound before and the tune after, two more plays are made than the log may
    // hold, so it has to drop some.
    for (std::size_t i = 0; i < AudioEngine::kPlayLogLength; ++i) audio.playEffect("sound/click.ogg");
    audio.playEffect("sound/tune.ogg");
    const std::vector<std::string> log = audio.effectPlayLog();
    EXPECT_LE(log.size(), AudioEngine::kPlayLogLength);
    // The size is given as a range, from half the limit up to the limit, so the log may drop
    // several old entries at once. It must not drop more than that, nor the newest.
    EXPECT_GE(log.size(), AudioEngine::kPlayLogLength / 2);
    EXPECT_EQ(log.back(), full("sound/tune.ogg"));
    EXPECT_EQ(log.front(), full("sound/click.ogg")) << "the oldest go first";
}

TEST_F(AudioEngineTest, PausedEffectsKeepTheirRemainingTime)
{
    unsigned paused = audio.playEffect("sound/click.ogg");
    unsigned running = audio.playEffect("sound/click.ogg");
    audio.pauseEffect(paused);
    audio.update(0.3f);
    audio.update(0.3f);

    auto playing = audio.playingEffects();
    ASSERT_EQ(playing.count(paused), 1u);
    EXPECT_TRUE(playing.at(paused).paused);
    EXPECT_EQ(playing.count(running), 0u);

    audio.resumeEffect(paused);
    EXPECT_FALSE(audio.playingEffects().at(paused).paused);
    // The click had its full 0.5 s when it was paused. After resuming, 0.3 s leaves 0.2 s, and the
    // next 0.3 s ends it. Had the 0.6 s of the pause counted, it would be gone already.
    audio.update(0.3f);
    EXPECT_EQ(audio.playingEffects().count(paused), 1u);
    audio.update(0.3f);
    EXPECT_EQ(audio.playingEffects().count(paused), 0u);
}

TEST_F(AudioEngineTest, AllEffectsPauseResumeAndStopTogether)
{
    std::vector<unsigned> ids = {audio.playEffect("sound/click.ogg"), audio.playEffect("sound/long.ogg"),
                                 audio.playEffect("sound/tune.ogg", true)};
    // One effect is paused by itself first: pausing all must cope with that, and resuming all
    // wakes it together with the others.
    audio.pauseEffect(ids[0]);
    audio.pauseAllEffects();
    for (const auto& [id, effect] : audio.playingEffects()) EXPECT_TRUE(effect.paused) << id;
    // Longer than both effects that play once, so they are still listed only because pausing
    // stopped their clocks.
    audio.update(5.0f);
    EXPECT_EQ(audio.playingEffects().size(), 3u);

    audio.resumeAllEffects();
    for (const auto& [id, effect] : audio.playingEffects()) EXPECT_FALSE(effect.paused) << id;

    audio.stopAllEffects();
    EXPECT_TRUE(audio.playingEffects().empty());
    // Old ids stay dead and are never handed out again.
    audio.resumeEffect(ids[0]);
    audio.stopEffect(ids[1]);
    EXPECT_TRUE(audio.playingEffects().empty());
    EXPECT_GT(audio.playEffect("sound/click.ogg"), ids[2]);
}

TEST_F(AudioEngineTest, UnloadingAnEffectStopsOnlyItsOwnInstances)
{
    unsigned click = audio.playEffect("sound/click.ogg", true);
    unsigned tune = audio.playEffect("sound/tune.ogg", true);
    audio.playEffect("sound/click.ogg");
    // Two clicks are running, one looping and one not, and both have to go; the tune stays.
    audio.unloadEffect("sound/click.ogg");

    auto playing = audio.playingEffects();
    EXPECT_EQ(playing.count(click), 0u);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing.count(tune), 1u);
}

TEST_F(AudioEngineTest, BackgroundMusicPlaysPausesResumesAndStops)
{
    ASSERT_TRUE(audio.preloadBackgroundMusic("sound/tune.ogg"));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    ASSERT_TRUE(audio.playBackgroundMusic("sound/tune.ogg", true));
    EXPECT_EQ(audio.currentMusic(), full("sound/tune.ogg"));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Paused music still counts as current although it does not count as playing, so the two
    // questions can have different answers.
    EXPECT_EQ(audio.currentMusic(), full("sound/tune.ogg"));

    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isMusicPaused());
    // Thirty times the tune's length: looping music does not run out.
    audio.update(30.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");
    // Stopping ends the playback but keeps the piece loaded.
    EXPECT_TRUE(audio.isBackgroundMusicLoaded("sound/tune.ogg"));
    // Resuming stopped music does not bring it back.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MusicPlayedOnceEndsAndAnotherPieceReplacesIt)
{
    ASSERT_TRUE(audio.playBackgroundMusic("sound/tune.ogg", false));
    audio.update(0.5f);
    audio.pauseBackgroundMusic();
    audio.update(5.0f);
    EXPECT_EQ(audio.currentMusic(), full("sound/tune.ogg"));
    audio.resumeBackgroundMusic();
    // The tune had played 0.5 s of its 1.0 s before the pause, and the 5 s in between did not
    // count. Another 0.6 s brings it to 1.1 s, past its end.
    audio.update(0.6f);
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_FALSE(audio.isMusicPaused());

    ASSERT_TRUE(audio.playBackgroundMusic("sound/tune.ogg", true));
    // No stop is needed in between: the new piece takes the place of the looping one, which does
    // not come back when the new one ends.
    ASSERT_TRUE(audio.playBackgroundMusic("sound/long.ogg", false));
    EXPECT_EQ(audio.currentMusic(), full("sound/long.ogg"));
    audio.update(2.5f);
    EXPECT_EQ(audio.currentMusic(), "");
    // Both pieces stay loaded, the replaced one and the one that ran out.
    EXPECT_EQ(audio.loadedBackgroundMusic().size(), 2u);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndNaNIsIgnored)
{
    struct Case {
        float set;
        float expected;
    };
    // The order of the rows matters. The volume is not reset between them, so NaN is expected to
    // leave the 1.0 that the row with 7.0 has set; minus infinity, by contrast, is clamped to 0.
    const Case cases[] = {
        {0.25f, 0.25f},
        {-1.0f, 0.0f},
        {0.75f, 0.75f},
        {7.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        audio.setEffectsVolume(c.set);
        audio.setBackgroundMusicVolume(c.set);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.expected);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.expected);
    }
}

TEST_F(AudioEngineTest, ShutdownForgetsEverythingButTheVolumes)
{
    audio.setEffectsVolume(0.5f);
    audio.playEffect("sound/click.ogg", true);
    audio.playBackgroundMusic("sound/tune.ogg", true);
    audio.shutdown();
    // After shutdown the engine reports itself as silent, until a later init() gets a device.
    EXPECT_TRUE(audio.isSilent());
    EXPECT_TRUE(audio.loadedEffects().empty());
    EXPECT_TRUE(audio.playingEffects().empty());
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.5f);
}

// The device backend, on SDL's dummy audio driver: the same bookkeeping over real mixer channels.
TEST_F(AudioEngineTest, DeviceBackendKeepsTheSameBookkeeping)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio.init(false);
    // An assertion, because on the silent backend the rest would pass or fail without touching the
    // mixer.
    ASSERT_FALSE(audio.isSilent());

    // Looped, so the half-second click cannot reach its end while the checks are made.
    unsigned loop = audio.playEffect("sound/click.ogg", true);
    unsigned once = audio.playEffect("sound/long.ogg");
    ASSERT_NE(loop, 0u);
    ASSERT_GT(once, loop);
    audio.pauseEffect(loop);
    EXPECT_TRUE(audio.playingEffects().at(loop).paused);
    audio.resumeEffect(loop);
    EXPECT_FALSE(audio.playingEffects().at(loop).paused);
    audio.stopEffect(loop);
    EXPECT_EQ(audio.playingEffects().count(loop), 0u);
    audio.stopAllEffects();
    EXPECT_TRUE(audio.playingEffects().empty());

    // The mixer cannot decode it: nothing plays, one line names it.
    EXPECT_EQ(audio.playEffect("sound/noise.ogg"), 0u);
    EXPECT_EQ(audio.playEffect("sound/noise.ogg"), 0u);
    EXPECT_EQ(logsMentioning("noise.ogg"), 1);
    EXPECT_FALSE(audio.isEffectLoaded("sound/noise.ogg"));
    // A good stream with data after it is refused before the mixer's decoder sees it.
    root.write("sound/padded.ogg", root.read("sound/click.ogg") + std::string(1 << 20, 'x'));
    EXPECT_FALSE(audio.preloadEffect("sound/padded.ogg"));
    EXPECT_FALSE(audio.preloadBackgroundMusic("sound/padded.ogg"));
    // The effect and the music call are both refused, yet share a single line, as on the silent
    // backend.
    EXPECT_EQ(logsMentioning("padded.ogg"), 1);

    ASSERT_TRUE(audio.playBackgroundMusic("sound/tune.ogg", true));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_EQ(audio.currentMusic(), full("sound/tune.ogg"));
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_EQ(audio.currentMusic(), "");

    // The upper limit of 1 holds with a device as well.
    audio.setEffectsVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
}

// Sound on, but the mixer library is not installed, or a library of that name lacks the mixer's
// functions: one line says so, and the game's sounds go through the silent backend's bookkeeping
// as in a muted run. Once the library can be found again, the next start has the device.
TEST_F(AudioEngineTest, AMissingMixerLibraryLeavesTheRunSilentWithOneLogLine)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    struct Case {
        const char* soname;
        const char* reason;
    };
    // The two ways to fail: the first library cannot be found at all, and the second loads but
    // does not have the mixer's functions. Each has its own wording in the log.
    const Case cases[] = {
        {"libglacis-no-such-mixer.so.0", "cannot load the sound library libglacis-no-such-mixer.so.0"},
        {"libz.so.1", "the sound library libz.so.1 is incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soname);
        // Cleared for each case, since the exact number of lines is checked below.
        logLines.clear();
        engine::MixerLibrary::setSonameForTests(c.soname);
        audio.init(false);
        // Puts the usual library name back right after the attempt, so neither the last init() of
        // this test nor a later test looks for the wrong one.
        engine::MixerLibrary::setSonameForTests(nullptr);
        EXPECT_TRUE(audio.isSilent());
        // Checked first because the messages below read logLines[0]. With exactly one line, the
        // reason and the note about silence must both stand in it.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logsMentioning(c.reason), 1) << logLines[0];
        EXPECT_EQ(logsMentioning("sound is silent"), 1) << logLines[0];

        unsigned id = audio.playEffect("sound/click.ogg");
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(audio.playBackgroundMusic("sound/tune.ogg", true));
        EXPECT_EQ(audio.currentMusic(), full("sound/tune.ogg"));
        // Time passes through update() here, which shows the silent backend at work: 1.0 s is past
        // the click's 0.5 s.
        audio.update(1.0f);
        EXPECT_EQ(audio.playingEffects().count(id), 0u);
        // Playing sounds afterwards adds no further lines; the failure is told once per start.
        EXPECT_EQ(logLines.size(), 1u);
    }

    // An earlier failure is not held on to: init() tries the library again and gets the device.
    audio.init(false);
    EXPECT_FALSE(audio.isSilent());
}

}  // namespace
