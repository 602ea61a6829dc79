// Contact sheets for review: every picture with its name and size, every atlas frame by frame,
// every figure in a strip of poses, every particle effect in snapshots and every sound as a
// waveform. Reads what the generators wrote; run it by hand through its own target.
#include "common/DrawingCaches.h"
#include "preview/AtlasFile.h"
#include "preview/ImageFile.h"
#include "preview/MockupSheet.h"
#include "preview/ParticleSheet.h"
#include "preview/PoseSheet.h"
#include "preview/Sheet.h"
#include "preview/SoundSheet.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <set>

using namespace art;
namespace fs = std::filesystem;

namespace {

// Lists files at any depth, sorted so that pages come out in the same order each time. Extensions
// are compared with their dot and case, so ".PNG" does not match ".png". A missing folder gives an
// empty list.
std::vector<fs::path> filesUnder(const fs::path& folder, const std::set<std::string>& extensions)
{
    std::vector<fs::path> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && extensions.count(entry.path().extension().string()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A picture with a .plist of the same name beside it is left to atlases(). In "lizi" such a pair
// is not an atlas, so its pictures stay with the plain ones.
bool isAtlasPicture(const fs::path& picture)
{
    fs::path plist = picture;
    plist.replace_extension(".plist");
    return fs::exists(plist) && picture.parent_path().filename() != "lizi";
}

void pictures(const fs::path& root, const fs::path& out)
{
    std::map<std::string, std::vector<fs::path>> groups;
    for (const fs::path& file : filesUnder(root, {".png", ".jpg"})) {
        if (isAtlasPicture(file)) continue;
        const fs::path relative = fs::relative(file, root);
        // The first folder below root names the group: "ui/chapter_1.png" goes to "ui", and
        // "HelloWorld.jpg", which has no folder, to "root".
        const std::string group = relative.has_parent_path() ? relative.begin()->string() : "root";
        if (group == "map" && file.extension() == ".jpg") continue;  // the stage thumbnails belong to the map preview
        groups[group].push_back(file);
    }
    for (const auto& [group, files] : groups) {
        std::vector<Canvas> loaded;
        std::vector<std::string> names;
        // A picture that fails to load is left out of both lists, which keeps names[i] in step
        // with loaded[i].
        for (const fs::path& file : files)
            if (auto canvas = loadImage(file)) {
                loaded.push_back(std::move(*canvas));
                names.push_back(fs::relative(file, root).string());
            }
        // The items hold pointers into loaded, so they are built only after it has stopped
        // growing; a later push_back could move the canvases and leave the pointers dangling.
        std::vector<SheetItem> items;
        for (std::size_t i = 0; i < loaded.size(); ++i) items.push_back({names[i], &loaded[i]});
        writeSheets(out, "pictures_" + group, items, 200, 150);
    }
}

void atlases(const fs::path& root, const fs::path& out)
{
    for (const fs::path& plist : filesUnder(root, {".plist"})) {
        if (plist.parent_path().filename() == "lizi") continue;
        const auto atlas = loadAtlas(plist);
        if (!atlas) continue;
        // Filled completely before items takes addresses from it, as in pictures().
        std::vector<Canvas> frames;
        std::vector<std::string> names;
        for (const auto& [name, rect] : atlas->frames) {
            frames.push_back(atlas->frame(name));
            names.push_back(name);
        }
        std::vector<SheetItem> items;
        for (std::size_t i = 0; i < frames.size(); ++i) items.push_back({names[i], &frames[i]});
        const fs::path relative = fs::relative(plist, root).replace_extension("");
        std::string base = "atlas_" + relative.string();
        // "ani/pt.plist" becomes "atlas_ani_pt". A slash left in the base would point the page
        // into a subfolder of the output.
        std::replace(base.begin(), base.end(), '/', '_');
        writeSheets(out, base, items, 140, 110);
        std::vector<SheetItem> whole{{relative.string() + ".png", &atlas->sheet}};
        // The cell is as large as the sheet itself, so the whole atlas is shown at full scale on a
        // page of its own.
        writeSheets(out, base + "_sheet", whole, atlas->sheet.width(), atlas->sheet.height());
    }
}

}  // namespace

// Returns 2 for missing arguments, 1 when a step throws and 0 on success. The steps run in order,
// so after a failure the sheets already saved remain and the later ones are not written.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <resolution folder of the resources> <preview folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1], out = argv[2];
    try {
        fs::create_directories(out);
        pictures(root, out);
        atlases(root, out);
        writePoseSheets(root / "ani/pt.xml", root / "ani/pt.plist", out, "figures_pt");
        writePoseSheets(root / "ani/dr.xml", root / "ani/dr.plist", out, "figures_dr");
        writeParticleSheets(root, out);
        writeSoundSheets(root / "sound", out);
        writeMockups(root, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "preview: %s\n", e.what());
        return 1;
    }
    // Comes after the last drawing step, when nothing needs the caches any more.
    releaseDrawingCaches();
    return 0;
}
