#pragma once
// Whether a window's focus is managed: something hands it back after another window took it. On
// a bare X server (no window manager: kiosks, some remote desktops) nothing does, so a focus lost
// there says nothing about where the player looks.
struct SDL_Window;

namespace engine {

class FocusManagerCheck {
public:
    // Asked when the focus is lost, so a window manager started later counts. True where the
    // question has no answer (a system other than X11, a window SDL cannot describe).
    static bool isFocusManaged(SDL_Window* window);
};

}  // namespace engine
