// The launcher's scripted input on arbitrary text; an accepted script is sent through the
// dispatchers for the frames of its first events, with nothing listening.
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
        script->dispatchFrame(event.frame);
    }
    return 0;
}
