#pragma once
// Lends the engine's file search to a resource folder, so the game's loaders read from it as the
// game would, and puts the previous root and search folders back when it ends. Nothing else may
// use the file search meanwhile.
#include <string>
#include <vector>

namespace content {

class ResourceLease {
public:
    // The game's search folder: tables, atlases, pictures and particles are named below it.
    static constexpr const char* kSearchFolder = "iphonehd";

    explicit ResourceLease(const std::string& root);
    ~ResourceLease();
    ResourceLease(const ResourceLease&) = delete;
    ResourceLease& operator=(const ResourceLease&) = delete;

private:
    std::string oldRoot;
    std::vector<std::string> oldFolders;
};

}  // namespace content
