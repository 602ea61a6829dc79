#pragma once
#include <string>
#include <vector>

namespace engine {

// Resolves resource names against the resource root and its search folders, and reads files whole.
class FileUtils {
public:
    static FileUtils& instance();

    // A relative root is taken from the working directory of the moment.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return m_root; }
    // Folders below the root tried in order before the root itself.
    void setSearchFolders(std::vector<std::string> folders);
    const std::vector<std::string>& getSearchFolders() const { return m_folders; }

    // The full path of an existing file, or "" when no folder has it. Absolute names are kept as
    // they are when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file; false (and the buffer empty) when it cannot be read.
    bool getFileData(const std::string& fullPath, std::vector<unsigned char>& out) const;
    std::string getStringFromFile(const std::string& name) const;

    // Where the player's data lives (the settings store, analytics); created on first use.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

private:
    std::string m_root = ".";
    std::vector<std::string> m_folders;
    std::string m_writablePath;
};

}  // namespace engine
