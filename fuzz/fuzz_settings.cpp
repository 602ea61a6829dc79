// The settings store's reader on arbitrary documents, then the typed getters the game calls.
#include <cstddef>
#include <cstdint>

#include "FuzzLog.h"
#include "engine/storage/SettingsStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::SettingsStore store;  // no folder: nothing is ever written
    if (!store.loadFromBuffer(reinterpret_cast<const char*>(data), size)) return 0;
    for (const char* key : {"stage_1_1", "tieQiaoNum", "teachingFinshed", "tieQiaoAcive", "loadGame", "volume"}) {
        store.getIntegerForKey(key, -1);
        store.getBoolForKey(key, true);
        store.getFloatForKey(key, 0.5f);
        store.getStringForKey(key, "none");
        store.hasKey(key);
    }
    return 0;
}
