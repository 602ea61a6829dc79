/*
 * Points the engine's shared FileUtils at another root and search folder, then restores both.
 */
#include "content/ResourceLease.h"

#include "engine/core/FileUtils.h"

namespace content {

// The initializers save the old settings before the body overwrites them, so leases can nest.
ResourceLease::ResourceLease(const std::string& root)
    : oldRoot(engine::FileUtils::instance().getResourceRoot()),
      oldFolders(engine::FileUtils::instance().getSearchFolders())
{
    engine::FileUtils::instance().setResourceRoot(root);
    engine::FileUtils::instance().setSearchFolders({kSearchFolder});
}

ResourceLease::~ResourceLease()
{
    engine::FileUtils::instance().setResourceRoot(oldRoot);
    engine::FileUtils::instance().setSearchFolders(oldFolders);
}

}  // namespace content
