/*
 * Ties a folder's life to an object's scope. Names are joined to the folder's path, while
 * `readFile` takes a path as it stands. Both reading and writing are binary, so what is written
 * comes back byte for byte.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace glacis::test {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "glacis-test-XXXXXX").string();
        // `mkdtemp` fills in the X's inside the buffer of `pattern` and returns null on failure,
        // which leaves `m_path` empty.
        if (char* made = ::mkdtemp(pattern.data())) m_path = made;
    }
    ~TempFolder()
    {
        std::error_code error;
        // With an `error_code` the removal reports file errors without throwing out of the
        // destructor.
        if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

    // Writes `text` to `name`, creating its folders.
    void write(const std::string& name, const std::string& text) const
    {
        std::filesystem::path target = m_path / name;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const { return readFile((m_path / name).string()); }
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A file that can't be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
};

}  // namespace glacis::test
