// Writes the obstacle atlas "map/obj.plist" / "map/obj.png" with the frames "1.png" ... "18.png",
// untrimmed, so each frame's source size is its picture's size.
#include "common/AtlasBuilder.h"
#include "common/DrawingCaches.h"
#include "common/Output.h"
#include "subjects/ObstacleArt.h"

#include <cstdio>
#include <exception>

using namespace art;

int main(int argc, char** argv)
{
    Output out("");
    if (!Output::fromArguments(argc, argv, out))
        return 2;
    try {
        AtlasBuilder atlas;
        for (int id = 1; id <= kObstacleCount; ++id)
            atlas.add(std::to_string(id) + ".png", obstacle(id));
        atlas.write(out, "map/obj");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "obstacles: %s\n", e.what());
        return 1;
    }
    releaseDrawingCaches();
    return 0;
}
