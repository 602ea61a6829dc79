#include "engine/nodes/FontLibrary.h"

#include <SDL.h>

namespace engine {

namespace {

const char* ttfSoname = FontLibrary::kTtfSoname;
const char* fontconfigSoname = FontLibrary::kFontconfigSoname;
FontLibrary loaded;
enum class State { Untried, Ready, Failed } state = State::Untried;

#ifndef __EMSCRIPTEN__
// The library of `soname`, or null with `error` set.
void* open(const char* soname, std::string& error)
{
    void* library = SDL_LoadObject(soname);
    if (!library) error = std::string("cannot load the text library ") + soname + " (" + SDL_GetError() + ")";
    return library;
}

void incomplete(const char* soname, void* library, std::string& error)
{
    error = std::string("the text library ") + soname + " is incomplete (" + SDL_GetError() + ")";
    SDL_UnloadObject(library);
}
#endif

bool loadAll(FontLibrary& found, std::string& error)
{
#ifdef __EMSCRIPTEN__
    (void)error;
#define GLACIS_FONT_LINK(name) found.name = &::name;
    GLACIS_TTF_FUNCTIONS(GLACIS_FONT_LINK)
#undef GLACIS_FONT_LINK
    return true;
#else
    bool complete = true;
#define GLACIS_FONT_FIND(name)                                                                                        \
    found.name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(library, #name));                               \
    complete = complete && found.name != nullptr;
    // Kept loaded once complete: fonts opened from them live as long as the process.
    void* library = open(ttfSoname, error);
    if (!library) return false;
    GLACIS_TTF_FUNCTIONS(GLACIS_FONT_FIND)
    if (!complete) {
        incomplete(ttfSoname, library, error);
        return false;
    }
#if GLACIS_FONTCONFIG
    library = open(fontconfigSoname, error);
    if (!library) return false;
    GLACIS_FONTCONFIG_FUNCTIONS(GLACIS_FONT_FIND)
    if (!complete) {
        incomplete(fontconfigSoname, library, error);
        return false;
    }
#endif
#undef GLACIS_FONT_FIND
    return true;
#endif
}

}  // namespace

void FontLibrary::setSonamesForTests(const char* ttf, const char* fontconfig)
{
    ttfSoname = ttf ? ttf : kTtfSoname;
    fontconfigSoname = fontconfig ? fontconfig : kFontconfigSoname;
    state = State::Untried;
}

const FontLibrary* FontLibrary::load(std::string& error)
{
    if (state == State::Untried) {
        FontLibrary found;
        state = loadAll(found, error) ? State::Ready : State::Failed;
        if (state == State::Ready) loaded = found;
    }
    return state == State::Ready ? &loaded : nullptr;
}

}  // namespace engine
