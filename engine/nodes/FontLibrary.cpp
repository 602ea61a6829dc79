/*
 * Fills one process-wide table of text-library function pointers, by linking in the browser build
 * and by run-time lookup elsewhere, and remembers success or failure so that later loads do no
 * work until the sonames are set again.
 */
#include "engine/nodes/FontLibrary.h"

#include "engine/platform/SystemLibrary.h"

namespace engine {

namespace {

const char* ttfSoname = FontLibrary::kTtfSoname;
const char* fontconfigSoname = FontLibrary::kFontconfigSoname;
FontLibrary loaded;
enum class State { Untried, Ready, Failed } state = State::Untried;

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
// The lookup stands left of && so that it runs for every name, even after one has failed.
#define GLACIS_FONT_FIND(name) complete = SystemLibrary::find(library, #name, found.name) && complete;
    // Kept loaded once complete: fonts opened from them live as long as the process.
    void* library = SystemLibrary::open(ttfSoname, "text", error);
    if (!library) return false;
    GLACIS_TTF_FUNCTIONS(GLACIS_FONT_FIND)
    if (!complete) {
        SystemLibrary::refuseIncomplete(library, ttfSoname, "text", error);
        return false;
    }
#if GLACIS_FONTCONFIG
    // Reusing the variable points the same lookup macro at the second library.
    library = SystemLibrary::open(fontconfigSoname, "text", error);
    if (!library) return false;
    GLACIS_FONTCONFIG_FUNCTIONS(GLACIS_FONT_FIND)
    if (!complete) {
        SystemLibrary::refuseIncomplete(library, fontconfigSoname, "text", error);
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
    // Only the pointer is kept, so the caller's string must outlive the loads that use it.
    ttfSoname = ttf ? ttf : kTtfSoname;
    fontconfigSoname = fontconfig ? fontconfig : kFontconfigSoname;
    state = State::Untried;
}

const FontLibrary* FontLibrary::load(std::string& error)
{
    if (state == State::Untried) {
        // Filled apart from the shared table, which a failed load therefore leaves unchanged.
        FontLibrary found;
        state = loadAll(found, error) ? State::Ready : State::Failed;
        if (state == State::Ready) loaded = found;
    }
    return state == State::Ready ? &loaded : nullptr;
}

}  // namespace engine
