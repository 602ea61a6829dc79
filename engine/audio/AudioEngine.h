#pragma once
// Sound effects and background music by file path. The engine keeps its own bookkeeping of what
// is loaded and what plays, the same whichever backend makes the sound: the SDL_mixer backend when
// an audio device opens, else a silent one. Tests read that bookkeeping to see what the game asked
// for.
//
// Paths are resolved through FileUtils (names below the resource root or absolute paths); the
// bookkeeping and the queries use the resolved full path, and a query resolves its argument the
// same way. A file that cannot be found or decoded costs one log line per path and plays nothing.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/SpareNodes.h"

namespace engine {

class AudioBackend;

struct PlayingEffect {
    std::string path;  // resolved full path
    bool loop = false;
    bool paused = false;
};

class AudioEngine {
public:
    static AudioEngine& instance();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens the device unless `silent`; falls back to the silent backend (logged) when it cannot.
    // Starting again first shuts the current backend down.
    void init(bool silent);
    // Stops and releases everything and returns to the silent backend with empty bookkeeping.
    // Volumes are kept.
    void shutdown();
    // The same as init(true): for headless runs and tests.
    void useSilentBackend() { init(true); }
    bool isSilent() const;

    // Effects.
    bool preloadEffect(const std::string& path);
    // Stops the effect's playing instances first.
    void unloadEffect(const std::string& path);
    // Loads the effect when needed. Returns a new id, unique and increasing for the whole run, or
    // 0 when nothing could be played.
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    // Background music: one piece at a time; playing another replaces it.
    bool preloadBackgroundMusic(const std::string& path);
    bool playBackgroundMusic(const std::string& path, bool loop = true);
    // Stops without releasing: the music stays loaded.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Sounding now: started, not stopped or finished, not paused.
    bool isBackgroundMusicPlaying() const;

    // Volumes in 0..1; values outside are clamped, NaN is ignored.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }

    // Advances the silent backend's clock so that non-looping effects and music end after their
    // length (read from the Ogg file). The frame loop calls it with the unscaled frame time; the
    // device backend keeps its own time and ignores it.
    void update(float seconds);

    // Bookkeeping, whatever the backend.
    bool isEffectLoaded(const std::string& path) const;
    std::vector<std::string> loadedEffects() const;
    bool isBackgroundMusicLoaded(const std::string& path) const;
    std::vector<std::string> loadedBackgroundMusic() const;
    // Effects that still sound or are paused, by id.
    std::map<unsigned, PlayingEffect> playingEffects() const;
    // The music playing or paused, "" when none.
    std::string currentMusic() const;
    bool isMusicPaused() const;
    // Every effect that started, in play order (full paths): the last kPlayLogLength of them.
    std::vector<std::string> effectPlayLog() const;
    void clearEffectPlayLog() { m_playLog.clear(); }
    static constexpr std::size_t kPlayLogLength = 4096;

private:
    AudioEngine();
    std::string resolve(const std::string& path) const;
    // The full path of an existing file, or "" after logging (once per path) that it is missing.
    std::string resolveOrLog(const std::string& path);
    void logOnce(const std::string& path, const std::string& message);
    bool loadEffect(const std::string& fullPath);
    bool loadMusic(const std::string& fullPath);
    void setEffectPaused(unsigned id, bool paused);
    // Forgets effects and music that ended on their own.
    void reap() const;
    // Forgets the effect's bookkeeping, keeping its entries' storage for the next effect.
    void forgetEffect(unsigned id) const;
    void logPlay(const std::string& fullPath);

    std::unique_ptr<AudioBackend> m_backend;
    std::set<std::string> m_loadedEffects;
    std::set<std::string> m_loadedMusic;
    std::set<std::string> m_reported;
    // Mutable: finished voices are dropped lazily, also from the const queries.
    mutable std::map<unsigned, PlayingEffect> m_playing;
    mutable std::map<unsigned, int> m_voices;  // effect id -> backend voice
    // Effects come and go with every shot: their entries are reused.
    mutable SpareNodes<std::map<unsigned, PlayingEffect>> m_spareEffects;
    mutable SpareNodes<std::map<unsigned, int>> m_spareVoices;
    mutable std::string m_music;
    mutable bool m_musicPaused = false;
    // The play log points into the paths ever played, which stay until shutdown; it is kept
    // within its length, so a long session neither grows it nor reallocates it.
    std::set<std::string> m_playedPaths;
    std::vector<const std::string*> m_playLog;
    unsigned m_lastId = 0;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
};

}  // namespace engine
