#pragma once
// Sound through SDL_mixer (as loaded by MixerLibrary) on the default audio device. Every sound is checked as a SoundFile
// first. Effects are decoded whole when loaded and play on a fixed set of mixer channels; the
// channel is the voice.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the device; null with `error` set when there is none.
    static std::unique_ptr<MixerAudioBackend> open(const MixerLibrary& mixer, std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool isSilent() const override { return false; }

    bool loadEffect(const std::string& path, std::string& error) override;
    void unloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop) override;
    void stopEffect(int voice) override;
    void pauseEffect(int voice) override;
    void resumeEffect(int voice) override;
    bool isEffectActive(int voice) const override;
    void setEffectsVolume(float volume) override;

    bool loadMusic(const std::string& path, std::string& error) override;
    bool playMusic(const std::string& path, bool loop, std::string& error) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicActive() const override;
    void setMusicVolume(float volume) override;

    void advance(float) override {}

private:
    explicit MixerAudioBackend(const MixerLibrary& mixer) : m_mix(mixer) {}
    bool isVoice(int voice) const { return voice >= 0 && voice < m_channels; }

    const MixerLibrary& m_mix;  // loaded for the whole process
    std::map<std::string, Mix_Chunk*> m_effects;
    struct LoadedMusic {
        Mix_Music* music;
        std::unique_ptr<std::vector<unsigned char>> bytes;
    };
    std::map<std::string, LoadedMusic> m_music;
    int m_channels = 0;
};

}  // namespace engine
