#pragma once
// The engine's demo, started by the launcher's --demo option: the demo scene instead of the game.
#include "engine/platform/Application.h"

class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
