// The turret table loader on arbitrary documents, then a copy of every kind the game could build.
#include <cstddef>
#include <cstdint>

#include "FuzzLog.h"
#include "ScratchResources.h"
#include "data/TD_TurretXml.h"
#include "engine/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    scratch::useAsResourceRoot("turret_table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    scratch::write("db/paota.xml", data, size);
    TD_TurretXml* table = TD_TurretXml::create();
    table->loadXml();
    for (int id = 100; id <= 112; ++id) {
        TurretData copy;
        copy = table->getTurretData(id);
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
