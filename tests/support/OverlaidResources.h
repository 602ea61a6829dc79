#pragma once
// A resource folder made of the generated resources with a fixture folder laid over them: every
// generated entry is linked, folders that the fixture also has are merged level by level, and the
// fixture's files are copied in (replacing the generated ones of the same name).
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace glacis::test {

class OverlaidResources {
public:
    OverlaidResources(const std::filesystem::path& generated, const std::filesystem::path& overlay);
    std::string root() const { return folder.path().string(); }

private:
    TempFolder folder;
};

}  // namespace glacis::test
