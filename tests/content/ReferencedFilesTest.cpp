// Pictures and effects the stage files name: the tileset picture, the stage thumbnails, the
// obstacle atlas frames and the chapters' weather.
#include "ContentFixture.h"
#include "content/StageSetChecks.h"

namespace content {
namespace {

class ReferencedFiles : public ContentFixture {};

TEST_F(ReferencedFiles, TilesetPictureHoldsEveryTileOfTheTileset)
{
    ASSERT_FALSE(tables->stages.empty());
    const auto& first = tables->stages.front();
    ASSERT_TRUE(first.map) << first.mapFile;
    expectNone(checkTilesetPicture(*first.map));
}

TEST_F(ReferencedFiles, EveryStageHasAThumbnailOfTheDesignScreen)
{
    expectNone(checkThumbnails(*tables));
}

TEST_F(ReferencedFiles, ObstacleAtlasHasEveryPictureAtItsSize)
{
    ASSERT_FALSE(tables->pictures.obstacles.empty()) << "map/obj.plist is missing or has no frames";
    expectNone(checkObstacleAtlas(*tables));
}

TEST_F(ReferencedFiles, EveryChapterHasItsWeather)
{
    ASSERT_TRUE(tables->chapters);
    expectNone(checkWeather(*tables));
}

}  // namespace
}  // namespace content
