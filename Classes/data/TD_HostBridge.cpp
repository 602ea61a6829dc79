#include "data/TD_HostBridge.h"

#include "data/TD_Util.h"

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

void GameClickAgent::onEvent(const char* name)
{
    if (g_bridge && name) g_bridge->sendEvent(name);
}

void GameClickAgent::onEvent(const char* name, const char* value)
{
    if (!g_bridge || !name) return;
    std::string text = value ? value : "";
    TD_Util::GBKToUTF8(text);
    g_bridge->sendEvent(name, text);
}
