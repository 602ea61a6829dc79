// The map sprite table reader on arbitrary documents.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzLog.h"
#include "ScratchResources.h"
#include "data/TD_ObjXml.h"
#include "engine/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    scratch::useAsResourceRoot("sprite_table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    scratch::write("db/map1_sprite.xml", data, size);
    // Filled by the reader with plain pointers that this function owns and deletes once the load
    // returns.
    std::vector<MapObj*> objs;
    // The map number matches the map1 in the file name written above.
    TD_ObjXml().loadXml(1, objs);
    for (MapObj* obj : objs) delete obj;
    engine::AutoreleasePool::instance().drain();
    return 0;
}
