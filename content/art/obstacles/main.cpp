// Writes the obstacle atlas "map/obj.plist" / "map/obj.png" with the frames "1.png" ... "18.png",
// untrimmed, so each frame's source size is its picture's size.
#include "common/AtlasBuilder.h"
#include "common/GeneratorMain.h"
#include "subjects/ObstacleArt.h"

using namespace art;

int main(int argc, char** argv)
{
    return runGenerator(argc, argv, "obstacles", [](const Output& out) {
        AtlasBuilder atlas;
        for (int id = 1; id <= kObstacleCount; ++id) atlas.add(std::to_string(id) + ".png", obstacle(id));
        atlas.write(out, "map/obj");
    });
}
