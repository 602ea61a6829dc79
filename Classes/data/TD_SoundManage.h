#pragma once
// The game's sounds over the engine's audio player. Every operation but soundEnd does nothing
// (and playSound returns 0) while the game context says sound is off; the flag is read at each
// call, so turning it on affects the next request. Paths are below the resource root.
#include <string>

class TD_SoundManage {
public:
    // Preloads the game's effects and its three pieces of music, or unloads the effects.
    static void loadAllSound(bool load);
    static unsigned playSound(const char* path, bool loop);
    static void playMusic(const char* path, bool loop);
    // Stops without releasing the music.
    static void stopMusic();
    static void pauseMusic();
    static void resumeMusic();
    static void stopAllSound();
    static void stopSound(unsigned id);
    static void pauseSound(unsigned id);
    // Volumes in 0..1.
    static void setSoundVolume(float volume);
    static void setMusicVolume(float volume);
    // Ends the audio player, also with sound off.
    static void soundEnd();
};
