/*
 * Pauses the stage before the base class enters background, and resumes it only after the base
 * class has returned.
 */
#include "DesktopGame.h"

#include "shell/TD_NativeEntries.h"

void DesktopGame::applicationDidEnterBackground()
{
    nativePauseGame();
    TD_AppDelegate::applicationDidEnterBackground();
}

void DesktopGame::applicationWillEnterForeground()
{
    TD_AppDelegate::applicationWillEnterForeground();
    nativeResumeGame();
}
