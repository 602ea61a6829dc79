/*
 * Logs a message and, when interactive, also shows it in a box.
 */
#include "engine/core/MessageBox.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool g_interactive = false;
}

void MessageBoxPolicy::setInteractive(bool interactive)
{
    g_interactive = interactive;
}

bool MessageBoxPolicy::isInteractive()
{
    return g_interactive;
}

void messageBox(const char* message, const char* title)
{
    // Null must not reach the %s below.
    const char* text = message ? message : "";
    const char* caption = title ? title : "";
    // Logged first, because the box blocks until it is dismissed.
    log("%s: %s", caption, text);
    if (g_interactive) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, nullptr);
    }
}

}  // namespace engine
