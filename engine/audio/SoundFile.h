#pragma once
// A sound file read whole and checked before any decoder sees it: one Ogg Vorbis stream whose
// last page ends the file. The decoders search a stream's end backwards from the end of the file
// in ever longer passes, so data after the stream would cost time growing with the square of its
// size; such a file is refused instead, with the reason.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SoundFile {
public:
    // Null with `error` set when the file cannot be read, is too large, or is not such a stream.
    static std::optional<SoundFile> read(const std::string& fullPath, std::string& error);
    // Checks bytes already in memory the same way.
    static std::optional<SoundFile> fromBytes(std::vector<unsigned char> bytes, std::string& error);

    const std::vector<unsigned char>& bytes() const { return m_bytes; }
    // Playing time in seconds.
    double duration() const { return m_duration; }

private:
    std::vector<unsigned char> m_bytes;
    double m_duration = 0;
};

}  // namespace engine
