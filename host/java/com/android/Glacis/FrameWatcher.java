package com.android.Glacis;

/** Told of every frame of a stage run, on the engine's thread, before the frame's game timers. */
public interface FrameWatcher {
    /** {@code frame} counts from 0; false ends the run after this frame. */
    boolean onFrame(int frame);
}
