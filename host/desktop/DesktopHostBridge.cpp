/*
 * Turns analytics events into one-line JSON objects and answers the sound question from the flag
 * given at construction. Both forms of sendEvent escape their text and hand a finished line to
 * append, which logs it and then opens, writes and closes the file for that one event, so no
 * handle stays open between events.
 */
#include "DesktopHostBridge.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/RegularFile.h"
#include "shell/TD_NativeEntries.h"

namespace {

// JSON string body: quotes, backslashes and control characters escaped; UTF-8 passes through.
std::string jsonEscape(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

}  // namespace

DesktopHostBridge::DesktopHostBridge(std::string saveFolder, bool soundOn)
    : m_analyticsPath((std::filesystem::path(saveFolder) / "analytics.jsonl").string()), m_soundOn(soundOn)
{
}

void DesktopHostBridge::querySound()
{
    nativeIsOpenSound(m_soundOn ? 1 : 0);
}

void DesktopHostBridge::sendEvent(const std::string& name)
{
    append("{\"event\":\"" + jsonEscape(name) + "\"}");
}

void DesktopHostBridge::sendEvent(const std::string& name, const std::string& value)
{
    append("{\"event\":\"" + jsonEscape(name) + "\",\"value\":\"" + jsonEscape(value) + "\"}");
}

void DesktopHostBridge::append(const std::string& jsonLine)
{
    engine::log("analytics: %s", jsonLine.c_str());
    // Opened as the settings store opens its file: a link, a fifo or a folder in its place is
    // not written through, nor waited for.
    engine::RegularFile file;
    std::string error;
    // The chain stops at the first step that fails, so no later step can overwrite its message in
    // error.
    bool appended = file.open(m_analyticsPath, engine::RegularFile::Access::Append, error) ==
                        engine::RegularFile::OpenResult::Opened &&
                    file.write(jsonLine + "\n", error) && file.close(error);
    // m_warned limits the warning to one a run, but the file is still tried for each later event.
    if (appended || m_warned) return;
    m_warned = true;
    engine::log("analytics: cannot append to %s (%s); events are only logged", m_analyticsPath.c_str(), error.c_str());
}
