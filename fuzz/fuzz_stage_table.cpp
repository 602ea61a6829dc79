// The stage table loader on arbitrary documents. The part of the input after a "----" line is the
// wave script of every map number the table names, so both readers meet hostile input together.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzLog.h"
#include "ScratchResources.h"
#include "data/TD_MapXml.h"
#include "engine/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    scratch::useAsResourceRoot("stage_table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [stages, waves] = scratch::splitInput(data, size);
    scratch::write("db/guanqia.xml", stages);
    for (int map = 0; map <= 2; ++map) scratch::write("db/map" + std::to_string(map) + "_enemy.xml", waves);
    TD_MapXml* table = TD_MapXml::create();
    table->loadXml();
    for (const char* key : {"1_1", "1_2", "4_9", ""}) {
        table->getEnemySum(key);
        table->getRoundEnemyCount(key, 0);
        table->getEnemySumWithRound(key, 1);
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
