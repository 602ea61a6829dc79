#include "ContentFixture.h"

#include <cstdlib>

namespace content {

ContentFixture::Tables* ContentFixture::tables = nullptr;

void ContentFixture::SetUpTestSuite()
{
    tables = new Tables;
    tables->turrets = loadTurrets(resource("db/paota.xml"));
    tables->enemies = loadEnemies(resource("db/diren.xml"));
    tables->options = loadOptions(resource("db/option.xml"));
    tables->chapters = loadChapters(resource("db/chapter.xml"));
    for (const Stage& s : loadStages(resource("db/guanqia.xml"))) {
        LoadedStage loaded{s, std::nullopt, {}, {}, {}};
        loaded.map = StageMap::load(resource("map/map_" + s.key + ".tmx"), loaded.mapError);
        loaded.waves = loadWaves(resource("db/map" + std::to_string(s.mapNumber) + "_enemy.xml"));
        loaded.obstacles = loadObstacles(resource("db/map" + std::to_string(s.mapNumber) + "_sprite.xml"));
        tables->stages.push_back(std::move(loaded));
    }
    tables->pictures.carrot = pngSize(resource("ui/diamond.png"));
    tables->pictures.hudHeight = pngSize(resource("ui/game_menu_bg.png")).height;
    for (const auto& [name, size] : atlasFrameSizes(resource("map/obj.plist")))
        tables->pictures.obstacles[std::atoi(name.c_str())] = size;
}

void ContentFixture::TearDownTestSuite()
{
    delete tables;
    tables = nullptr;
}

const LoadedStage* ContentFixture::stage(const std::string& key)
{
    for (const auto& s : tables->stages)
        if (s.stage.key == key) return &s;
    return nullptr;
}

}  // namespace content
