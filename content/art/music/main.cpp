// Writes the background music and the win and lose jingles as stereo Ogg Vorbis into "sound/".
#include "common/Output.h"
#include "music/Pieces.h"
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
        for (const Piece& piece : {backgroundMusic(), winJingle(), loseJingle()})
            writeOgg(out.file("sound/" + piece.name + ".ogg"), piece.left, &piece.right, kMusicRate, 0.3f);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "music: %s\n", e.what());
        return 1;
    }
    return 0;
}
