#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

namespace engine {

namespace {

const char* soname = MixerLibrary::kSoname;
MixerLibrary loaded;
bool ready = false;

}  // namespace

void MixerLibrary::setSonameForTests(const char* name)
{
    soname = name ? name : kSoname;
    ready = false;
}

const MixerLibrary* MixerLibrary::load(std::string& error)
{
    if (ready) return &loaded;
#ifdef __EMSCRIPTEN__
    (void)error;
#define GLACIS_MIXER_LINK(name) loaded.name = &::name;
    GLACIS_MIXER_FUNCTIONS(GLACIS_MIXER_LINK)
#undef GLACIS_MIXER_LINK
#else
    void* library = SDL_LoadObject(soname);
    if (!library) {
        error = std::string("cannot load the sound library ") + soname + " (" + SDL_GetError() + ")";
        return nullptr;
    }
    MixerLibrary found;
    bool complete = true;
#define GLACIS_MIXER_FIND(name)                                                                                       \
    found.name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(library, #name));                               \
    complete = complete && found.name != nullptr;
    GLACIS_MIXER_FUNCTIONS(GLACIS_MIXER_FIND)
#undef GLACIS_MIXER_FIND
    if (!complete) {
        error = std::string("the sound library ") + soname + " is incomplete (" + SDL_GetError() + ")";
        SDL_UnloadObject(library);
        return nullptr;
    }
    // Kept loaded: the mixer's threads and atexit handlers may outlive any owner here.
    loaded = found;
#endif
    ready = true;
    return &loaded;
}

}  // namespace engine
