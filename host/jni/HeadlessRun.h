#pragma once
// The whole game run headless inside the host's process: launch, a fixed number of frames of
// exactly 1/60 s, application end. The calling thread becomes the engine's thread for the run.
#include <functional>
#include <string>

class TD_HostBridge;

struct HeadlessRequest {
    long frames = 0;
    std::string resourceDir;
    // Empty keeps the engine's default save folder.
    std::string saveDir;
    // A stage entered straight after launch, past the tutorial; chapter 0 stays on the title.
    int chapter = 0;
    int stage = 0;
    // Called on the engine's thread at the start of every frame; false ends the run there.
    std::function<bool(long frame)> onFrame;
};

class HeadlessRun {
public:
    // 0 when every frame ran or the frame hook ended the run; 1 when the launch failed (the resource
    // folder does not exist, the stage is unknown); 2 for a refused request (no frames, no resource
    // folder named, or a run already in progress on another thread).
    static int run(const HeadlessRequest& request, TD_HostBridge& bridge);
};
