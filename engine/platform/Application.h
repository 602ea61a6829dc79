#pragma once
// The application object: the host creates one, the platform calls its launch and
// background / foreground hooks. There is one per process.

namespace engine {

enum class TargetPlatform {
    Android,
    IPhone,
    IPad,
    Desktop,
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Called once the view exists; false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    // Minimised or lost focus / restored or focused again.
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    virtual TargetPlatform getTargetPlatform() const { return TargetPlatform::Desktop; }
};

}  // namespace engine
