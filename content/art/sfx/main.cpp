// Writes every sound effect as mono Ogg Vorbis into "sound/".
#include "common/GeneratorMain.h"
#include "sfx/Effects.h"
#include "sound/OggWriter.h"

using namespace art;

int main(int argc, char** argv)
{
    return runGenerator(argc, argv, "effects", [](const Output& out) {
        for (const Effect& effect : makeEffects())
            writeOgg(out.file("sound/" + effect.name + ".ogg"), effect.sound.samples(), nullptr, kEffectRate, 0.3f);
    });
}
