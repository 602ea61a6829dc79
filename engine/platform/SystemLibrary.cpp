/*
 * Loads system libraries through SDL and words the errors; a caller that misses a function gives
 * the library back through refuseIncomplete.
 */
#include "engine/platform/SystemLibrary.h"

#include <SDL.h>

namespace engine {

void* SystemLibrary::open(const char* soname, const char* what, std::string& error)
{
    void* library = SDL_LoadObject(soname);
    if (!library) error = std::string("cannot load the ") + what + " library " + soname + " (" + SDL_GetError() + ")";
    return library;
}

void* SystemLibrary::lookUp(void* library, const char* name)
{
    return SDL_LoadFunction(library, name);
}

void SystemLibrary::refuseIncomplete(void* library, const char* soname, const char* what, std::string& error)
{
    // Built before unloading, since a later SDL call may replace the failed lookup's reason.
    error = std::string("the ") + what + " library " + soname + " is incomplete (" + SDL_GetError() + ")";
    SDL_UnloadObject(library);
}

}  // namespace engine
