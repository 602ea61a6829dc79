#pragma once
// SDL_mixer's functions, from the library loaded by its Debian soname when sound is first wanted:
// its decoders bring some thirty more libraries (MIDI, MOD, MP3, FLAC, JACK ...) whose loading a
// muted game should not pay for. The browser build links it, and takes the same table.
#include <SDL_mixer.h>

#include <string>

namespace engine {

#define GLACIS_MIXER_FUNCTIONS(F)                                                                                    \
    F(Mix_Init) F(Mix_Quit) F(Mix_OpenAudio) F(Mix_CloseAudio) F(Mix_AllocateChannels) F(Mix_LoadWAV_RW)            \
    F(Mix_FreeChunk) F(Mix_GetChunk) F(Mix_PlayChannelTimed) F(Mix_HaltChannel) F(Mix_Pause) F(Mix_Resume)           \
    F(Mix_Playing) F(Mix_Volume) F(Mix_LoadMUS_RW) F(Mix_FreeMusic) F(Mix_PlayMusic) F(Mix_HaltMusic)                \
    F(Mix_PauseMusic) F(Mix_ResumeMusic) F(Mix_PlayingMusic) F(Mix_VolumeMusic)

struct MixerLibrary {
    // The library the desktop loads; never a name from outside the program.
    static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

    // The functions, loaded on the first call that succeeds and kept for the process; null with
    // `error` set (naming the library) when it or one of its functions is missing.
    static const MixerLibrary* load(std::string& error);
    // For tests: the soname the next loads try, as a library that is not installed would be.
    // Null restores kSoname.
    static void setSonameForTests(const char* soname);

#define GLACIS_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
    GLACIS_MIXER_FUNCTIONS(GLACIS_MIXER_MEMBER)
#undef GLACIS_MIXER_MEMBER
};

}  // namespace engine
