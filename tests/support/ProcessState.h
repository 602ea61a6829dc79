#pragma once
// The process keeps its registries for its whole life; tests share one process. Every fixture
// that launches the game or fills a registry calls this before and after, so no test sees what
// another one left behind.
namespace glacis::test {

// Releases a game context still alive, then empties the director (scenes, timers, actions,
// touch and key delegates, view, renderer, screen geometry, time scale), the texture,
// sprite-frame and figure registries, the audio engine, the settings store, the file search
// setup, the language chosen and what the host said of it, the engine-thread queue and the host
// bridge.
void resetProcessState();

}  // namespace glacis::test
