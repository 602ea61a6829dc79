/*
 * Fills one process-wide table of mixer functions, by direct linking under Emscripten and
 * elsewhere by looking up each name in a library opened at run time. `ready` is set only once the
 * table is complete, so after a failed load the next call tries again.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SystemLibrary.h"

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
    void* library = SystemLibrary::open(soname, "sound", error);
    if (!library) return nullptr;
    MixerLibrary found;
    bool complete = true;
// The lookup stands left of &&, so it still runs after an earlier miss.
#define GLACIS_MIXER_FIND(name) complete = SystemLibrary::find(library, #name, found.name) && complete;
    GLACIS_MIXER_FUNCTIONS(GLACIS_MIXER_FIND)
#undef GLACIS_MIXER_FIND
    if (!complete) {
        SystemLibrary::refuseIncomplete(library, soname, "sound", error);
        return nullptr;
    }
    // Kept loaded: the mixer's threads and atexit handlers may outlive any owner here.
    loaded = found;
#endif
    ready = true;
    return &loaded;
}

}  // namespace engine
