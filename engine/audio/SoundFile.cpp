/*
 * Admits a sound only after checking its Ogg framing and then its Vorbis content. read() fetches
 * the bytes and passes them to fromBytes(), which verifies the first page, looks backwards for a
 * page that ends exactly at the end of the data, and requires both to carry the same stream
 * serial. Only then does vorbisfile open the bytes, through callbacks over an in-memory cursor, to
 * supply the format and duration.
 */
#include "engine/audio/SoundFile.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/FileUtils.h"

namespace engine {

namespace {

constexpr std::size_t kHeaderSize = 27;
// The largest page: a fixed header, 255 table entries, and 255 segments of 255 bytes, 65307 bytes
// in all.
constexpr std::size_t kMaxPageSize = kHeaderSize + 255 + 255 * 255;
// Pages that merely look right are checked by their checksum; a file that forges more than this
// many at its end is refused rather than checked further.
constexpr int kMaxCandidates = 16;
constexpr int kMaxChannels = 8;
constexpr long kMaxRate = 192000;

// The length the page header at `at` claims, or 0 when no page header starts there.
std::size_t claimedPageSize(const std::vector<unsigned char>& bytes, std::size_t at)
{
    // The subtraction is unsigned, so `at` must not exceed the size. The length test comes first
    // and keeps the later reads inside the vector.
    if (bytes.size() - at < kHeaderSize || std::memcmp(&bytes[at], "OggS", 4) != 0 || bytes[at + 4] != 0) return 0;
    const std::size_t segments = bytes[at + 26];
    if (bytes.size() - at < kHeaderSize + segments) return 0;
    std::size_t size = kHeaderSize + segments;
    // The table lists each segment's length: entries 255 and 10 give 27 + 2 + 265 = 294. The body
    // itself may reach past the end of the data; callers must compare.
    for (std::size_t i = 0; i < segments; ++i) size += bytes[at + kHeaderSize + i];
    return size;
}

// Whether the `size` bytes at `at` are exactly one page with a good checksum; its stream's serial.
bool isPage(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t size, int& serial)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    bool page = false;
    if (char* buffer = ogg_sync_buffer(&sync, static_cast<long>(size))) {
        std::memcpy(buffer, &bytes[at], size);
        ogg_sync_wrote(&sync, static_cast<long>(size));
        ogg_page found;
        // Pageseek returns the page's length only when a complete page with a matching checksum
        // starts at the first byte; skipped bytes give a negative result and an incomplete page
        // gives 0.
        page = ogg_sync_pageseek(&sync, &found) == static_cast<long>(size);
        if (page) serial = ogg_page_serialno(&found);
    }
    ogg_sync_clear(&sync);
    return page;
}

// The serial of the page that ends the file; a last page can only start this close to the end.
std::optional<int> lastPageSerial(const std::vector<unsigned char>& bytes)
{
    const std::size_t size = bytes.size();
    if (size < kHeaderSize) return std::nullopt;
    const std::size_t lowest = size > kMaxPageSize ? size - kMaxPageSize : 0;
    int candidates = 0;
    // The decrement happens in the test, so the first position tried is size - 27 and the last is
    // `lowest` itself, without an unsigned index stepping below zero inside the body.
    for (std::size_t at = size - kHeaderSize + 1; at-- > lowest;) {
        // A cheap filter: only a header whose claimed length reaches exactly to the end is worth a
        // copy and a checksum.
        if (claimedPageSize(bytes, at) != size - at) continue;
        int serial = 0;
        if (isPage(bytes, at, size - at, serial)) return serial;
        if (++candidates == kMaxCandidates) break;
    }
    return std::nullopt;
}

// Read position for the vorbisfile callbacks. It borrows the vector, which must stay put while the
// decoder is open, and `at` never passes its size.
struct Cursor {
    const std::vector<unsigned char>* bytes;
    std::size_t at;
};

// Follows fread: copies what is left at most and returns whole items. With 10 bytes left, a
// request for 4096 single bytes returns 10, and the next returns 0 for end of data.
std::size_t readCursor(void* out, std::size_t size, std::size_t count, void* source)
{
    auto* cursor = static_cast<Cursor*>(source);
    const std::size_t left = cursor->bytes->size() - cursor->at;
    const std::size_t wanted = size * count;
    const std::size_t taken = wanted < left ? wanted : left;
    std::memcpy(out, cursor->bytes->data() + cursor->at, taken);
    cursor->at += taken;
    return size ? taken / size : 0;
}

int seekCursor(void* source, ogg_int64_t offset, int whence)
{
    auto* cursor = static_cast<Cursor*>(source);
    const auto size = static_cast<ogg_int64_t>(cursor->bytes->size());
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(cursor->at) : size;
    // Checked before moving, so a refused seek leaves the position alone. In 100 bytes, seeking to
    // 100 is allowed and to 101 is not.
    if (offset < -base || offset > size - base) return -1;
    cursor->at = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellCursor(void* source)
{
    return static_cast<long>(static_cast<Cursor*>(source)->at);
}

}  // namespace

std::optional<SoundFile> SoundFile::read(const std::string& fullPath, std::string& error)
{
    std::vector<unsigned char> bytes;
    if (!FileUtils::instance().getFileData(fullPath, FileKind::Sound, bytes, error)) {
        error = "file " + error;
        return std::nullopt;
    }
    return fromBytes(std::move(bytes), error);
}

std::optional<SoundFile> SoundFile::fromBytes(std::vector<unsigned char> bytes, std::string& error)
{
    int firstSerial = 0;
    const std::size_t firstSize = bytes.empty() ? 0 : claimedPageSize(bytes, 0);
    // The claimed size must be compared with the data first, because isPage() copies that many
    // bytes.
    if (firstSize == 0 || firstSize > bytes.size() || !isPage(bytes, 0, firstSize, firstSerial)) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    const std::optional<int> lastSerial = lastPageSerial(bytes);
    if (!lastSerial) {
        error = "the Ogg stream is cut short or followed by other data";
        return std::nullopt;
    }
    if (*lastSerial != firstSerial) {
        error = "more than one Ogg stream";
        return std::nullopt;
    }

    SoundFile sound;
    sound.m_bytes = std::move(bytes);
    // The cursor points into `sound`, so the bytes have to be moved there before it is made.
    Cursor cursor{&sound.m_bytes, 0};
    // No close callback: the vector owns the data, and ov_clear() has nothing to close.
    const ov_callbacks callbacks{readCursor, seekCursor, nullptr, tellCursor};
    OggVorbis_File file;
    if (ov_open_callbacks(&cursor, &file, nullptr, 0, callbacks) != 0) {
        error = "not Ogg Vorbis";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    const double seconds = ov_time_total(&file, -1);
    // Worked out before ov_clear(), since `info` points into the decoder's own state.
    const bool supported = info && info->channels >= 1 && info->channels <= kMaxChannels && info->rate >= 1 &&
                           info->rate <= kMaxRate;
    ov_clear(&file);
    if (!supported) {
        error = "unsupported channels or sample rate";
        return std::nullopt;
    }
    // ov_time_total() reports failure as a negative number.
    if (!std::isfinite(seconds) || seconds < 0) {
        error = "no playing time";
        return std::nullopt;
    }
    sound.m_duration = seconds;
    return sound;
}

}  // namespace engine
