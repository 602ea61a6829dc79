package com.android.Glacis;

/**
 * Stand-in for the game's activity: it loads the module, answers the module's sound query and
 * declares the entry points the module exports. The instance registers itself when created, as
 * the activity does when the system creates it.
 */
public class Glacis {
    static {
        System.loadLibrary("glacis");
    }

    private static volatile Glacis instance;

    private volatile boolean soundOn = true;

    public Glacis() {
        instance = this;
    }

    /** The activity, or null before one exists; the module looks it up on every sound query. */
    public static Object getInstance() {
        return instance;
    }

    public void setSoundPreference(boolean on) {
        soundOn = on;
    }

    /** The module asks on its own thread; the answer goes back at once. */
    public void isOpenSound() {
        nativeIsOpenSound(soundOn);
    }

    /** The application is interrupted: pauses a stage in play. Any thread. */
    public static native void nativePauseGame();

    /** The application is back: the pause toggle. Any thread. */
    public static native void nativeResumeGame();

    /** The player's sound preference. Any thread. */
    public static native void nativeIsOpenSound(boolean on);

    /**
     * Runs the game headless on the calling thread for {@code frames} frames of 1/60 s, reading its
     * content from {@code resourceDir} and keeping its settings in {@code saveDir} (null for the
     * default). Returns 0 when every frame ran, 1 when the launch failed, 2 for a refused request.
     */
    public static native int nativeRunHeadless(int frames, String resourceDir, String saveDir);
}
