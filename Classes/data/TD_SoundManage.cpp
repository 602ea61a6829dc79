#include "data/TD_SoundManage.h"

#include <array>
#include <map>
#include <string_view>

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"

namespace {

// The size must match the list. More entries than 29 do not compile, while fewer would leave null
// pointers at the end, which fullPath turns into empty paths.
constexpr std::array<const char*, 29> kEffects = {
    "iphonehd/sound/count.ogg",         "iphonehd/sound/go.ogg",
    "iphonehd/sound/btn_select.ogg",    "iphonehd/sound/left_right_arrow.ogg",
    "iphonehd/sound/building.ogg",      "iphonehd/sound/sell.ogg",
    "iphonehd/sound/add_enemy.ogg",     "iphonehd/sound/take_luobo.ogg",
    "iphonehd/sound/turret_select.ogg", "iphonehd/sound/turret_select_cancel.ogg",
    "iphonehd/sound/get_gold.ogg",      "iphonehd/sound/xxp_fire.ogg",
    "iphonehd/sound/dc_fire.ogg",       "iphonehd/sound/dj_fire.ogg",
    "iphonehd/sound/dt_fire.ogg",       "iphonehd/sound/hj_fire.ogg",
    "iphonehd/sound/hj_bomb.ogg",       "iphonehd/sound/ice_fire.ogg",
    "iphonehd/sound/js_fire.ogg",       "iphonehd/sound/tnt_fire.ogg",
    "iphonehd/sound/death.ogg",         "iphonehd/sound/death_1.ogg",
    "iphonehd/sound/death_2.ogg",       "iphonehd/sound/death_3.ogg",
    "iphonehd/sound/death_4.ogg",       "iphonehd/sound/death_5.ogg",
    "iphonehd/sound/death_6.ogg",       "iphonehd/sound/sprite_select.ogg",
    "iphonehd/sound/new_turret.ogg",
};

// These are only preloaded; loadAllSound has no matching unload for them.
constexpr std::array<const char*, 3> kMusic = {
    "iphonehd/sound/bg.ogg",
    "iphonehd/sound/win.ogg",
    "iphonehd/sound/lose.ogg",
};

// What the screen asked for last, heard or not: the switch going on brings it back.
struct ScreenMusic {
    std::string path;
    bool loop = false;
    bool paused = false;
};
ScreenMusic g_screenMusic;

// Read at every request: the host may answer its sound query at any time. Before launch no
// context has set it and the default, on, holds.
bool g_soundSwitch = true;

bool soundOn()
{
    return g_soundSwitch;
}

engine::AudioEngine& audio()
{
    return engine::AudioEngine::instance();
}

// A path that does not resolve goes on as given, so that the audio player's one line about the
// missing file names it.
std::string fullPath(const char* path)
{
    // Null has to stop here, because building a std::string from a null pointer is undefined.
    if (!path) return {};
    std::string full = engine::FileUtils::instance().fullPathForFilename(path);
    return full.empty() ? std::string(path) : full;
}

// The full paths of the sounds found so far, while the resource search stays as it was: a shot's
// sound is not looked up on disk again for every shot. Null when the sound is not found.
const std::string* foundSound(const char* path)
{
    static unsigned generation = 0;
    static std::map<std::string, std::string, std::less<>> found;
    const engine::FileUtils& files = engine::FileUtils::instance();
    if (files.getSearchGeneration() != generation) {
        found.clear();
        generation = files.getSearchGeneration();
    }
    if (auto known = found.find(std::string_view(path)); known != found.end()) return &known->second;
    std::string full = files.fullPathForFilename(path);
    if (full.empty()) return nullptr;
    return &found.emplace(path, std::move(full)).first->second;
}

}  // namespace

void TD_SoundManage::loadAllSound(bool load)
{
    // The flag governs both directions: with sound off, a call to unload leaves the effects as
    // they are.
    if (!soundOn()) return;
    for (const char* effect : kEffects) {
        if (load) {
            audio().preloadEffect(fullPath(effect));
        } else {
            audio().unloadEffect(fullPath(effect));
        }
    }
    // Unloading ends here, so the music is left alone.
    if (!load) return;
    for (const char* music : kMusic) audio().preloadBackgroundMusic(fullPath(music));
}

unsigned TD_SoundManage::playSound(const char* path, bool loop)
{
    if (!soundOn() || !path) return 0;
    if (const std::string* full = foundSound(path)) return audio().playEffect(*full, loop);
    return audio().playEffect(fullPath(path), loop);
}

void TD_SoundManage::playMusic(const char* path, bool loop)
{
    if (!path) return;
    g_screenMusic = {path, loop, false};
    if (soundOn()) audio().playBackgroundMusic(fullPath(path), loop);
}

void TD_SoundManage::stopMusic()
{
    g_screenMusic = {};
    audio().stopBackgroundMusic();
}

void TD_SoundManage::pauseMusic()
{
    g_screenMusic.paused = true;
    audio().pauseBackgroundMusic();
}

void TD_SoundManage::resumeMusic()
{
    g_screenMusic.paused = false;
    if (soundOn()) audio().resumeBackgroundMusic();
}

void TD_SoundManage::stopAllSound()
{
    audio().stopAllEffects();
}

void TD_SoundManage::stopSound(unsigned id)
{
    audio().stopEffect(id);
}

void TD_SoundManage::pauseSound(unsigned id)
{
    audio().pauseEffect(id);
}

void TD_SoundManage::setSoundVolume(float volume)
{
    audio().setEffectsVolume(volume);
}

void TD_SoundManage::setMusicVolume(float volume)
{
    audio().setBackgroundMusicVolume(volume);
}

void TD_SoundManage::soundEnd()
{
    g_screenMusic = {};
    resetSoundSwitch();
    audio().shutdown();
}

void TD_SoundManage::applySoundSwitch()
{
    if (!soundOn()) {
        audio().stopBackgroundMusic();
        audio().stopAllEffects();
        return;
    }
    if (g_screenMusic.path.empty() || !g_screenMusic.loop) return;
    audio().playBackgroundMusic(fullPath(g_screenMusic.path.c_str()), true);
    if (g_screenMusic.paused) audio().pauseBackgroundMusic();
}

void TD_SoundManage::setSoundSwitch(bool on)
{
    if (on == g_soundSwitch) return;
    g_soundSwitch = on;
    applySoundSwitch();
}

void TD_SoundManage::resetSoundSwitch()
{
    g_soundSwitch = true;
}
