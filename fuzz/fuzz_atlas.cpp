// The sprite-frame cache on arbitrary atlas property lists. The cache reads atlases from files, so
// each input is written to a scratch folder beside a real 64 x 32 picture, loaded, and unloaded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzLog.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Base64.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace {

// A 64 x 32 RGBA picture.
const char kPicture[] =
    "iVBORw0KGgoAAAANSUhEUgAAAEAAAAAgCAYAAACinX6EAAAAQUlEQVR42u3QMQEAAAQAMBFEFlkDerBjBRZZPZ+FAAECBAgQIECAAAECBAgQIECAAAECBAgQ"
    "IECAAAECBAgQcN8Cd6v5HsnqtfMAAAAASUVORK5CYII=";

std::filesystem::path g_folder;
std::string g_atlas;
std::string g_picture;

// Runs from atexit. The error_code overload reports a failed removal instead of throwing, because
// an exception leaving an exit handler would terminate the process.
void removeScratchFolder()
{
    std::error_code error;
    std::filesystem::remove_all(g_folder, error);
}

// True only when every byte was accepted and the close, which flushes what stdio still buffers,
// succeeded as well. The close stands first in the return, so a short write still releases the
// file.
bool writeFile(const std::string& path, const void* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    // The process id keeps fuzzers running side by side out of each other's folder.
    g_folder = std::filesystem::temp_directory_path() / ("glacis_fuzz_atlas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_folder);
    std::atexit(removeScratchFolder);
    g_atlas = (g_folder / "atlas.plist").string();
    g_picture = (g_folder / "atlas.png").string();
    std::vector<unsigned char> png;
    if (!engine::decodeBase64(kPicture, png) || !writeFile(g_picture, png.data(), png.size())) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Going on after a failed write would load something other than this input.
    if (!writeFile(g_atlas, data, size)) std::abort();
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    if (cache.addSpriteFramesWithFile(g_atlas, g_picture)) {
        cache.spriteFrameByName("a.png");
        // The cache is one shared instance, so frames left here would carry over into the next
        // input.
        cache.removeSpriteFramesFromFile(g_atlas);
    }
    // Autoreleased objects would otherwise pile up from input to input.
    engine::AutoreleasePool::instance().drain();
    return 0;
}
