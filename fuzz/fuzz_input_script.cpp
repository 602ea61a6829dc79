// The launcher's scripted input on arbitrary text; the first events of an accepted script are sent
// through the dispatchers, with nothing listening.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzLog.h"
#include "engine/platform/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    auto script = engine::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) return 0;
    int sent = 0;
    for (const engine::ScriptedInput& event : script->events()) {
        if (++sent > 16) break;
        engine::InputScript::dispatch(event);
    }
    return 0;
}
