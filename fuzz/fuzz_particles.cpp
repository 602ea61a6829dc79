// The particle description reader on arbitrary documents; an accepted description decodes its
// embedded picture and runs a second of emission with drawing, so that hostile numbers meet the
// simulation too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzLog.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/render/HeadlessRenderer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto description = engine::ParticleDescription::parse(reinterpret_cast<const char*>(data), size,
                                                          "fuzz/effect.plist");
    if (!description) return 0;
    if (!description->textureImageData.empty()) {
        std::vector<unsigned char> picture;
        std::string error;
        description->decodeImageData(picture, error);
    }
    {
        engine::RefPtr<engine::ParticleSystem> system = engine::ParticleSystem::createWithDescription(*description,
                                                                                                      nullptr);
        engine::HeadlessRenderer renderer;
        for (int frame = 0; frame < 60; ++frame) {
            system->update(1.0f / 60.0f);
            if (frame % 20 == 19) {
                renderer.beginFrame({});
                system->visit(renderer, engine::AffineTransform::identity());
                renderer.endFrame();
            }
        }
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
