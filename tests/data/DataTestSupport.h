#pragma once
// Shared by the game-data tests: captured log lines, and a resource root of the test's own (a
// fixture folder, or a fresh folder the test fills) that is restored afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace glacis::test {

// The exact red line the XML reader logs for a failed check.
inline std::string readerLine(const std::string& operation, int line, const std::string& check)
{
    return "\x1b[0;31m[ERROR] xmlreader " + operation + " " + std::to_string(line) + " " + check + "\x1b[0;m\n";
}

// Points the file utilities at `root` (no search folders) for the object's lifetime and drains
// what the loaders autoreleased before restoring them.
class ResourceRoot {
public:
    explicit ResourceRoot(const std::string& root)
        : m_root(engine::FileUtils::instance().getResourceRoot()),
          m_folders(engine::FileUtils::instance().getSearchFolders())
    {
        engine::FileUtils::instance().setResourceRoot(root);
        engine::FileUtils::instance().setSearchFolders({});
    }
    ~ResourceRoot()
    {
        engine::AutoreleasePool::instance().drain();
        engine::FileUtils::instance().setResourceRoot(m_root);
        engine::FileUtils::instance().setSearchFolders(m_folders);
    }
    ResourceRoot(const ResourceRoot&) = delete;
    ResourceRoot& operator=(const ResourceRoot&) = delete;

private:
    std::string m_root;
    std::vector<std::string> m_folders;
};

inline std::string fixtureFolder(const std::string& name)
{
    return std::string(GLACIS_FIXTURES) + "/data/" + name;
}

}  // namespace glacis::test
