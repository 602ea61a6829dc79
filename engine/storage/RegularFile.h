#pragma once
// A file of the save folder, opened the one way such files may be opened: a link is never
// followed, anything but a regular file (a fifo, a device, a folder) is refused, and opening never
// waits (an ordinary open of a fifo without a reader blocks for good). The descriptor is closed
// with the object and is not inherited by child processes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RegularFile {
public:
    enum class Access { Read, Append };
    enum class OpenResult { Opened, Missing, Refused };

    RegularFile() = default;
    // Takes over a descriptor opened elsewhere (a temporary file made by mkstemp).
    explicit RegularFile(int descriptor) : m_fd(descriptor) {}
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Append creates a missing file. Missing and Refused leave the object closed with `error` set.
    OpenResult open(const std::string& path, Access access, std::string& error);
    bool isOpen() const { return m_fd >= 0; }

    // The size the open file has now.
    std::uintmax_t size() const;
    // Everything up to the end of the file, but never more than `limit` bytes.
    bool read(std::vector<char>& out, std::size_t limit, std::string& error);
    bool write(const std::string& text, std::string& error);
    bool sync(std::string& error);
    // False when closing reported an error, such as a write that did not reach the disk.
    bool close(std::string& error);

private:
    int m_fd = -1;
};

}  // namespace engine
