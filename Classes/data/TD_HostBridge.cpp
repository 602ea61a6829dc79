/*
 * Holds the one installed bridge in a plain pointer that is never deleted here.
 */
#include "data/TD_HostBridge.h"

namespace {
TD_HostBridge* g_bridge = nullptr;
}

void TD_HostBridge::install(TD_HostBridge* bridge)
{
    g_bridge = bridge;
}

TD_HostBridge* TD_HostBridge::get()
{
    return g_bridge;
}

void isOpenMusic()
{
    if (g_bridge) g_bridge->querySound();
}
