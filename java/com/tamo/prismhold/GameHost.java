package com.tamo.prismhold;

/**
 * Drives the game from the thread that owns its frame loop (a host's render thread). Every
 * method belongs on that one thread; the Utils requests may come from any thread. The game is
 * never entered twice: called from another thread while a call runs, or from inside a message
 * the game is sending, start and frame are refused (false) and enterBackground, enterForeground
 * and stop are carried out by the running call just before it returns.
 */
public final class GameHost {
    private GameHost() {}

    /**
     * Creates the application object and launches it: the packaged assets are read from
     * resourceRoot, the profile and settings live in writableDir. False if it cannot start.
     */
    public static native boolean start(String resourceRoot, String writableDir);

    /** Runs one frame; false once the game has ended (or was never started). */
    public static native boolean frame();

    /** The app goes to the background: the frame loop stops, music pauses, the profile is saved. */
    public static native void enterBackground();

    /** The app comes back: the frame loop restarts, music resumes unless muted. */
    public static native void enterForeground();

    /** Destroys the application object. */
    public static native void stop();

    /** Phases of {@link #touch}. */
    public static final int TOUCH_DOWN = 0;
    public static final int TOUCH_MOVE = 1;
    public static final int TOUCH_UP = 2;
    public static final int TOUCH_CANCEL = 3;

    /**
     * The host's one finger (its on-screen pointer) at (x, y), in the game's points from the top
     * left; it reaches the game at the start of the next frame. A move or an up without a down is
     * dropped.
     */
    public static native void touch(int phase, float x, float y);
}
