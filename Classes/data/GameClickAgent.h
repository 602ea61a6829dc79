#pragma once
// The game's analytics events, sent through the installed host bridge; nothing happens without one.
class GameClickAgent {
public:
    static void onEvent(const char* name);
    // The value is kept in GBK like every table text and converted to UTF-8 for the host.
    static void onEvent(const char* name, const char* value);
};
