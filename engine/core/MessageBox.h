#pragma once

namespace engine {

// Shows a box on a desktop window; when headless (or before a window exists) the text is only
// logged, so a test never waits on it.
void messageBox(const char* message, const char* title);

class MessageBoxPolicy {
public:
    static void setInteractive(bool interactive);
    static bool isInteractive();
};

}  // namespace engine
