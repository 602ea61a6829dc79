// Writes every particle description into "lizi/" with the pictures they draw.
#include "common/DrawingCaches.h"
#include "common/Output.h"
#include "particles/Effects.h"
#include "particles/ParticleTextures.h"

#include <cstdio>
#include <exception>
#include <set>

using namespace art;

int main(int argc, char** argv)
{
    Output out("");
    if (!Output::fromArguments(argc, argv, out))
        return 2;
    try {
        std::set<std::string> pictures;
        for (const ParticleTexture& t : makeParticleTextures()) {
            t.picture.savePng(out.file(t.file));
            pictures.insert(t.file);
        }
        for (const ParticleEffect& e : makeParticleEffects()) {
            validateEffect(e);
            if (!pictures.count(e.texture))
                throw std::logic_error(e.file + " names a picture that is not made: " + e.texture);
            writeTextFile(out.file(e.file), particlePlist(e));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "particles: %s\n", e.what());
        return 1;
    }
    releaseDrawingCaches();
    return 0;
}
