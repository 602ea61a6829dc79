#pragma once
// A host bridge for tests: it records every analytics event with its value and each language
// switched to, and answers the sound query at once with `soundOn`, unless `onQuery` takes the
// query over.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/TD_HostBridge.h"

namespace glacis::test {

class RecordingHost : public TD_HostBridge {
public:
    using Event = std::pair<std::string, std::string>;

    void querySound() override;
    // An event without a value is recorded with an empty one, and its name in `valueless`.
    void sendEvent(const std::string& name) override;
    void sendEvent(const std::string& name, const std::string& value) override { events.emplace_back(name, value); }

    void languageChosen(const std::string& language) override { languages.push_back(language); }

    std::vector<std::string> eventNames() const;
    int count(const std::string& name, const std::string& value) const;

    bool soundOn = true;
    // Called instead of the answer: a host that answers late, or not at all.
    std::function<void()> onQuery;
    std::vector<Event> events;
    std::vector<std::string> valueless;
    // The languages the player switched to, in order.
    std::vector<std::string> languages;
};

}  // namespace glacis::test
