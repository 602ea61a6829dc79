package com.android.Glacis;

import java.util.List;

/**
 * Runs the module headless in this JVM the way the activity drives it, and prints what the host
 * side saw, one fact a line, for the JVM test to check.
 *
 * <p>Usage: {@code Runner <resource dir> <save dir> [frames] [--no-activity] [--stage C_S]}. With
 * {@code --no-activity} no activity exists, so the module's sound query finds none. With
 * {@code --stage} the run goes straight into that stage and plays it by {@link StageScript} until
 * it ends, within {@code frames}.
 */
public final class Runner {
    /** The activity of the run: records the sound query and interrupts the game meanwhile. */
    private static final class RunnerActivity extends Glacis {
        volatile Thread queryThread;
        volatile boolean answered;
        volatile Thread interruptThread;

        @Override
        public void isOpenSound() {
            queryThread = Thread.currentThread();
            // An interruption arriving on the host's own thread while the game launches; joined, so
            // it is certainly queued before the first frame.
            Thread ui = new Thread(Glacis::nativePauseGame, "host-ui");
            interruptThread = ui;
            ui.start();
            try {
                ui.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            // Coming back on the engine's own thread takes effect at once.
            nativeResumeGame();
            super.isOpenSound();
            answered = true;
        }
    }

    private Runner() {}

    public static void main(String[] args) throws Exception {
        if (args.length < 2) {
            System.err.println("usage: Runner <resource dir> <save dir> [frames] [--no-activity] [--stage C_S]");
            System.exit(2);
        }
        int frames = 30;
        boolean withActivity = true;
        String stageKey = null;
        for (int i = 2; i < args.length; ++i) {
            if (args[i].equals("--no-activity")) {
                withActivity = false;
            } else if (args[i].equals("--stage") && i + 1 < args.length) {
                stageKey = args[++i];
            } else {
                frames = Integer.parseInt(args[i]);
            }
        }
        RunnerActivity activity = withActivity ? new RunnerActivity() : null;
        Thread engine = Thread.currentThread();

        // The game's texts follow the host's locale.
        Glacis.nativeSetLanguage(java.util.Locale.getDefault().toLanguageTag());
        int status;
        if (stageKey == null) {
            status = Glacis.nativeRunHeadless(frames, args[0], args[1]);
        } else {
            String[] numbers = stageKey.split("_");
            StageScript script = new StageScript();
            status = Glacis.nativeRunStage(Integer.parseInt(numbers[0]), Integer.parseInt(numbers[1]), frames,
                    args[0], args[1], script);
            for (String line : script.lines) System.out.println(line);
        }
        System.out.println("status: " + status);
        if (activity == null || activity.queryThread == null) {
            System.out.println("sound query: not asked");
        } else {
            System.out.println("sound query: asked on " + describe(activity.queryThread, engine)
                    + (activity.answered ? ", answered" : ", unanswered"));
            System.out.println("pause: called on " + describe(activity.interruptThread, engine));
        }
        printEvents(engine);
        System.exit(status);
    }

    private static String describe(Thread thread, Thread engine) {
        return thread == engine ? "the engine thread" : "thread " + thread.getName();
    }

    // Through reflection: the analytics class may be left out of the class path on purpose.
    @SuppressWarnings("unchecked")
    private static void printEvents(Thread engine) throws Exception {
        Class<?> agent;
        try {
            agent = Class.forName("com.android.Glacis.GameClickAgent");
        } catch (ClassNotFoundException e) {
            System.out.println("analytics: absent");
            return;
        }
        List<Object> events = (List<Object>) agent.getMethod("events").invoke(null);
        for (Object event : events) {
            Class<?> type = event.getClass();
            String name = (String) type.getField("name").get(event);
            String value = (String) type.getField("value").get(event);
            Thread thread = (Thread) type.getField("thread").get(event);
            System.out.println("event: " + name + (value == null ? "" : " " + value) + " on "
                    + describe(thread, engine));
        }
    }
}
