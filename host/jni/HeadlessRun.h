#pragma once
// The whole game run headless inside the host's process: launch, a fixed number of frames of
// exactly 1/60 s, application end. The calling thread becomes the engine's thread for the run.
#include <string>

class TD_HostBridge;

struct HeadlessRequest {
    long frames = 0;
    std::string resourceDir;
    // Empty keeps the engine's default save folder.
    std::string saveDir;
};

class HeadlessRun {
public:
    // 0 when every frame ran; 1 when the launch failed; 2 for a refused request (no frames, no
    // resource folder, or a run already in progress on another thread).
    static int run(const HeadlessRequest& request, TD_HostBridge& bridge);
};
