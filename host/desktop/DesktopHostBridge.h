#pragma once
// The desktop host: analytics events are appended as JSON lines to analytics.jsonl in the save
// folder and logged; the sound preference comes from the command line. Only a regular file takes
// events: anything else under that name is refused, with one log line a run.
#include <string>

#include "data/TD_HostBridge.h"

class DesktopHostBridge : public TD_HostBridge {
public:
    DesktopHostBridge(std::string saveFolder, bool soundOn);

    void querySound() override;
    void sendEvent(const std::string& name) override;
    void sendEvent(const std::string& name, const std::string& value) override;

    const std::string& getAnalyticsPath() const { return m_analyticsPath; }

private:
    void append(const std::string& jsonLine);

    std::string m_analyticsPath;
    bool m_soundOn;
    bool m_warned = false;
};
