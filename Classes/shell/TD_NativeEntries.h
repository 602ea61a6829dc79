#pragma once
// The three entries a host calls into the module. They act on game state, so they must run on
// the engine's thread; a host that receives them on another thread queues them first.

// Pauses a stage in play through the HUD's pause toggle, unless it is already paused.
void nativePauseGame();
// Undoes a pause that nativePauseGame made, while that stage is still in play with no panel open.
void nativeResumeGame();
// The player's sound preference: sound on when the flag is not zero.
void nativeIsOpenSound(int flag);
