#pragma once
// The game's application object as a headless run in the host's process launches it: optionally
// straight into one stage (past the tutorial, as the desktop launcher's --stage), and with a hook
// that the host's runner gets once a frame.
#include <functional>
#include <memory>

#include "shell/TD_AppDelegate.h"

class HeadlessApplication : public TD_AppDelegate {
public:
    // Called on the engine's thread at the start of every frame's updates, before the game's
    // timers, with the frame's number from 0; false ends the run after that frame.
    using FrameHook = std::function<bool(long frame)>;

    // `chapter` 0 stays on the title page; an empty hook is never called.
    HeadlessApplication(int chapter, int stage, FrameHook hook);
    ~HeadlessApplication() override;

    // False, after a log line, when the stage table lacks the stage.
    bool applicationDidFinishLaunching() override;

private:
    struct FrameTarget;

    int chapter;
    int stage;
    FrameHook hook;
    long frame = 0;
    std::unique_ptr<FrameTarget> target;
};
