#pragma once
// The game's sounds over the engine's audio player. While the game context says sound is off,
// nothing starts or loads (playSound returns 0); stopping, pausing, the volumes and ending the
// player act whatever the switch, so a switch that goes off never leaves anything it cannot stop
// and the volumes are the player's when it goes on. The flag is read at each call. Paths are
// below the resource root.
#include <string>

class TD_SoundManage {
public:
    // Preloads the game's effects and its three pieces of music, or unloads the effects.
    static void loadAllSound(bool load);
    static unsigned playSound(const char* path, bool loop);
    // The screen's music: with sound off it is only remembered, for the switch to start.
    static void playMusic(const char* path, bool loop);
    // Stops without releasing the music; the screen has none any more.
    static void stopMusic();
    static void pauseMusic();
    static void resumeMusic();
    static void stopAllSound();
    static void stopSound(unsigned id);
    static void pauseSound(unsigned id);
    // Volumes in 0..1.
    static void setSoundVolume(float volume);
    static void setMusicVolume(float volume);
    // Ends the audio player and forgets the screen's music and the sound switch.
    static void soundEnd();
    // Follows the sound switch after it changed: off stops the music and every effect; on starts
    // the screen's looping music again (paused while the game is in the background). A piece
    // played once, such as the win tune, is not played again.
    static void applySoundSwitch();
    // The player's sound switch, which the context in use sets; on until it does.
    static void setSoundSwitch(bool on);
    // Back to the default, on, without touching the player: the context that set it has gone.
    static void resetSoundSwitch();
};
