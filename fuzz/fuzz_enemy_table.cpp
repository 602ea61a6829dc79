// The enemy table loader on arbitrary documents, then a lookup of the first kinds.
#include <cstddef>
#include <cstdint>

#include "FuzzLog.h"
#include "ScratchResources.h"
#include "data/TD_EnemyXml.h"
#include "engine/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    scratch::useAsResourceRoot("enemy_table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    scratch::write("db/diren.xml", data, size);
    TD_EnemyXml* table = TD_EnemyXml::create();
    table->loadXml();
    for (int id = 0; id <= 16; ++id) table->getEnemyData(id);
    engine::AutoreleasePool::instance().drain();
    return 0;
}
