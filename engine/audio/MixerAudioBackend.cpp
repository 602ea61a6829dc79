/*
 * Plays sounds through the SDL_mixer functions held in m_mix. open brings up SDL audio, the Ogg
 * decoder, the device and the channels in that order, and the destructor takes them down again.
 * Loading reads a file through SoundFile and keeps the resulting chunk or music by path, for the
 * play methods to look up. A voice is a channel number, checked by isVoice before use.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <cmath>

#include "engine/audio/MixerLibrary.h"
#include "engine/audio/SoundFile.h"

namespace engine {

namespace {
// Enough for the bursts of shots and deaths of a busy wave; an effect beyond them is dropped.
constexpr int kChannels = 32;

int mixerVolume(float volume)
{
    // Scales 0..1 to the mixer's whole steps, rounding to the nearest: with a maximum of 128, 0.5
    // gives 64.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(const MixerLibrary& mixer, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if ((mixer.Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        // The error is copied before the clean-up, whose own calls could replace it. Each failure
        // undoes just the steps that had succeeded.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (mixer.Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = SDL_GetError();
        mixer.Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(mixer));
    // Keeps the count the mixer really allocated, which is the bound isVoice checks.
    backend->m_channels = mixer.Mix_AllocateChannels(kChannels);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend()
{
    // Playback stops before the sounds are freed, and they are freed before the device closes. The
    // music's bytes go last, with the members.
    m_mix.Mix_HaltChannel(-1);
    m_mix.Mix_HaltMusic();
    for (auto& [path, chunk] : m_effects) m_mix.Mix_FreeChunk(chunk);
    for (auto& [path, music] : m_music) m_mix.Mix_FreeMusic(music.music);
    m_mix.Mix_CloseAudio();
    m_mix.Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::loadEffect(const std::string& path, std::string& error)
{
    if (m_effects.count(path)) return true;
    std::optional<SoundFile> sound = SoundFile::read(path, error);
    if (!sound) return false;
    // The chunk is decoded in full here, so the file's bytes may go when this method returns. The
    // final 1 makes the mixer free the SDL_RWops.
    Mix_Chunk* chunk = m_mix.Mix_LoadWAV_RW(
        SDL_RWFromConstMem(sound->bytes().data(), static_cast<int>(sound->bytes().size())), 1);
    if (!chunk) {
        error = SDL_GetError();
        return false;
    }
    m_effects.emplace(path, chunk);
    return true;
}

void MixerAudioBackend::unloadEffect(const std::string& path)
{
    auto it = m_effects.find(path);
    if (it == m_effects.end()) return;
    // The mixer must not read a freed chunk on its own thread.
    for (int channel = 0; channel < m_channels; ++channel) {
        if (m_mix.Mix_GetChunk(channel) == it->second) m_mix.Mix_HaltChannel(channel);
    }
    m_mix.Mix_FreeChunk(it->second);
    m_effects.erase(it);
}

int MixerAudioBackend::playEffect(const std::string& path, bool loop)
{
    auto it = m_effects.find(path);
    if (it == m_effects.end()) return -1;
    // The first -1 picks any free channel and the last sets no time limit. The loop count is of
    // extra rounds: 0 plays once, -1 repeats forever.
    int channel = m_mix.Mix_PlayChannelTimed(-1, it->second, loop ? -1 : 0, -1);
    return channel < 0 ? -1 : channel;
}

void MixerAudioBackend::stopEffect(int voice)
{
    // The check matters: the mixer takes -1 to mean all channels, so a failed play's voice would
    // stop every effect.
    if (isVoice(voice)) m_mix.Mix_HaltChannel(voice);
}

void MixerAudioBackend::pauseEffect(int voice)
{
    if (isVoice(voice)) m_mix.Mix_Pause(voice);
}

void MixerAudioBackend::resumeEffect(int voice)
{
    if (isVoice(voice)) m_mix.Mix_Resume(voice);
}

bool MixerAudioBackend::isEffectActive(int voice) const
{
    // A paused channel still counts as playing for the mixer.
    return isVoice(voice) && m_mix.Mix_Playing(voice) != 0;
}

void MixerAudioBackend::setEffectsVolume(float volume)
{
    m_mix.Mix_Volume(-1, mixerVolume(volume));
}

bool MixerAudioBackend::loadMusic(const std::string& path, std::string& error)
{
    if (m_music.count(path)) return true;
    std::optional<SoundFile> sound = SoundFile::read(path, error);
    if (!sound) return false;
    // Music is decoded while it plays, from bytes that must outlive it.
    auto bytes = std::make_unique<std::vector<unsigned char>>(sound->bytes());
    Mix_Music* music = m_mix.Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!music) {
        error = SDL_GetError();
        return false;
    }
    // Moving the unique_ptr leaves the vector where it is, so the address given to the mixer stays
    // valid.
    m_music.emplace(path, LoadedMusic{music, std::move(bytes)});
    return true;
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop, std::string& error)
{
    auto it = m_music.find(path);
    if (it == m_music.end()) {
        error = "not loaded";
        return false;
    }
    // For music a count of 1 plays once; -1 repeats forever.
    if (m_mix.Mix_PlayMusic(it->second.music, loop ? -1 : 1) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void MixerAudioBackend::stopMusic()
{
    m_mix.Mix_HaltMusic();
}

void MixerAudioBackend::pauseMusic()
{
    m_mix.Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic()
{
    m_mix.Mix_ResumeMusic();
}

bool MixerAudioBackend::isMusicActive() const
{
    // Paused music still counts as playing for the mixer, as AudioBackend requires.
    return m_mix.Mix_PlayingMusic() != 0;
}

void MixerAudioBackend::setMusicVolume(float volume)
{
    m_mix.Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace engine
