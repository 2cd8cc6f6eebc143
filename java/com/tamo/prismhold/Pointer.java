package com.tamo.prismhold;

/**
 * The on-screen pointer of a device with a remote and no touch screen (the pointer channels, 9
 * and 10). The game asks for it on its menu-like screens ("show_arrow") and takes it away for play
 * ("hide_arrow"); the remote's arrows move it and its centre key presses it, which the game
 * receives as a touch at the pointer's tip ({@link GameHost#touch}). It is there from the start
 * until the game first hides it.
 *
 * Positions are in the game's points from the top left (960 x 640 unless {@link #setScreen} says
 * otherwise). Like GameHost, every method belongs on the game's thread.
 */
public final class Pointer {
    private static boolean shown = true;
    private static boolean pressed = false;
    private static float width = 960f;
    private static float height = 640f;
    private static float x = width / 2f;
    private static float y = height / 2f;

    private Pointer() {}

    /** Called with every message the game sends its host. */
    static void onMessage(String message) {
        if ("show_arrow".equals(message)) {
            shown = true;
        } else if ("hide_arrow".equals(message)) {
            shown = false;
            // A press that was on its way ends where it is, so no finger stays down in play.
            if (pressed) release();
        }
    }

    public static boolean isShown() {
        return shown;
    }

    public static boolean isPressed() {
        return pressed;
    }

    public static float x() {
        return x;
    }

    public static float y() {
        return y;
    }

    /** The game's screen in points; the pointer is kept on it. */
    public static void setScreen(float screenWidth, float screenHeight) {
        if (screenWidth <= 0f || screenHeight <= 0f) return;
        width = screenWidth;
        height = screenHeight;
        moveTo(x, y);
    }

    /** Moves the tip, kept on the screen; a held press drags along. */
    public static void moveTo(float toX, float toY) {
        x = Math.max(0f, Math.min(width - 1f, toX));
        y = Math.max(0f, Math.min(height - 1f, toY));
        if (pressed) GameHost.touch(GameHost.TOUCH_MOVE, x, y);
    }

    public static void moveBy(float dx, float dy) {
        moveTo(x + dx, y + dy);
    }

    /** The centre key goes down: a touch begins at the tip. False while the pointer is hidden. */
    public static boolean press() {
        if (!shown || pressed) return false;
        pressed = true;
        GameHost.touch(GameHost.TOUCH_DOWN, x, y);
        return true;
    }

    /** The centre key comes up: the touch ends at the tip. */
    public static void release() {
        if (!pressed) return;
        pressed = false;
        GameHost.touch(GameHost.TOUCH_UP, x, y);
    }
}
