#pragma once
// The game started straight into one stage (the launcher's --stage option): the title page is
// launched as usual and left at once for the stage, so the field can be looked at and scripted.
#include <string>

#include "shell/TD_AppDelegate.h"

class StageApplication : public TD_AppDelegate {
public:
    StageApplication(int chapterNumber, int stageNumber) : chapter(chapterNumber), stage(stageNumber) {}
    // False, after a line on standard error, when the stage table lacks the stage.
    bool applicationDidFinishLaunching() override;

private:
    int chapter;
    int stage;
};
