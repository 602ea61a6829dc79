#pragma once
// The key-value settings store. Values live in memory as text and are written to
// "<folder>/settings.xml": an XML document whose root <settings> has one child element per key,
// named like the key, holding the value as text (bools as "true" / "false").
//
// A flush never leaves a half-written store: the document goes to a unique temporary file in the
// same folder, is synced, and replaces the old file by a rename; the previous file is kept as
// "settings.xml.bak". Temporary files left by a flush that was killed are removed when the store
// reads its folder.
//
// A store file that was read but cannot be parsed is moved aside to the first free name of
// "settings.xml.corrupt", "settings.xml.corrupt.1" ... ".corrupt.9" (earlier copies are never
// replaced), and the backup is read instead, if it parses. A file the store cannot read at all (a
// link, a fifo, a folder, no permission) is never deleted or replaced: when it is the store file,
// or the backup that a missing or broken store file needed, the run goes on without saving; a
// backup beside a good store file is left alone and saves go on without one. A broken store file
// that cannot be moved aside is kept the same way.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace engine {

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.xml";

    // The process-wide store. It has no folder until setDirectory(): values are then kept in
    // memory only and flush() fails.
    static SettingsStore& instance();

    SettingsStore() = default;
    // Reads the store of `folder` (tests use their own folders).
    explicit SettingsStore(const std::string& folder);
    virtual ~SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Getters give `def` when the key is absent or its text is not a number of the asked type in
    // range. Text stored by another setter converts the way atoi / strtod read it ("2.5" reads as
    // the integer 2); bools read "true" / "false" or a number (non-zero is true).
    int getIntegerForKey(const std::string& key, int def = 0) const;
    bool getBoolForKey(const std::string& key, bool def = false) const;
    float getFloatForKey(const std::string& key, float def = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;
    bool hasKey(const std::string& key) const;

    // Setters change memory only; flush() writes. A key that is not a valid XML element name is
    // refused with a log line (false). Strings are kept as XML text keeps them: line ends read back
    // as "\n" and a value of nothing but white space reads back as "".
    bool setIntegerForKey(const std::string& key, int value);
    bool setBoolForKey(const std::string& key, bool value);
    bool setFloatForKey(const std::string& key, float value);
    bool setStringForKey(const std::string& key, const std::string& value);

    // Writes every value atomically. False (logged) when the file could not be replaced; the old
    // file is then intact. False without a word while the file found at start must be kept: the
    // start's log line said that this run saves nothing.
    bool flush();

    // Called after every flush that replaced the file: where files do not outlive the program by
    // themselves (a browser page), the hook copies the folder to storage that does.
    void setAfterFlush(std::function<void()> hook) { m_afterFlush = std::move(hook); }

    // Whether the store's file, as this store last read or wrote it, holds the key; nullopt while
    // there is no file it could read (none yet, unreadable or broken). The file is read once per
    // folder, so asking costs no disk access.
    std::optional<bool> isKeyInFile(const std::string& key) const;

    // "<folder>/settings.xml", or "" while no folder is set. A relative folder is made absolute
    // when it is set.
    std::string getFilePath() const;
    const std::string& getDirectory() const { return m_folder; }
    // Drops the values in memory and reads the store of `folder` (created on the first flush),
    // after removing the temporary files of interrupted flushes.
    void setDirectory(const std::string& folder);
    // Replaces the values in memory by those of a store document; false (logged, store empty)
    // when it is not one.
    bool loadFromBuffer(const char* data, std::size_t size);

    // Letters, digits, '_', '-' and '.', starting with a letter or '_', not with "xml" in any case.
    static bool isValidKey(const std::string& key);

protected:
    // Called during flush() once the new document is complete and synced in `temporaryPath`,
    // before the old file is replaced. Returning false abandons the flush as a failed write
    // would: the temporary file is removed and the old file stays. Tests use it to interrupt a
    // write.
    virtual bool beforeReplace(const std::string& temporaryPath);

private:
    bool set(const std::string& key, std::string value);
    const std::string* find(const std::string& key) const;
    void load();
    std::string serialize() const;

    std::string m_folder;
    std::map<std::string, std::string> m_values;
    std::optional<std::set<std::string>> m_fileKeys;
    // The file there could not be read or moved aside: flushes would destroy it.
    bool m_keepFile = false;
    bool m_warnedNoFolder = false;
    bool m_warnedBackupLeft = false;
    std::function<void()> m_afterFlush;
};

}  // namespace engine
