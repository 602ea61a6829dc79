/*
 * Opens a file and accepts it only after fstat has shown a regular one; reading, writing and
 * syncing then work on that descriptor. A descriptor of -1 means closed, and a move leaves the
 * source at -1 so that it is not closed twice. A writer that must know its data arrived calls
 * write, sync and close in that order, since the destructor drops the result of its close.
 */
#include "engine/storage/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

std::string notRegular(mode_t mode)
{
    const char* kind = S_ISDIR(mode)                    ? " but a folder"
                       : S_ISFIFO(mode)                 ? " but a fifo"
                       : S_ISSOCK(mode)                 ? " but a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? " but a device"
                                                        : "";
    return std::string("not a regular file") + kind;
}

}  // namespace

RegularFile::~RegularFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

RegularFile::RegularFile(RegularFile&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    // Moving an object onto itself would otherwise close the descriptor and keep its number.
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

RegularFile::OpenResult RegularFile::open(const std::string& path, Access access, std::string& error)
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    // O_NONBLOCK keeps a fifo from holding the open; it changes nothing for a regular file.
    int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    flags |= access == Access::Read ? O_RDONLY : O_WRONLY | O_APPEND | O_CREAT;
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        const int openError = errno;
        if (openError == ENOENT) {
            error = std::strerror(openError);
            return OpenResult::Missing;
        }
        if (openError == ELOOP) {
            error = "a symbolic link, which is not followed";
        } else if (openError == ENXIO) {
            // What a fifo that nobody reads answers to a write-only open that may not wait.
            error = notRegular(S_IFIFO);
        } else {
            error = std::strerror(openError);
        }
        return OpenResult::Refused;
    }
    struct stat status {};
    // Asking the descriptor and not the path judges the very file that was opened; a fifo or
    // folder opened for reading gets this far.
    const bool known = ::fstat(fd, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        // The text is made before the close, which may change errno.
        error = known ? notRegular(status.st_mode) : std::strerror(errno);
        ::close(fd);
        return OpenResult::Refused;
    }
    m_fd = fd;
    return OpenResult::Opened;
}

std::uintmax_t RegularFile::size() const
{
    struct stat status {};
    // Zero also stands for a closed object or a failed fstat.
    return m_fd >= 0 && ::fstat(m_fd, &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
}

bool RegularFile::read(std::vector<char>& out, std::size_t limit, std::string& error)
{
    // With a limit of 101 and a 100-byte file, one read may bring 100 bytes and the next 0, and
    // the buffer then shrinks from 101 to 100.
    out.resize(limit);
    std::size_t count = 0;
    while (count < limit) {
        ssize_t got = ::read(m_fd, out.data() + count, limit - count);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            out.clear();
            return false;
        }
        if (got == 0) break;
        count += static_cast<std::size_t>(got);
    }
    out.resize(count);
    return true;
}

bool RegularFile::write(const std::string& text, std::string& error)
{
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(m_fd, p, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        // If 4 of 10 bytes went out, the next round starts at the fifth with 6 left; after an
        // error the bytes already written stay in the file.
        p += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool RegularFile::sync(std::string& error)
{
    if (::fsync(m_fd) == 0) return true;
    error = std::strerror(errno);
    return false;
}

bool RegularFile::close(std::string& error)
{
    // Marked closed before the call, so that the destructor does not repeat a failed close on a
    // number that may be in use again.
    const int fd = std::exchange(m_fd, -1);
    if (fd < 0 || ::close(fd) == 0) return true;
    error = std::strerror(errno);
    return false;
}

}  // namespace engine
