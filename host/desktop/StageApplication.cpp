#include "StageApplication.h"

#include <cstdio>

#include "shell/TD_Main.h"

bool StageApplication::applicationDidFinishLaunching()
{
    if (!TD_AppDelegate::applicationDidFinishLaunching()) return false;
    TD_Main* main = getMain();
    if (main && main->enterStage(chapter, stage)) return true;
    std::fprintf(stderr, "glacis: there is no stage %d_%d in db/guanqia.xml\n", chapter, stage);
    return false;
}
