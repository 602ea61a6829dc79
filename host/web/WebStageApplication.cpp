/*
 * Launches the game, then tries to enter the stage; failing that only triggers the notice, not a
 * failed launch.
 */
#include "WebStageApplication.h"

bool WebStageApplication::applicationDidFinishLaunching()
{
    if (!DesktopGame::applicationDidFinishLaunching()) return false;
    if (!enterStraight() && onNotice) {
        onNotice("There is no stage " + std::to_string(chapter) + "_" + std::to_string(stage) +
                 "; showing the title page.");
    }
    return true;
}
