// Paints the stage tileset picture: make_tiles <tiles.tsx> <tiles.png>
#include <cstdio>

#include "TileSheetPainter.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <tileset.tsx> <out.png>\n", argv[0]);
        return 2;
    }
    const auto tileset = levels::TiledMap::loadTileset(argv[1]);
    return tileset && levels::TileSheetPainter(*tileset).paint(argv[2]) ? 0 : 1;
}
