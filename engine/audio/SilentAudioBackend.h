#pragma once
// Plays nothing and keeps time: an effect or a piece of music that does not loop ends once
// advance() has passed its length. Sounds are checked as SoundFiles when loaded, as the mixer
// checks them, so a headless run refuses (and the engine logs) the sounds a player would miss.
#include <limits>
#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/base/SpareNodes.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    bool isSilent() const override { return true; }

    bool loadEffect(const std::string& path, std::string& error) override;
    void unloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop) override;
    void stopEffect(int voice) override;
    void pauseEffect(int voice) override;
    void resumeEffect(int voice) override;
    bool isEffectActive(int voice) const override;
    void setEffectsVolume(float) override {}

    bool loadMusic(const std::string& path, std::string& error) override;
    bool playMusic(const std::string& path, bool loop, std::string& error) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicActive() const override { return m_music.remaining > 0; }
    void setMusicVolume(float) override {}

    void advance(float seconds) override;

private:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    struct Voice {
        double remaining = 0;  // seconds; kForever for loops
        bool paused = false;
    };

    static Voice start(double length, bool loop);

    std::map<std::string, double> m_effectLengths;
    std::map<std::string, double> m_musicLengths;
    std::map<int, Voice> m_voices;
    SpareNodes<std::map<int, Voice>> m_spareVoices;
    Voice m_music;
    int m_nextVoice = 0;
};

}  // namespace engine
