#include "engine/core/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
bool isRegularFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}
}  // namespace

FileUtils& FileUtils::instance()
{
    static FileUtils utils;
    return utils;
}

void FileUtils::setResourceRoot(const std::string& root)
{
    // Full paths are absolute, so a full path handed back in resolves to itself rather than
    // being looked up below the root a second time.
    std::error_code error;
    fs::path absolute = fs::absolute(root.empty() ? "." : root, error);
    m_root = error ? root : absolute.lexically_normal().string();
}

void FileUtils::setSearchFolders(std::vector<std::string> folders)
{
    m_folders = std::move(folders);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return {};
    fs::path path(name);
    if (path.is_absolute()) return isRegularFile(path) ? name : std::string();
    for (const std::string& folder : m_folders) {
        fs::path candidate = fs::path(m_root) / folder / path;
        if (isRegularFile(candidate)) return candidate.string();
    }
    fs::path candidate = fs::path(m_root) / path;
    return isRegularFile(candidate) ? candidate.string() : std::string();
}

bool FileUtils::isFileExist(const std::string& name) const
{
    return !fullPathForFilename(name).empty();
}

bool FileUtils::getFileData(const std::string& fullPath, std::vector<unsigned char>& out) const
{
    out.clear();
    if (fullPath.empty()) return false;
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return false;
    unsigned char chunk[65536];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        out.insert(out.end(), chunk, chunk + count);
    }
    bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) out.clear();
    return ok;
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    std::vector<unsigned char> data;
    if (!getFileData(fullPathForFilename(name), data)) return {};
    return std::string(data.begin(), data.end());
}

void FileUtils::setWritablePath(const std::string& path)
{
    m_writablePath = path;
}

std::string FileUtils::getWritablePath() const
{
    fs::path path;
    if (!m_writablePath.empty()) {
        path = m_writablePath;
    } else if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        path = fs::path(dataHome) / "glacis";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        path = fs::path(home) / ".local" / "share" / "glacis";
    } else {
        path = fs::path(".") / "glacis-data";
    }
    std::error_code error;
    fs::create_directories(path, error);
    return path.string();
}

}  // namespace engine
