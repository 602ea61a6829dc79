// Writes the background music and the win and lose jingles as stereo Ogg Vorbis into "sound/".
#include "common/GeneratorMain.h"
#include "music/Pieces.h"
#include "sound/OggWriter.h"

using namespace art;

int main(int argc, char** argv)
{
    return runGenerator(argc, argv, "music", [](const Output& out) {
        for (const Piece& piece : {backgroundMusic(), winJingle(), loseJingle()})
            writeOgg(out.file("sound/" + piece.name + ".ogg"), piece.left, &piece.right, kMusicRate, 0.3f);
    });
}
