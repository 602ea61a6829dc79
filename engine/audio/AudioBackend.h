#pragma once
// What makes the sound behind AudioEngine. The engine keeps the bookkeeping; a backend only plays.
// Paths are full paths of existing files. A voice is the backend's handle of one playing effect.
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool isSilent() const = 0;

    // Keeps a decoded effect; false with `error` set when the file cannot be used.
    virtual bool loadEffect(const std::string& path, std::string& error) = 0;
    // Called once no voice plays the effect.
    virtual void unloadEffect(const std::string& path) = 0;
    // Starts a loaded effect: a voice >= 0, or -1 when none is free.
    virtual int playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(int voice) = 0;
    virtual void pauseEffect(int voice) = 0;
    virtual void resumeEffect(int voice) = 0;
    // Still sounding or paused; a voice that ended may be handed out again.
    virtual bool isEffectActive(int voice) const = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual bool loadMusic(const std::string& path, std::string& error) = 0;
    // Plays loaded music, replacing what played.
    virtual bool playMusic(const std::string& path, bool loop, std::string& error) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Started and neither stopped nor finished; paused music is active.
    virtual bool isMusicActive() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Time passed for a backend without a clock of its own.
    virtual void advance(float seconds) = 0;
};

}  // namespace engine
