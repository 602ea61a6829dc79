/*
 * Turns the game's host calls into plain lists a test can look through, and reports the sound
 * setting back from within the query call itself.
 */
#include "support/RecordingHost.h"

#include <algorithm>

#include "shell/TD_NativeEntries.h"

namespace glacis::test {

void RecordingHost::querySound()
{
    if (onQuery) {
        onQuery();
        return;
    }
    nativeIsOpenSound(soundOn ? 1 : 0);
}

void RecordingHost::sendEvent(const std::string& name)
{
    events.emplace_back(name, "");
    valueless.push_back(name);
}

std::vector<std::string> RecordingHost::eventNames() const
{
    std::vector<std::string> names;
    for (const Event& event : events) names.push_back(event.first);
    return names;
}

int RecordingHost::count(const std::string& name, const std::string& value) const
{
    // Name and value must both match, so an event sent without a value is found with an empty
    // `value`.
    return static_cast<int>(std::count(events.begin(), events.end(), Event(name, value)));
}

}  // namespace glacis::test
