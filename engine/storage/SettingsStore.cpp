#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tinyxml2.h>
#include <vector>

#include "engine/core/Log.h"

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

bool writeAll(int fd, const std::string& text)
{
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool syncPath(const std::string& path, int flags)
{
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool readWhole(const std::string& path, std::vector<char>& out, std::string& error)
{
    std::error_code code;
    std::uintmax_t size = fs::file_size(path, code);
    if (code) {
        error = code.message();
        return false;
    }
    if (size > kMaxFileSize) {
        error = "larger than " + std::to_string(kMaxFileSize) + " bytes";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    // Read one byte past the expected size so that a file growing meanwhile is still bounded.
    out.resize(static_cast<std::size_t>(size) + 1);
    std::size_t count = std::fread(out.data(), 1, out.size(), file);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || count > size) {
        error = failed ? "read error" : "changed while being read";
        return false;
    }
    out.resize(count);
    return true;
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

bool readStoreFile(const std::string& path, Values& out, std::string& error)
{
    std::vector<char> data;
    return readWhole(path, data, error) && parseStore(data.data(), data.size(), out, error);
}

// Keeps the current store file as "<file>.bak" before it is replaced; a file that does not parse
// is not kept, since it would only displace a good backup. The current file is intact whatever
// happens here.
void keepBackup(const std::string& file)
{
    std::error_code code;
    Values ignored;
    std::string error;
    if (!fs::exists(file, code) || !readStoreFile(file, ignored, error)) return;
    std::string backup = file + ".bak";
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

SettingsStore::SettingsStore(const std::string& folder) : m_folder(folder)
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
    m_folder = folder;
    m_warnedNoFolder = false;
    load();
}

bool SettingsStore::loadFromBuffer(const char* data, std::size_t size)
{
    std::string error;
    if (parseStore(data, size, m_values, error)) return true;
    m_values.clear();
    log("settings: not a settings document (%s)", error.c_str());
    return false;
}

bool SettingsStore::loadFile(const std::string& path, std::string& error)
{
    return readStoreFile(path, m_values, error);
}

void SettingsStore::load()
{
    m_values.clear();
    std::string file = getFilePath();
    if (file.empty()) return;
    std::error_code code;
    bool haveMain = fs::exists(file, code);
    std::string error;
    if (haveMain) {
        if (loadFile(file, error)) return;
        // Keep the unreadable file for inspection, out of the way of the next flush.
        std::string corrupt = file + ".corrupt";
        if (std::rename(file.c_str(), corrupt.c_str()) == 0) {
            log("settings: %s cannot be read (%s); moved to %s", file.c_str(), error.c_str(), corrupt.c_str());
        } else {
            log("settings: %s cannot be read (%s) nor moved aside (%s)", file.c_str(), error.c_str(),
                std::strerror(errno));
        }
    }
    std::string backup = file + ".bak";
    if (!fs::exists(backup, code)) {
        m_values.clear();
        if (haveMain) log("settings: no backup %s; starting with no settings", backup.c_str());
    } else if (loadFile(backup, error)) {
        // Write the recovered values back at once: otherwise the next start would find no store
        // file and lose them.
        log("settings: using the backup %s", backup.c_str());
        flush();
    } else {
        m_values.clear();
        log("settings: the backup %s cannot be read either (%s); starting with no settings", backup.c_str(),
            error.c_str());
    }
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
    std::string name = (fs::path(m_folder) / (std::string(".") + kFileName + ".XXXXXX")).string();
    std::vector<char> temporary(name.begin(), name.end());
    temporary.push_back('\0');
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        log("settings: cannot create a temporary file in %s (%s)", m_folder.c_str(), std::strerror(errno));
        return false;
    }
    const std::string temporaryPath(temporary.data());
    bool written = writeAll(fd, serialize()) && ::fsync(fd) == 0;
    int writeError = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        ::unlink(temporaryPath.c_str());
        log("settings: cannot write %s (%s); %s is unchanged", temporaryPath.c_str(), std::strerror(writeError),
            file.c_str());
        return false;
    }
    if (!beforeReplace(temporaryPath)) {
        ::unlink(temporaryPath.c_str());
        log("settings: flush of %s interrupted; the file is unchanged", file.c_str());
        return false;
    }
    keepBackup(file);
    if (std::rename(temporaryPath.c_str(), file.c_str()) != 0) {
        int renameError = errno;
        ::unlink(temporaryPath.c_str());
        log("settings: cannot replace %s (%s); it is unchanged", file.c_str(), std::strerror(renameError));
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    if (!syncPath(m_folder, O_RDONLY | O_DIRECTORY)) {
        log("settings: cannot sync the folder %s (%s)", m_folder.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
