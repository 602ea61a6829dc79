// The wave script reader on arbitrary documents, then the enemy counts the wave spawner asks for.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzLog.h"
#include "ScratchResources.h"
#include "data/TD_MapXml.h"
#include "engine/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    scratch::useAsResourceRoot("wave_script");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    scratch::write("db/map1_enemy.xml", data, size);
    TD_MapXml* table = TD_MapXml::create();
    MapXml record;
    record.waveCount = 20;
    table->loadEnemyXml(1, &record);
    for (const auto& round : record.rounds) {
        for (int kind : round->enemies) {
            if (kind == -123456789) std::abort();  // keeps the walk from being optimised away
        }
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
