#pragma once
// The engine's application object for the game: the launch hook and the background and
// foreground hooks.
#include "engine/platform/Application.h"

class TD_AppDelegate : public engine::Application {
public:
    ~TD_AppDelegate() override;

    // Screen geometry for the platform, then the context's init and enterGame.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and the music; a stage in play opens its pause menu.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
