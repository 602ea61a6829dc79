#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <tinyxml2.h>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRootName = "settings";
// A settings file is a few kilobytes; anything past this is not one, and is not read whole.
constexpr std::uintmax_t kMaxFileSize = 4u << 20;

// One child per line, indented by two spaces.
class StorePrinter : public tinyxml2::XMLPrinter {
protected:
    void PrintSpace(int depth) override
    {
        for (int i = 0; i < depth; ++i) Write("  ");
    }
};

// The start of the number in `text` the way atoi / strtod find it: after leading white space and
// an optional '+'. from_chars takes '-' itself but neither of the others.
const char* numberStart(const std::string& text)
{
    const char* p = text.c_str();
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (*p == '+' && p[1] != '-') ++p;
    return p;
}

bool readFloat(const std::string& text, float& out)
{
    const char* begin = numberStart(text);
    const char* end = text.c_str() + text.size();
    float value = 0;
    auto [next, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || next == begin || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool readInteger(const std::string& text, int& out)
{
    const char* begin = numberStart(text);
    const char* end = text.c_str() + text.size();
    int value = 0;
    auto [next, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || next == begin) return false;
    out = value;
    return true;
}

bool syncPath(const std::string& path, int flags)
{
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// What reading a store file came to. Only a file that was read and is not a store document is
// broken; one that could not be read at all (permissions, I/O) may be perfectly good.
enum class ReadResult { Read, Missing, Unreadable, Broken };

ReadResult readWhole(const std::string& path, std::vector<char>& out, std::string& error)
{
    // A link would have the game read, and its saves replace, a file it does not own; a fifo
    // would hold the start for good. Either is left as it is, like any store that cannot be read.
    RegularFile file;
    switch (file.open(path, RegularFile::Access::Read, error)) {
    case RegularFile::OpenResult::Missing: return ReadResult::Missing;
    case RegularFile::OpenResult::Refused: return ReadResult::Unreadable;
    case RegularFile::OpenResult::Opened: break;
    }
    const std::uintmax_t size = file.size();
    if (size > kMaxFileSize) {
        error = "larger than " + std::to_string(kMaxFileSize) + " bytes";
        return ReadResult::Broken;
    }
    // Read one byte past the expected size so that a file growing meanwhile is still bounded.
    if (!file.read(out, static_cast<std::size_t>(size) + 1, error)) return ReadResult::Unreadable;
    if (out.size() > size) {
        error = "changed while being read";
        return ReadResult::Unreadable;
    }
    return ReadResult::Read;
}

using Values = std::map<std::string, std::string>;

bool parseStore(const char* data, std::size_t size, Values& out, std::string& error)
{
    if (!data || size == 0) {
        error = "empty";
        return false;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        error = document.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::strcmp(root->Name(), kRootName) != 0) {
        error = std::string("the root element is not <") + kRootName + ">";
        return false;
    }
    Values values;
    for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        // Names this store would refuse were not written by it; a repeated key keeps its first
        // value, as a reader asking the root for that child would see it.
        if (!SettingsStore::isValidKey(child->Name())) continue;
        const char* text = child->GetText();
        values.emplace(child->Name(), text ? text : "");
    }
    out = std::move(values);
    return true;
}

ReadResult readStoreFile(const std::string& path, Values& out, std::string& error)
{
    std::vector<char> data;
    ReadResult result = readWhole(path, data, error);
    if (result != ReadResult::Read) return result;
    return parseStore(data.data(), data.size(), out, error) ? ReadResult::Read : ReadResult::Broken;
}

std::set<std::string> keysOf(const Values& values)
{
    std::set<std::string> keys;
    for (const auto& entry : values) keys.insert(keys.end(), entry.first);
    return keys;
}

// Flushes write "<folder>/.settings.xml.XXXXXX" (mkstemp fills in six letters or digits).
std::string temporaryPrefix()
{
    return std::string(".") + SettingsStore::kFileName + ".";
}

bool isTemporaryName(const std::string& name)
{
    const std::string prefix = temporaryPrefix();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// A flush killed before its rename leaves its temporary file behind; nothing else ever will.
void removeStaleTemporaries(const std::string& folder)
{
    std::error_code code;
    int removed = 0;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        std::error_code entryCode;
        if (!isTemporaryName(it->path().filename().string()) ||
            it->symlink_status(entryCode).type() != fs::file_type::regular) {
            continue;
        }
        if (fs::remove(it->path(), entryCode)) ++removed;
    }
    if (removed > 0)
        log("settings: removed %d temporary file(s) left in %s by interrupted saves", removed, folder.c_str());
}

constexpr int kRescueNames = 10;

// Moves a broken store file to the first free name of "<file>.corrupt", "<file>.corrupt.1" ...
// ".corrupt.9", so that a copy rescued earlier is never replaced. Returns the new name, or ""
// with `why` set when the file stays where it is.
std::string moveAside(const std::string& file, std::string& why)
{
    for (int i = 0; i < kRescueNames; ++i) {
        std::string name = file + ".corrupt" + (i == 0 ? std::string() : "." + std::to_string(i));
        std::error_code code;
        if (fs::symlink_status(name, code).type() != fs::file_type::not_found) continue;
        if (std::rename(file.c_str(), name.c_str()) == 0) return name;
        why = std::strerror(errno);
        return {};
    }
    why = file + ".corrupt and .corrupt.1 to .corrupt." + std::to_string(kRescueNames - 1) + " are all taken";
    return {};
}

// Resolved once, from the working directory of the moment: a relative path handed on would later
// be resolved against whatever its reader takes as the base (the resource root, say).
std::string absoluteFolder(const std::string& folder)
{
    if (folder.empty()) return folder;
    std::error_code code;
    fs::path absolute = fs::absolute(folder, code);
    return code ? folder : absolute.lexically_normal().string();
}

// Keeps the current store file as "<file>.bak" before it is replaced; a file that does not parse
// is not kept, since it would only displace a good backup. A backup that cannot be read is not
// replaced either: it may hold the only copy of progress the store once lost. The current file is
// intact whatever happens here.
void keepBackup(const std::string& file, bool& warnedBackupLeft)
{
    std::error_code code;
    Values ignored;
    std::string error;
    if (readStoreFile(file, ignored, error) != ReadResult::Read) return;
    std::string backup = file + ".bak";
    if (RegularFile().open(backup, RegularFile::Access::Read, error) == RegularFile::OpenResult::Refused) {
        if (!warnedBackupLeft) {
            log("settings: the backup %s cannot be read (%s); it is left as it is, and saves go on without a backup",
                backup.c_str(), error.c_str());
        }
        warnedBackupLeft = true;
        return;
    }
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
        log("settings: cannot replace the backup %s (%s)", backup.c_str(), std::strerror(errno));
        return;
    }
    if (::link(file.c_str(), backup.c_str()) == 0) return;
    // Folders without hard links get a synced copy.
    fs::copy_file(file, backup, fs::copy_options::overwrite_existing, code);
    if (code || !syncPath(backup, O_RDONLY)) {
        log("settings: cannot keep the backup %s (%s)", backup.c_str(),
            code ? code.message().c_str() : std::strerror(errno));
    }
}

}  // namespace

SettingsStore& SettingsStore::instance()
{
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore(const std::string& folder) : m_folder(absoluteFolder(folder))
{
    load();
}

bool SettingsStore::isValidKey(const std::string& key)
{
    if (key.empty()) return false;
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isLetter(key[0]) && key[0] != '_') return false;
    for (char c : key) {
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '-' && c != '.') return false;
    }
    // Names starting with "xml" are reserved by XML itself.
    return !(key.size() >= 3 && std::tolower(static_cast<unsigned char>(key[0])) == 'x' &&
             std::tolower(static_cast<unsigned char>(key[1])) == 'm' &&
             std::tolower(static_cast<unsigned char>(key[2])) == 'l');
}

const std::string* SettingsStore::find(const std::string& key) const
{
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool SettingsStore::hasKey(const std::string& key) const
{
    return find(key) != nullptr;
}

int SettingsStore::getIntegerForKey(const std::string& key, int def) const
{
    const std::string* text = find(key);
    int value = 0;
    return text && readInteger(*text, value) ? value : def;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool def) const
{
    const std::string* text = find(key);
    if (!text) return def;
    if (*text == "true") return true;
    if (*text == "false") return false;
    float value = 0;
    return readFloat(*text, value) ? value != 0 : def;
}

float SettingsStore::getFloatForKey(const std::string& key, float def) const
{
    const std::string* text = find(key);
    float value = 0;
    return text && readFloat(*text, value) ? value : def;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& def) const
{
    const std::string* text = find(key);
    return text ? *text : def;
}

bool SettingsStore::set(const std::string& key, std::string value)
{
    if (!isValidKey(key)) {
        log("settings: refusing key \"%s\": not a valid XML element name", key.c_str());
        return false;
    }
    m_values[key] = std::move(value);
    return true;
}

bool SettingsStore::setIntegerForKey(const std::string& key, int value)
{
    return set(key, std::to_string(value));
}

bool SettingsStore::setBoolForKey(const std::string& key, bool value)
{
    return set(key, value ? "true" : "false");
}

bool SettingsStore::setFloatForKey(const std::string& key, float value)
{
    if (!std::isfinite(value)) {
        log("settings: refusing a value that is not a finite number for key \"%s\"", key.c_str());
        return false;
    }
    // The shortest text that reads back as the same float.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return set(key, std::string(buffer, result.ptr));
}

bool SettingsStore::setStringForKey(const std::string& key, const std::string& value)
{
    if (value.find('\0') != std::string::npos) {
        log("settings: refusing a text with a NUL character for key \"%s\"", key.c_str());
        return false;
    }
    return set(key, value);
}

std::string SettingsStore::getFilePath() const
{
    return m_folder.empty() ? std::string() : (fs::path(m_folder) / kFileName).string();
}

void SettingsStore::setDirectory(const std::string& folder)
{
    m_folder = absoluteFolder(folder);
    m_warnedNoFolder = false;
    load();
}

std::optional<bool> SettingsStore::isKeyInFile(const std::string& key) const
{
    if (!m_fileKeys) return std::nullopt;
    return m_fileKeys->count(key) > 0;
}

bool SettingsStore::loadFromBuffer(const char* data, std::size_t size)
{
    std::string error;
    if (parseStore(data, size, m_values, error)) return true;
    m_values.clear();
    log("settings: not a settings document (%s)", error.c_str());
    return false;
}

void SettingsStore::load()
{
    m_values.clear();
    m_fileKeys.reset();
    m_keepFile = false;
    m_warnedBackupLeft = false;
    const std::string file = getFilePath();
    if (file.empty()) return;
    removeStaleTemporaries(m_folder);
    const std::string backup = file + ".bak";
    std::string error;
    // Why the backup is needed: logged in one line together with what came of it.
    std::string why;
    const ReadResult result = readStoreFile(file, m_values, error);
    switch (result) {
    case ReadResult::Read: m_fileKeys = keysOf(m_values); return;
    case ReadResult::Unreadable:
        // The player's progress may be perfectly good: nothing this run does may replace it.
        m_keepFile = true;
        log("settings: cannot read %s (%s); it is left untouched, and this run starts with no settings and saves none",
            file.c_str(), error.c_str());
        return;
    case ReadResult::Missing: why = file + " is missing"; break;
    case ReadResult::Broken: {
        std::string moveError;
        std::string rescued = moveAside(file, moveError);
        if (rescued.empty()) {
            m_keepFile = true;
            why = file + " cannot be parsed (" + error + ") nor moved aside (" + moveError +
                  "); it is kept, and this run saves nothing";
        } else {
            why = file + " cannot be parsed (" + error + "); moved to " + rescued;
        }
        break;
    }
    }
    std::string backupError;
    switch (readStoreFile(backup, m_values, backupError)) {
    case ReadResult::Read: break;
    case ReadResult::Missing:
        m_values.clear();
        if (result == ReadResult::Missing) return;  // a fresh install
        log("settings: %s; no backup %s, starting with no settings", why.c_str(), backup.c_str());
        return;
    case ReadResult::Unreadable:
        // It may hold the only copy of the player's progress, found again once it can be read.
        m_values.clear();
        m_keepFile = true;
        log("settings: %s; the backup %s cannot be read either (%s); it is left as it is, and this run starts with "
            "no settings and saves none",
            why.c_str(), backup.c_str(), backupError.c_str());
        return;
    case ReadResult::Broken:
        m_values.clear();
        log("settings: %s; the backup %s cannot be read either (%s), starting with no settings", why.c_str(),
            backup.c_str(), backupError.c_str());
        return;
    }
    log("settings: %s; using the backup %s", why.c_str(), backup.c_str());
    // Write the recovered values back at once: otherwise the next start would find no store file
    // and lose them.
    if (!m_keepFile) flush();
}

std::string SettingsStore::serialize() const
{
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(kRootName);
    document.InsertEndChild(root);
    for (const auto& [key, value] : m_values) {
        tinyxml2::XMLElement* element = document.NewElement(key.c_str());
        element->SetText(value.c_str());
        root->InsertEndChild(element);
    }
    StorePrinter printer;
    document.Print(&printer);
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

bool SettingsStore::beforeReplace(const std::string&)
{
    return true;
}

bool SettingsStore::flush()
{
    if (m_keepFile) return false;
    if (m_folder.empty()) {
        if (!m_warnedNoFolder) log("settings: no folder is set; settings are not saved");
        m_warnedNoFolder = true;
        return false;
    }
    std::error_code code;
    fs::create_directories(m_folder, code);
    if (code) {
        log("settings: cannot create the folder %s (%s)", m_folder.c_str(), code.message().c_str());
        return false;
    }
    std::string file = getFilePath();
    std::string name = (fs::path(m_folder) / (temporaryPrefix() + "XXXXXX")).string();
    std::vector<char> temporary(name.begin(), name.end());
    temporary.push_back('\0');
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        log("settings: cannot create a temporary file in %s (%s)", m_folder.c_str(), std::strerror(errno));
        return false;
    }
    const std::string temporaryPath(temporary.data());
    RegularFile written(fd);
    std::string writeError;
    if (!written.write(serialize(), writeError) || !written.sync(writeError) || !written.close(writeError)) {
        ::unlink(temporaryPath.c_str());
        log("settings: cannot write %s (%s); %s is unchanged", temporaryPath.c_str(), writeError.c_str(), file.c_str());
        return false;
    }
    if (!beforeReplace(temporaryPath)) {
        ::unlink(temporaryPath.c_str());
        log("settings: flush of %s interrupted; the file is unchanged", file.c_str());
        return false;
    }
    keepBackup(file, m_warnedBackupLeft);
    if (std::rename(temporaryPath.c_str(), file.c_str()) != 0) {
        int renameError = errno;
        ::unlink(temporaryPath.c_str());
        log("settings: cannot replace %s (%s); it is unchanged", file.c_str(), std::strerror(renameError));
        return false;
    }
    m_fileKeys = keysOf(m_values);
    if (m_afterFlush) m_afterFlush();
    // The rename itself is durable only once the folder is synced.
    if (!syncPath(m_folder, O_RDONLY | O_DIRECTORY)) {
        log("settings: cannot sync the folder %s (%s)", m_folder.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
