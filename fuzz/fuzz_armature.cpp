// The armature loader on arbitrary documents; every figure an accepted file defines is then built
// and plays each of its movements for half a second, so hostile key frames meet the playback too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzLog.h"
#include "ScratchResources.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ConnectionData.h"
#include "armature/Tween.h"
#include "engine/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    scratch::useAsResourceRoot("armature");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    scratch::write("ani/figure.xml", data, size);
    ConnectionData* registry = ConnectionData::sharedConnectionData();
    registry->addData("ani/figure.xml");
    int figures = 0;
    for (const auto& [name, bones] : registry->getArmarureDatas()) {
        ArmatureAniData* movements = registry->getAnimationData(name);
        if (!movements || ++figures > 4) continue;
        Armature* figure = Armature::create(name.c_str(), name.c_str(), nullptr, 0, false, ".png");
        if (!figure) continue;
        for (const std::string& movement : movements->getAnimationNames()) {
            figure->getAnimation()->playTo(movement.c_str(), -1, -1, true, 0);
            for (int frame = 0; frame < 30; ++frame) figure->update(1.0f / 60.0f);
        }
    }
    registry->removeAll(true);
    engine::AutoreleasePool::instance().drain();
    Tween::removePoolObject();
    return 0;
}
