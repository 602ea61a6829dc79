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

    /** The host's locale as a language tag ("zh-CN"): the language the game plays in. */
    public static native void nativeSetLanguage(String locale);

    /**
     * Runs the game headless on the calling thread for {@code frames} frames of 1/60 s, reading its
     * content from {@code resourceDir} and keeping its settings in {@code saveDir} (null for the
     * default). Returns 0 when every frame ran, 1 when the launch failed, 2 for a refused request.
     */
    public static native int nativeRunHeadless(int frames, String resourceDir, String saveDir);

    /**
     * The same straight into stage {@code stage} of chapter {@code chapter}, past the tutorial, with
     * {@code watcher} told of every frame; {@code frames} is then the most the run may take. Also 1
     * when the stage table lacks the stage.
     */
    public static native int nativeRunStage(int chapter, int stage, int frames, String resourceDir, String saveDir,
            FrameWatcher watcher);

    /** A finger on the screen at design coordinates (800 x 480, origin bottom-left). Any thread. */
    public static native void nativeTouch(int phase, float x, float y);

    public static final int TOUCH_DOWN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_UP = 2;

    /**
     * The running stage as "name=value" words (stage, play, started, loop, paused, host, speed,
     * notice, counting, panel, carrots), "none" before a game exists; null off the engine's thread.
     */
    public static native String nativeStageState();
}
