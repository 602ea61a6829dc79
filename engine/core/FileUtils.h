#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What a file holds decides how large it may be: a reader states the kind, and a file over its
// kind's limit is refused before a byte of it is read. The limits are far above any file of the
// game, and far below what would stall start-up or exhaust memory.
enum class FileKind {
    Table,         // XML tables, wave scripts, texts
    PropertyList,  // atlas descriptions, particle descriptions with their embedded pictures
    Picture,
    Sound,   // effects and music
    Map,     // tiled maps and their tilesets
    Figure,  // armature files
    Settings,
};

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
    // Changes whenever the root or the folders are set: a name resolved under one number may be
    // kept as resolved until the number changes.
    unsigned getSearchGeneration() const { return m_generation; }

    // The full path of an existing file, or "" when no folder has it. Absolute names are kept as
    // they are when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    static std::uintmax_t sizeLimit(FileKind kind);
    // The whole file; false, the buffer empty and `error` saying why ("not found", "larger than
    // ...") when it cannot be read or is larger than its kind allows.
    bool getFileData(const std::string& fullPath, FileKind kind, std::vector<unsigned char>& out,
                     std::string& error) const;

    // Where the player's data lives (the settings store, analytics); created on first use.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

private:
    std::string m_root = ".";
    std::vector<std::string> m_folders;
    unsigned m_generation = 0;
    std::string m_writablePath;
};

}  // namespace engine
