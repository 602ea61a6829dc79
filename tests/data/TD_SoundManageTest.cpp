/*
 * Checks how the game's sound requests reach the audio engine and how the sound switch of the game
 * context in use governs them. Starting and loading pass only while the switch is on; stopping,
 * pausing, volumes and ending pass either way. While it is off, the manager remembers which music
 * the screen wants and whether it is paused, and starts that when the switch comes back on. The
 * fixture supplies short real sound files, a silent player whose state can be questioned, and a
 * context set as tdMain.
 */
#include "data/TD_SoundManage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "shell/TD_Main.h"
#include "support/OggFile.h"

namespace {

using glacis::test::LogCapture;
using glacis::test::ResourceRoot;
using glacis::test::TempFolder;

// The exact set that loading has to preload, each with a file on disk: one name more or fewer
// fails the comparison.
const std::vector<std::string> kEffects = {
    "count",    "go",        "btn_select",    "left_right_arrow", "building",
    "sell",     "add_enemy", "take_luobo",    "turret_select",    "turret_select_cancel",
    "get_gold", "xxp_fire",  "dc_fire",       "dj_fire",          "dt_fire",
    "hj_fire",  "hj_bomb",   "ice_fire",      "js_fire",          "tnt_fire",
    "death",    "death_1",   "death_2",       "death_3",          "death_4",
    "death_5",  "death_6",   "sprite_select", "new_turret",
};
const std::vector<std::string> kMusic = {"bg", "win", "lose"};

engine::AudioEngine& audio()
{
    return engine::AudioEngine::instance();
}

// Every sound of the game as a file in a resource folder of its own, the silent player, and a
// game context whose sound flag the test sets.
class SoundManager : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the folder, then the root from the sounds
    // written into it, then the context. Moving root above folder would write into a folder not
    // yet made.
    SoundManager() : root(writeSounds(folder))
    {
        audio().useSilentBackend();
        // Volumes live in the engine beyond a single test, so they go back to 1 here.
        audio().setEffectsVolume(1);
        audio().setBackgroundMusicVolume(1);
        tdMain = context;
    }
    ~SoundManager() override
    {
        context->setSoundOn(true);
        context->release();
        // Empties the player while the sound files are still on disk; folder and root go only
        // after this body.
        TD_SoundManage::soundEnd();
    }

    // One short sound copied under every name: the players refuse files that are not sounds.
    static std::string writeSounds(const TempFolder& folder)
    {
        const std::string sound = folder.file("sound.ogg");
        if (!glacis::test::writeOggFile(sound, 0.05)) return {};
        const std::string bytes = TempFolder::readFile(sound);
        for (const auto* names : {&kEffects, &kMusic}) {
            for (const std::string& name : *names) folder.write(path(name), bytes);
        }
        // Played on upgrades, never preloaded.
        folder.write(path("level"), bytes);
        return folder.path();
    }
    // Requests to the manager use this relative name, while the player reports the absolute one
    // from full(), so the checks compare with that.
    static std::string path(const std::string& name) { return "iphonehd/sound/" + name + ".ogg"; }
    std::string full(const std::string& name) const { return folder.file(path(name)); }
    std::vector<std::string> fullPaths(const std::vector<std::string>& names) const
    {
        std::vector<std::string> result;
        for (const std::string& name : names) result.push_back(full(name));
        // Sorted, as is the player's list through sorted(), because the order of loading does not
        // matter here.
        std::sort(result.begin(), result.end());
        return result;
    }
    static std::vector<std::string> sorted(std::vector<std::string> values)
    {
        std::sort(values.begin(), values.end());
        return values;
    }

    TempFolder folder;
    ResourceRoot root;
    TD_Main* context = new TD_Main;
};

TEST_F(SoundManager, LoadingPreloadsEffectsAndMusicAndUnloadingDropsOnlyTheEffects)
{
    TD_SoundManage::loadAllSound(true);
    EXPECT_EQ(sorted(audio().loadedEffects()), fullPaths(kEffects));
    EXPECT_EQ(sorted(audio().loadedBackgroundMusic()), fullPaths(kMusic));

    TD_SoundManage::loadAllSound(false);
    EXPECT_TRUE(audio().loadedEffects().empty());
    EXPECT_EQ(sorted(audio().loadedBackgroundMusic()), fullPaths(kMusic));
}

TEST_F(SoundManager, RequestsReachThePlayerWithSoundOn)
{
    unsigned id = TD_SoundManage::playSound(path("sell").c_str(), true);
    ASSERT_NE(id, 0u);
    // Checked with ASSERT_ because at() throws for an id that is not playing.
    ASSERT_EQ(audio().playingEffects().count(id), 1u);
    EXPECT_EQ(audio().playingEffects().at(id).path, full("sell"));
    EXPECT_TRUE(audio().playingEffects().at(id).loop);
    TD_SoundManage::pauseSound(id);
    EXPECT_TRUE(audio().playingEffects().at(id).paused);
    TD_SoundManage::stopSound(id);
    EXPECT_EQ(audio().playingEffects().count(id), 0u);

    TD_SoundManage::playSound(path("go").c_str(), false);
    TD_SoundManage::playSound(path("level").c_str(), false);
    EXPECT_EQ(audio().playingEffects().size(), 2u);
    TD_SoundManage::stopAllSound();
    EXPECT_TRUE(audio().playingEffects().empty());

    TD_SoundManage::playMusic(path("bg").c_str(), true);
    EXPECT_EQ(audio().currentMusic(), full("bg"));
    TD_SoundManage::pauseMusic();
    EXPECT_TRUE(audio().isMusicPaused());
    TD_SoundManage::stopMusic();
    EXPECT_EQ(audio().currentMusic(), "");
    // Stopping ends the piece but does not unload it.
    EXPECT_TRUE(audio().isBackgroundMusicLoaded(full("bg")));

    TD_SoundManage::setSoundVolume(0.25f);
    TD_SoundManage::setMusicVolume(0.75f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.75f);
}

TEST_F(SoundManager, WithSoundOffNothingStartsOrLoads)
{
    context->setSoundOn(false);
    // The log may still hold plays from an earlier test, which would make the empty check fail.
    audio().clearEffectPlayLog();
    TD_SoundManage::loadAllSound(true);
    EXPECT_EQ(TD_SoundManage::playSound(path("go").c_str(), false), 0u);
    TD_SoundManage::playMusic(path("win").c_str(), false);
    // Nothing was audible to resume, and resuming must not be a way round the switch.
    TD_SoundManage::resumeMusic();

    EXPECT_TRUE(audio().effectPlayLog().empty());
    EXPECT_TRUE(audio().playingEffects().empty());
    EXPECT_EQ(audio().currentMusic(), "");
    EXPECT_TRUE(audio().loadedEffects().empty());
    EXPECT_TRUE(audio().loadedBackgroundMusic().empty());
}

// Whatever plays (started before the switch went off, or by the engine itself) can always be
// stopped and paused, and the volumes are the player's whether or not it hears them.
TEST_F(SoundManager, StopsPausesAndVolumesReachThePlayerWhateverTheSwitch)
{
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        context->setSoundOn(on);
        // Started through the engine itself, since playSound() would refuse in the second round
        // and leave nothing to stop.
        const unsigned looping = audio().playEffect(full("sell"), true);
        const unsigned other = audio().playEffect(full("go"), false);
        ASSERT_TRUE(audio().playBackgroundMusic(full("bg"), true));

        TD_SoundManage::pauseSound(looping);
        EXPECT_TRUE(audio().playingEffects().at(looping).paused);
        TD_SoundManage::stopSound(looping);
        EXPECT_EQ(audio().playingEffects().count(looping), 0u);
        TD_SoundManage::stopAllSound();
        EXPECT_EQ(audio().playingEffects().count(other), 0u);
        TD_SoundManage::pauseMusic();
        EXPECT_TRUE(audio().isMusicPaused());
        TD_SoundManage::stopMusic();
        EXPECT_EQ(audio().currentMusic(), "");

        // A different value in each round, so the second cannot pass on what the first left: 0.25
        // and 0.125, then 0.75 and 0.375.
        const float volume = on ? 0.25f : 0.75f;
        TD_SoundManage::setSoundVolume(volume);
        TD_SoundManage::setMusicVolume(volume / 2);
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), volume);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), volume / 2);
    }
}

TEST_F(SoundManager, EndingThePlayerActsWhateverTheSwitch)
{
    TD_SoundManage::loadAllSound(true);
    TD_SoundManage::playSound(path("sell").c_str(), true);
    TD_SoundManage::playMusic(path("bg").c_str(), true);
    context->setSoundOn(false);
    // Unlike loadAllSound(false), this drops the music as well as the effects.
    TD_SoundManage::soundEnd();
    EXPECT_TRUE(audio().loadedEffects().empty());
    EXPECT_TRUE(audio().loadedBackgroundMusic().empty());
}

// The switch goes off and on while screens come and go: off silences at once, on starts the
// looping music of the screen now shown, paused if the game is in the background.
TEST_F(SoundManager, TheSwitchSilencesAtOnceAndBringsBackTheScreensMusic)
{
    struct Case {
        const char* name;
        // Runs with the switch off, when requests change only what is remembered.
        std::function<void()> whileOff;
        std::string musicAfter;  // "" for none
        bool pausedAfter;
    };
    // The last request counts: "lose" replaces "bg", while "win", played once, replaces it with
    // nothing, as its moment has passed by then. Pausing is remembered apart from the piece, so
    // "bg" comes back paused unless resumeMusic() follows.
    const Case cases[] = {
        {"the same screen", [] {}, "bg", false},
        {"another screen's music", [] { TD_SoundManage::playMusic(path("lose").c_str(), true); }, "lose", false},
        {"a piece played once", [] { TD_SoundManage::playMusic(path("win").c_str(), false); }, "", false},
        {"a screen without music", [] { TD_SoundManage::stopMusic(); }, "", false},
        {"back into a screen with music",
         [] {
             TD_SoundManage::stopMusic();
             TD_SoundManage::playMusic(path("bg").c_str(), true);
         },
         "bg", false},
        {"in the background", [] { TD_SoundManage::pauseMusic(); }, "bg", true},
        {"back from the background",
         [] {
             TD_SoundManage::pauseMusic();
             TD_SoundManage::resumeMusic();
         },
         "bg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context->setSoundOn(true);
        TD_SoundManage::playMusic(path("bg").c_str(), true);
        // A looping effect does not end by itself, so its absence after the switch goes off is the
        // switch's doing.
        TD_SoundManage::playSound(path("sell").c_str(), true);
        ASSERT_TRUE(audio().isBackgroundMusicPlaying());

        context->setSoundOn(false);
        EXPECT_EQ(audio().currentMusic(), "");
        EXPECT_TRUE(audio().playingEffects().empty());
        c.whileOff();
        // Even a new request stays silent until the switch is on again.
        EXPECT_EQ(audio().currentMusic(), "");

        context->setSoundOn(true);
        EXPECT_EQ(audio().currentMusic(), c.musicAfter.empty() ? "" : full(c.musicAfter));
        EXPECT_EQ(audio().isMusicPaused(), c.pausedAfter);
        EXPECT_TRUE(audio().playingEffects().empty()) << "effects belong to their moment";
        // Ends the piece, which may be paused, before the next case starts its own.
        TD_SoundManage::stopMusic();
    }
}

TEST_F(SoundManager, TheFlagIsReadAtEveryRequest)
{
    context->setSoundOn(false);
    EXPECT_EQ(TD_SoundManage::playSound(path("go").c_str(), false), 0u);
    context->setSoundOn(true);
    EXPECT_NE(TD_SoundManage::playSound(path("go").c_str(), false), 0u);
    // Only the second request was played; the refused one left no entry and was not kept for
    // later.
    EXPECT_EQ(audio().effectPlayLog(), std::vector<std::string>{full("go")});
}

TEST_F(SoundManager, AMissingSoundPlaysNothingAndIsNamedOnce)
{
    LogCapture log;
    EXPECT_EQ(TD_SoundManage::playSound("iphonehd/sound/none.ogg", false), 0u);
    EXPECT_EQ(TD_SoundManage::playSound("iphonehd/sound/none.ogg", false), 0u);
    // A null name also gives 0, but without a log line, so the two failed requests above account
    // for the one line found.
    EXPECT_EQ(TD_SoundManage::playSound(nullptr, false), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("iphonehd/sound/none.ogg"), std::string::npos);
}

}  // namespace

namespace {

// The switch is the context's: a context that switched sound off and went leaves the next one
// with sound, and a context that is not the one in use does not silence it.
TEST_F(SoundManager, TheSwitchIsTheContextInUsesAndGoesWithIt)
{
    TD_SoundManage::loadAllSound(true);
    // Its switch has no effect, because tdMain still points to the fixture's context.
    TD_Main* other = new TD_Main;
    other->setSoundOn(false);
    EXPECT_NE(TD_SoundManage::playSound(path("sell").c_str(), false), 0u) << "another context's switch";
    other->release();

    context->setSoundOn(false);
    EXPECT_EQ(TD_SoundManage::playSound(path("sell").c_str(), false), 0u);
    context->release();
    // The context just released was the one switched off. The new one has to be set as tdMain, and
    // it takes the member's place so that the destructor releases it.
    context = new TD_Main;
    tdMain = context;
    EXPECT_NE(TD_SoundManage::playSound(path("sell").c_str(), false), 0u) << "the next context starts with sound";
}

}  // namespace
