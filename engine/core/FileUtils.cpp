/*
 * Turns resource names into full paths and reads whole files under a size cap for their kind.
 * getFileData() expects a path that is already resolved; the empty string a failed lookup returns
 * becomes its "not found" error. Changing the root or the search folders also advances
 * m_generation.
 */
#include "engine/core/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
bool isRegularFile(const fs::path& path)
{
    // With the error_code overload a missing or unreadable path does not throw; it simply counts
    // as no regular file.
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
    // An empty root means the current directory. With /game as the working directory, the root
    // "data/../res" becomes /game/res.
    fs::path absolute = fs::absolute(root.empty() ? "." : root, error);
    m_root = error ? root : absolute.lexically_normal().string();
    ++m_generation;
}

void FileUtils::setSearchFolders(std::vector<std::string> folders)
{
    m_folders = std::move(folders);
    ++m_generation;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return {};
    fs::path path(name);
    if (path.is_absolute()) return isRegularFile(path) ? name : std::string();
    // The first match wins: with folders "hd" and "sd", the name "a.png" is tried as hd/a.png,
    // sd/a.png and then a.png, each below the root.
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

std::uintmax_t FileUtils::sizeLimit(FileKind kind)
{
    constexpr std::uintmax_t kMiB = 1u << 20;
    switch (kind) {
    case FileKind::Table: return 8 * kMiB;
    case FileKind::PropertyList: return 16 * kMiB;
    case FileKind::Picture: return 32 * kMiB;
    case FileKind::Sound: return 32 * kMiB;
    case FileKind::Map: return 16 * kMiB;
    case FileKind::Figure: return 16 * kMiB;
    case FileKind::Settings: return 4 * kMiB;
    }
    // Reached only by a value outside the cases above; a limit of zero then refuses every
    // non-empty file.
    return 0;
}

bool FileUtils::getFileData(const std::string& fullPath, FileKind kind, std::vector<unsigned char>& out,
                            std::string& error) const
{
    out.clear();
    if (fullPath.empty()) {
        error = "not found";
        return false;
    }
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) {
        error = "cannot be opened";
        return false;
    }
    // The size of the open file, so the file measured is the file read.
    const std::uintmax_t limit = sizeLimit(kind);
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        error = "not a regular file";
        return false;
    }
    // Checked before reserve(), so an oversized file costs no allocation. A file of exactly
    // `limit` bytes is accepted.
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        std::fclose(file);
        error = "larger than " + std::to_string(limit) + " bytes";
        return false;
    }
    out.reserve(static_cast<std::size_t>(status.st_size));
    unsigned char chunk[65536];
    std::size_t count = 0;
    // A file that grows while it is read is still cut at the limit.
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        if (out.size() + count > limit) {
            std::fclose(file);
            out.clear();
            error = "larger than " + std::to_string(limit) + " bytes";
            return false;
        }
        out.insert(out.end(), chunk, chunk + count);
    }
    // fread() returns 0 both at the end of the file and on failure; ferror() tells them apart, and
    // a failed read discards the partial bytes.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) {
        out.clear();
        error = "read error";
    }
    return ok;
}

void FileUtils::setWritablePath(const std::string& path)
{
    m_writablePath = path;
}

std::string FileUtils::getWritablePath() const
{
    fs::path path;
    // The first non-empty source wins. A path from setWritablePath() is used as it is, while the
    // environment's folders get one of the engine's own below them.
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
    // Creation is best effort: an existing folder is fine, and the path is returned even when
    // creating it fails.
    fs::create_directories(path, error);
    return path.string();
}

}  // namespace engine
