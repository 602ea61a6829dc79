package com.android.Glacis;

import java.util.ArrayList;
import java.util.List;

/** The analytics bridge the module reports to. Events are kept in memory for whoever asks. */
public final class GameClickAgent {
    /** One event as it arrived; {@code value} is null for the one-string form. */
    public static final class Event {
        public final String name;
        public final String value;
        public final Thread thread;

        Event(String name, String value, Thread thread) {
            this.name = name;
            this.value = value;
            this.thread = thread;
        }
    }

    private static final List<Event> events = new ArrayList<>();

    private GameClickAgent() {}

    public static void clickAgentOnEvent(String name) {
        record(name, null);
    }

    public static void clickAgentOnEvent(String name, String value) {
        record(name, value);
    }

    /** A copy of every event so far, in arrival order. */
    public static synchronized List<Event> events() {
        return new ArrayList<>(events);
    }

    private static synchronized void record(String name, String value) {
        events.add(new Event(name, value, Thread.currentThread()));
    }
}
