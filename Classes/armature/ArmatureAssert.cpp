/*
 * Shows the place of a failed check; text beyond 511 characters is cut, and a path without
 * "Classes/" is shown whole.
 */
#include "armature/ArmatureAssert.h"

#include <cstdio>
#include <cstring>

#include "engine/core/MessageBox.h"

void reportArmatureAssert(const char* file, const char* function, int line)
{
    const char* shown = std::strstr(file, "Classes/");
    char text[512];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", shown ? shown : file, function, line);
    engine::messageBox(text, "Assert error");
}
