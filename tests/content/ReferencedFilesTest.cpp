// Pictures and effects the stage files name: the tileset picture, the stage thumbnails, the
// obstacle atlas frames and the chapters' weather.
#include <set>

#include "ContentFixture.h"
#include "PictureFiles.h"

namespace content {
namespace {

class ReferencedFiles : public ContentFixture {};

TEST_F(ReferencedFiles, TilesetPictureHoldsEveryTileOfTheTileset)
{
    ASSERT_FALSE(tables->stages.empty());
    const auto& first = tables->stages.front();
    ASSERT_TRUE(first.map) << first.mapError;
    const Size size = pngSize(first.map->tilesetImage);
    const StageMap& m = *first.map;
    EXPECT_EQ(size.width, m.tilesetColumns * m.tileWidth);
    EXPECT_EQ(size.height, (m.tileCount + m.tilesetColumns - 1) / m.tilesetColumns * m.tileHeight);
}

TEST_F(ReferencedFiles, EveryStageHasAThumbnailOfTheDesignScreen)
{
    for (const auto& s : tables->stages) {
        const Size size = jpegSize(resource("map/map_" + s.stage.key + ".jpg"));
        EXPECT_EQ(size, (Size{Screen::width, Screen::height})) << "map_" << s.stage.key << ".jpg";
    }
}

TEST_F(ReferencedFiles, ObstacleAtlasHasEveryPictureAtItsSize)
{
    const auto frames = atlasFrameSizes(resource("map/obj.plist"));
    ASSERT_FALSE(frames.empty()) << "map/obj.plist is missing or has no frames";
    std::set<int> used;
    for (const auto& s : tables->stages)
        for (const auto& o : s.obstacles) used.insert(o.picture);
    for (int picture : used) {
        const auto frame = frames.find(std::to_string(picture) + ".png");
        if (frame == frames.end()) {
            ADD_FAILURE() << "map/obj.plist has no frame " << picture << ".png";
            continue;
        }
        const auto [w, h] = frame->second;
        // The largest picture each obstacle class may have so it stays on its tiles.
        const std::pair<int, int> most = picture <= 10 ? std::pair{64, 60}
                                         : picture <= 13 ? std::pair{136, 64}
                                         : picture <= 16 ? std::pair{136, 128}
                                                         : std::pair{60, 60};
        EXPECT_GT(w, 0);
        EXPECT_LE(w, most.first) << picture << ".png";
        EXPECT_GT(h, 0);
        EXPECT_LE(h, most.second) << picture << ".png";
    }
}

TEST_F(ReferencedFiles, EveryChapterHasItsWeather)
{
    ASSERT_TRUE(tables->chapters);
    for (std::size_t c = 1; c <= tables->chapters->size(); ++c) {
        tinyxml2::XMLDocument doc;
        EXPECT_TRUE(parseFile(searchedResource("lizi/tq" + std::to_string(c) + ".plist"), doc)) << "lizi/tq" << c << ".plist";
    }
}

}  // namespace
}  // namespace content
