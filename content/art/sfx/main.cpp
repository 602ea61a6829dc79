// Writes every sound effect as mono Ogg Vorbis into "sound/".
#include "common/Output.h"
#include "sfx/Effects.h"
#include "sound/OggWriter.h"

#include <cstdio>
#include <exception>

using namespace art;

int main(int argc, char** argv)
{
    Output out("");
    if (!Output::fromArguments(argc, argv, out))
        return 2;
    try {
        for (const Effect& effect : makeEffects())
            writeOgg(out.file("sound/" + effect.name + ".ogg"), effect.sound.samples(), nullptr, kEffectRate, 0.3f);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "effects: %s\n", e.what());
        return 1;
    }
    return 0;
}
