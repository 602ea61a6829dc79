#pragma once
// The host bridge when a Java VM loaded the module: the sound query goes to the activity's
// isOpenSound, analytics events to the static clickAgentOnEvent methods of the analytics class.
// Every call looks its class and method up again (the host may load them late), releases its local
// references and clears any Java exception; a class or method that cannot be found makes the call
// do nothing.
#include "data/TD_HostBridge.h"

class JniHostBridge : public TD_HostBridge {
public:
    static constexpr const char* kActivityClass = "com/android/Glacis/Glacis";
    static constexpr const char* kAnalyticsClass = "com/android/Glacis/GameClickAgent";

    void querySound() override;
    void sendEvent(const std::string& name) override;
    void sendEvent(const std::string& name, const std::string& value) override;

private:
    // `value` null for the one-string form.
    void clickAgentOnEvent(const std::string& name, const std::string* value);
};
