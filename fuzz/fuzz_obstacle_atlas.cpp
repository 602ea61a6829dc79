// The obstacle picture sizes read from the map sprite atlas description, on arbitrary documents.
#include <cstddef>
#include <cstdint>

#include "FuzzLog.h"
#include "ScratchResources.h"
#include "data/TD_ObjInfo.h"
#include "engine/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    scratch::useAsResourceRoot("obstacle_atlas");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    scratch::write("iphonehd/map/obj.plist", data, size);
    TD_ObjInfo* infos = TD_ObjInfo::create();
    infos->loadObjInfo();
    for (int id = 0; id <= 32; ++id) infos->getObjInfo(id);
    engine::AutoreleasePool::instance().drain();
    return 0;
}
