#pragma once
// The game started straight into one stage (the launcher's --stage option): the title page is
// launched as usual and left at once for the stage, so the field can be looked at and scripted.
// The tutorial of stage 1-1 is skipped unless asked for.
#include <string>

#include "DesktopGame.h"

class StageApplication : public DesktopGame {
public:
    StageApplication(int chapterNumber, int stageNumber, bool tutorial)
        : chapter(chapterNumber), stage(stageNumber), withTutorial(tutorial)
    {
    }
    // False, after a line on standard error, when the stage table lacks the stage.
    bool applicationDidFinishLaunching() override;

private:
    int chapter;
    int stage;
    bool withTutorial;
};
