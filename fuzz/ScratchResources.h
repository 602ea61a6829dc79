#pragma once
// A resource folder of the fuzzer's own, so that readers which take resource names (and find
// them through FileUtils) read the input from a file as they would in the game. Removed at exit.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/FileUtils.h"

namespace scratch {

inline std::filesystem::path& folder()
{
    static std::filesystem::path path;
    return path;
}

inline void removeFolder()
{
    std::error_code error;
    std::filesystem::remove_all(folder(), error);
}

// Makes a fresh folder the resource root, with no search folders.
inline void useAsResourceRoot(const char* target)
{
    folder() = std::filesystem::temp_directory_path() /
               (std::string("glacis_fuzz_") + target + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder());
    std::atexit(removeFolder);
    engine::FileUtils::instance().setResourceRoot(folder().string());
    engine::FileUtils::instance().setSearchFolders({});
}

// Writes `name` below the resource root; aborts when it cannot, as a fuzz run is then useless.
inline void write(const std::string& name, const void* data, std::size_t size)
{
    const std::filesystem::path path = folder() / name;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) std::abort();
    const bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !ok) std::abort();
}

inline void write(const std::string& name, std::string_view text)
{
    write(name, text.data(), text.size());
}

// Inputs that stand for two files are cut at the first line "----"; without one, the second
// file is empty.
inline std::pair<std::string_view, std::string_view> splitInput(const unsigned char* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kCut = "\n----\n";
    const std::size_t at = input.find(kCut);
    if (at == std::string_view::npos) return {input, {}};
    return {input.substr(0, at), input.substr(at + kCut.size())};
}

}  // namespace scratch
