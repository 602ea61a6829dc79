#include "engine/platform/FocusManagerCheck.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(GLACIS_X11)
#include <X11/Xatom.h>
#endif

namespace engine {

namespace {

#if defined(GLACIS_X11)
// The window an EWMH property names, or None.
::Window windowProperty(Display* display, ::Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window found = None;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        found = *reinterpret_cast<::Window*>(data);
    }
    if (data) XFree(data);
    return found;
}

// A window manager names its check window on the root window, and the check window names itself;
// the property left behind by one that ended names a window that is gone.
bool hasWindowManager(Display* display)
{
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    ::Window manager = windowProperty(display, DefaultRootWindow(display), check);
    if (manager == None) return false;
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    bool alive = windowProperty(display, manager, check) == manager;
    XSync(display, False);
    XSetErrorHandler(previous);
    return alive;
}
#endif

}  // namespace

bool FocusManagerCheck::isFocusManaged(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(GLACIS_X11)
    if (info.subsystem == SDL_SYSWM_X11) return hasWindowManager(info.info.x11.display);
#endif
    return true;
}

}  // namespace engine
