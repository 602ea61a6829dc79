// Writes every particle description into "lizi/" with the pictures they draw.
#include "common/GeneratorMain.h"
#include "particles/Effects.h"
#include "particles/ParticleTextures.h"

#include <set>

using namespace art;

// Pictures are made first, because their names are what each effect's texture is checked against.
int main(int argc, char** argv)
{
    return runGenerator(argc, argv, "particles", [](const Output& out) {
        std::set<std::string> pictures;
        for (const ParticleTexture& t : makeParticleTextures()) {
            t.picture.savePng(out.file(t.file));
            pictures.insert(t.file);
        }
        for (const ParticleEffect& e : makeParticleEffects()) {
            // Both checks come before the write, so a bad effect stops the run without its own
            // list being written; files written earlier stay.
            validateEffect(e);
            if (!pictures.count(e.texture))
                throw std::logic_error(e.file + " names a picture that is not made: " + e.texture);
            writeTextFile(out.file(e.file), particlePlist(e));
        }
    });
}
