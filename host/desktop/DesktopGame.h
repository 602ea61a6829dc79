#pragma once
// The game as the desktop hosts it. The window losing focus or being minimised is the desktop's
// interruption: besides entering background, the host pauses a stage in play through the
// module's pause entry, and resumes it through the resume entry when the window comes back, as
// the phone's host does around an interruption.
#include "shell/TD_AppDelegate.h"

class DesktopGame : public TD_AppDelegate {
public:
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
