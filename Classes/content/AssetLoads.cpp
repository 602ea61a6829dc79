#include "content/AssetLoads.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "armature/ConnectionData.h"
#include "content/LogWatch.h"
#include "content/ResourceLease.h"
#include "engine/audio/SoundFile.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace fs = std::filesystem;

namespace content {
namespace {

// Which loader a file goes to, by its folder and extension; "" for files these loads leave to
// the table and map checks.
enum class Loader { None, Figure, Atlas, Picture, Particles, Sound };

Loader loaderOf(const fs::path& name)
{
    const std::string extension = name.extension().string();
    const std::string folder = name.begin() == name.end() ? "" : name.begin()->string();
    if (extension == ".png" || extension == ".jpg") return Loader::Picture;
    if (extension == ".ogg") return Loader::Sound;
    if (extension == ".plist") return folder == "lizi" ? Loader::Particles : Loader::Atlas;
    if (extension == ".xml" && folder == "ani") return Loader::Figure;
    return Loader::None;
}

// True when the loader took the file; `complaint` the reason when it did not or logged one.
bool load(Loader loader, const std::string& name, const std::string& fullPath, std::string& complaint)
{
    LogWatch watch;
    bool loaded = false;
    switch (loader) {
    case Loader::Figure: {
        // Emptied first: the registry skips a file whose figures it already knows.
        ConnectionData* figures = ConnectionData::sharedConnectionData();
        figures->removeAll(true);
        figures->addData((std::string(ResourceLease::kSearchFolder) + "/" + name).c_str());
        loaded = !figures->getArmarureDatas().empty() && !figures->getAnimationDatas().empty();
        if (!loaded && watch.first().empty()) complaint = "holds no figure";
        break;
    }
    case Loader::Atlas:
        loaded = engine::SpriteFrameCache::instance().addSpriteFramesWithFile(name);
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(name);
        break;
    case Loader::Picture: {
        // Loading reads only the header; the pixels are decoded here as a first draw would.
        engine::Texture2D* texture = engine::TextureCache::instance().addImage(name);
        loaded = texture && texture->getSurface();
        break;
    }
    case Loader::Particles:
        loaded = engine::ParticleSystem::create(name) != nullptr;
        engine::AutoreleasePool::instance().drain();
        engine::ParticleSystem::removeCachedFiles();
        break;
    case Loader::Sound: {
        std::string error;
        loaded = engine::SoundFile::read(fullPath, error).has_value();
        if (!loaded) complaint = error;
        break;
    }
    case Loader::None: return true;
    }
    // Pictures are dropped one by one: a whole folder of them decoded at once is a lot of memory.
    engine::TextureCache::instance().removeAllTextures();
    if (!watch.first().empty()) complaint = watch.first();
    if (!loaded && complaint.empty()) complaint = "refused";
    return loaded && watch.first().empty();
}

}  // namespace

Problems AssetLoads::check(const std::string& root)
{
    Problems problems;
    const fs::path folder = fs::path(root) / ResourceLease::kSearchFolder;
    std::error_code error;
    std::vector<fs::path> names;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) names.push_back(it->path().lexically_relative(folder));
    }
    std::sort(names.begin(), names.end());

    const ResourceLease lease(root);
    for (const fs::path& name : names) {
        const Loader loader = loaderOf(name);
        std::string complaint;
        const std::string path = resource(root, name.string());
        if (loader != Loader::None && !load(loader, name.string(), path, complaint)) {
            problems.push_back({{path}, "the game cannot load it: " + complaint});
        }
    }
    ConnectionData::sharedConnectionData()->removeAll(true);
    return problems;
}

}  // namespace content
