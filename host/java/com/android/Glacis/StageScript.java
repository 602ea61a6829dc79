package com.android.Glacis;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Plays a stage the way an interrupted player meets it, from the engine's thread: the notice is
 * touched away, and once play runs the host pauses from its own thread (twice), resumes, the
 * player pauses with the pause button, the host's resume must leave that pause alone, the player
 * resumes and speeds up, and the stage is left alone to its end. Each fact goes to {@link #lines}.
 */
final class StageScript implements FrameWatcher {
    private static final float[] PAUSE_BUTTON = {630, 456};
    private static final float[] SPEED_UP_BUTTON = {770, 456};
    private static final float[] SCREEN_CENTRE = {400, 240};
    // A button's press animation ends well within this.
    private static final int PRESS_FRAMES = 60;

    final List<String> lines = new ArrayList<>();

    private int phase;
    private int waited;
    private float[] fingerDown;
    private volatile String offThread;

    @Override
    public boolean onFrame(int frame) {
        if (fingerDown != null) {
            Glacis.nativeTouch(Glacis.TOUCH_UP, fingerDown[0], fingerDown[1]);
            fingerDown = null;
            return true;
        }
        Map<String, String> state = state();
        switch (phase) {
            case 0:
                if ("1".equals(state.get("notice"))) {
                    tap(SCREEN_CENTRE);
                } else if (is(state, "play", "playing") && is(state, "loop", "1") && is(state, "counting", "0")) {
                    fromHostThread(() -> {
                        offThread = Glacis.nativeStageState();
                        Glacis.nativePauseGame();
                    });
                    note("host pause, same frame", "paused", "loop");
                    lines.add("stage state off the engine thread: " + offThread);
                    phase = 1;
                }
                return true;
            case 1:
                note("host pause, next frame", "paused", "host", "loop");
                fromHostThread(Glacis::nativePauseGame);
                phase = 2;
                return true;
            case 2:
                note("host pause twice, next frame", "paused", "host", "loop");
                fromHostThread(Glacis::nativeResumeGame);
                phase = 3;
                return true;
            case 3:
                note("host resume, next frame", "paused", "host", "loop");
                tap(PAUSE_BUTTON);
                phase = 4;
                return true;
            case 4:
                if (!until(is(state, "paused", "1"))) return true;
                note("player pause", "paused", "host", "loop");
                fromHostThread(Glacis::nativeResumeGame);
                phase = 5;
                return true;
            case 5:
                note("host resume over the player's pause, next frame", "paused", "loop");
                tap(PAUSE_BUTTON);
                phase = 6;
                return true;
            case 6:
                if (!until(is(state, "paused", "0"))) return true;
                note("player resume", "paused", "loop");
                tap(SPEED_UP_BUTTON);
                phase = 7;
                return true;
            case 7:
                if (!until(is(state, "speed", "2"))) return true;
                note("speed up", "speed");
                phase = 8;
                return true;
            default:
                if (is(state, "play", "playing")) return true;
                note("end", "play", "panel", "carrots");
                return false;
        }
    }

    // Gives up after PRESS_FRAMES frames, noting the state it was left in.
    private boolean until(boolean reached) {
        if (reached || ++waited >= PRESS_FRAMES) {
            waited = 0;
            return true;
        }
        return false;
    }

    private void tap(float[] point) {
        Glacis.nativeTouch(Glacis.TOUCH_DOWN, point[0], point[1]);
        fingerDown = point;
    }

    // Joined, so the call is certainly queued before the engine's next frame.
    private static void fromHostThread(Runnable entry) {
        Thread ui = new Thread(entry, "host-ui");
        ui.start();
        try {
            ui.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private void note(String what, String... names) {
        Map<String, String> state = state();
        StringBuilder line = new StringBuilder(what).append(':');
        for (String name : names) line.append(' ').append(name).append('=').append(state.get(name));
        lines.add(line.toString());
    }

    private static boolean is(Map<String, String> state, String name, String value) {
        return value.equals(state.get(name));
    }

    private static Map<String, String> state() {
        Map<String, String> words = new HashMap<>();
        String text = Glacis.nativeStageState();
        if (text == null) return words;
        for (String word : text.split(" ")) {
            int split = word.indexOf('=');
            if (split > 0) words.put(word.substring(0, split), word.substring(split + 1));
        }
        return words;
    }
}
