// content_preview RESOURCES [OUTPUT]: review sheets of every figure and every stage map, drawn
// headless by the game's own loaders, armature code and engine nodes:
//   OUTPUT/figures/<armature>.png   each movement of each figure as a strip of samples
//   OUTPUT/figures/index.png        every figure at rest, side by side
//   OUTPUT/maps/map_<c>_<s>.png     each stage's map with its logic layers, obstacles and marks
//   OUTPUT/maps/chapter_<c>.png     a chapter's maps at half size
// Findings (obstacles off their cells, spawn off the walk cells, ...) are printed as they come.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "IndexSheet.h"
#include "MapSheet.h"
#include "MovementSheet.h"
#include "armature/ConnectionData.h"
#include "data/TD_MapXml.h"
#include "data/TD_OptionXml.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MessageBox.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace {

struct FigureFile {
    const char* armatureXml;
    const char* atlas;
    const char* batchPicture;
};
constexpr FigureFile kFigureFiles[] = {
    {"iphonehd/ani/pt.xml", "ani/pt.plist", "ani/pt.png"},
    {"iphonehd/ani/dr.xml", "ani/dr.plist", "ani/dr.png"},
};

std::set<std::string> armatureNames()
{
    std::set<std::string> names;
    for (const auto& [name, definitions] : ConnectionData::sharedConnectionData()->getArmarureDatas()) {
        names.insert(name);
    }
    return names;
}

// Sheets written, failures counted.
struct Tally {
    int written = 0;
    int failed = 0;
    void add(bool ok) { ++(ok ? written : failed); }
};

Tally writeFigures(const std::string& folder)
{
    Tally tally;
    preview::IndexSheet index(6, 1);
    for (const FigureFile& file : kFigureFiles) {
        const std::set<std::string> before = armatureNames();
        ConnectionData::sharedConnectionData()->addData(file.armatureXml);
        if (!engine::SpriteFrameCache::instance().addSpriteFramesWithFile(file.atlas)) ++tally.failed;
        for (const std::string& name : armatureNames()) {
            if (before.count(name)) continue;
            preview::MovementSheet sheet(name, file.batchPicture);
            const bool written = sheet.write(folder);
            tally.add(written);
            if (written) index.add(folder + "/" + name + ".png", name, sheet.getRestCell());
        }
    }
    tally.add(index.write(folder + "/index.png"));
    return tally;
}

Tally writeMaps(const std::string& folder, int& warnings)
{
    Tally tally;
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("map/obj.plist");
    engine::RefPtr<TD_OptionXml> options(TD_OptionXml::create());
    options->loadOptionFile();
    engine::RefPtr<TD_MapXml> stages(TD_MapXml::create());
    stages->loadXml();
    for (int chapter = 1; chapter <= options->getChapterCount(); ++chapter) {
        preview::IndexSheet index(3, 0.5f);
        for (int stage = 1; stage <= options->getStageCount(chapter); ++stage) {
            const std::string key = std::to_string(chapter) + "_" + std::to_string(stage);
            const MapXml* record = stages->getMapData(key.c_str());
            if (!record) {
                std::printf("map %s: the stage table has no record\n", key.c_str());
                ++tally.failed;
                continue;
            }
            preview::MapSheet sheet(*record);
            const bool written = sheet.write(folder);
            tally.add(written);
            if (written) index.add(folder + "/map_" + key + ".png", key);
            warnings += sheet.getWarningCount();
        }
        tally.add(index.write(folder + "/chapter_" + std::to_string(chapter) + ".png"));
    }
    return tally;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: content_preview RESOURCES [OUTPUT]  (OUTPUT defaults to %s)\n",
                     GLACIS_PREVIEW_DIR);
        return 2;
    }
    std::error_code error;
    // Absolute, so that the overviews read the sheets back past the resource lookup.
    const std::string output = std::filesystem::absolute(argc == 3 ? argv[2] : GLACIS_PREVIEW_DIR, error).string();
    for (const char* leaf : {"figures", "maps"}) {
        if (!std::filesystem::create_directories(output + "/" + leaf, error) && error) {
            std::fprintf(stderr, "content_preview: cannot make %s/%s: %s\n", output.c_str(), leaf,
                         error.message().c_str());
            return 1;
        }
    }

    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(argv[1]);
    files.setSearchFolders({"iphonehd"});
    engine::MessageBoxPolicy::setInteractive(false);
    // The stage table converts carrot positions with the visible height of the game's screen.
    auto& director = engine::Director::instance();
    director.setFrameSize({preview::MapSheet::kScreenWidth, preview::MapSheet::kScreenHeight});
    director.setDesignResolution({preview::MapSheet::kScreenWidth, preview::MapSheet::kScreenHeight},
                                 engine::ResolutionPolicy::ExactFit);

    int warnings = 0;
    const Tally maps = writeMaps(output + "/maps", warnings);
    const Tally figures = writeFigures(output + "/figures");
    std::printf("content_preview: %d figure pictures, %d map pictures (%d findings) in %s; %d failed\n",
                figures.written, maps.written, warnings, output.c_str(), figures.failed + maps.failed);
    director.purge();
    return figures.failed + maps.failed == 0 ? 0 : 1;
}
