/*
 * Simulates playback with countdowns. Loading stores a file's duration under its path, playing
 * copies that duration into a voice, and advance() subtracts elapsed time until the voice runs
 * out. Effects live in a map keyed by voice number, while music has a single slot that a new piece
 * overwrites.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/SoundFile.h"

namespace engine {

SilentAudioBackend::Voice SilentAudioBackend::start(double length, bool loop)
{
    return Voice{loop ? kForever : length, false};
}

bool SilentAudioBackend::loadEffect(const std::string& path, std::string& error)
{
    if (m_effectLengths.count(path)) return true;
    std::optional<SoundFile> sound = SoundFile::read(path, error);
    if (!sound) return false;
    m_effectLengths.emplace(path, sound->duration());
    return true;
}

void SilentAudioBackend::unloadEffect(const std::string& path)
{
    m_effectLengths.erase(path);
}

int SilentAudioBackend::playEffect(const std::string& path, bool loop)
{
    auto it = m_effectLengths.find(path);
    if (it == m_effectLengths.end()) return -1;
    // Numbers count up, so a handle to a finished effect does not reach a newer one.
    int voice = m_nextVoice++;
    // insert() may hand back a node still holding an old voice, so the whole Voice is assigned,
    // which also clears a stale paused flag.
    m_spareVoices.insert(m_voices, voice) = start(it->second, loop);
    return voice;
}

void SilentAudioBackend::stopEffect(int voice)
{
    m_spareVoices.erase(m_voices, voice);
}

void SilentAudioBackend::pauseEffect(int voice)
{
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.paused = true;
}

void SilentAudioBackend::resumeEffect(int voice)
{
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.paused = false;
}

bool SilentAudioBackend::isEffectActive(int voice) const
{
    return m_voices.count(voice) != 0;
}

bool SilentAudioBackend::loadMusic(const std::string& path, std::string& error)
{
    if (m_musicLengths.count(path)) return true;
    std::optional<SoundFile> sound = SoundFile::read(path, error);
    if (!sound) return false;
    m_musicLengths.emplace(path, sound->duration());
    return true;
}

bool SilentAudioBackend::playMusic(const std::string& path, bool loop, std::string& error)
{
    auto it = m_musicLengths.find(path);
    if (it == m_musicLengths.end()) {
        error = "not loaded";
        return false;
    }
    m_music = start(it->second, loop);
    return true;
}

void SilentAudioBackend::stopMusic()
{
    m_music = Voice{};
}

void SilentAudioBackend::pauseMusic()
{
    m_music.paused = true;
}

void SilentAudioBackend::resumeMusic()
{
    m_music.paused = false;
}

void SilentAudioBackend::advance(float seconds)
{
    // A 1.0 s effect advanced by 0.4 s goes to 0.6, 0.2, then about -0.2, and is erased on the
    // third call. Infinity minus a finite step stays infinity, so loops remain.
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (!it->second.paused) it->second.remaining -= seconds;
        it = it->second.remaining > 0 ? std::next(it) : m_spareVoices.erase(m_voices, it);
    }
    if (!m_music.paused) m_music.remaining -= seconds;
}

}  // namespace engine
