/*
 * Forwards each event to the host bridge, dropping it when the bridge or the name is null.
 */
#include "data/GameClickAgent.h"

#include <string>

#include "data/TD_HostBridge.h"
#include "data/TD_Util.h"

void GameClickAgent::onEvent(const char* name)
{
    if (TD_HostBridge* bridge = TD_HostBridge::get(); bridge && name) bridge->sendEvent(name);
}

void GameClickAgent::onEvent(const char* name, const char* value)
{
    TD_HostBridge* bridge = TD_HostBridge::get();
    if (!bridge || !name) return;
    // A null value is still sent, as empty text.
    std::string text = value ? value : "";
    TD_Util::GBKToUTF8(text);
    bridge->sendEvent(name, text);
}
