package com.tamo.prismhold;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

/**
 * The host side of the native bridge: the requests the host sends to the game (native methods of
 * prismhold_jni, callable from any thread) and the one method the game calls back.
 *
 * This host records every message it receives, with the name of the thread it arrived on, so
 * that tests can check what the game sent.
 */
public final class Utils {
    /** One message the game sent. */
    public static final class Message {
        public final String text;
        public final String threadName;

        Message(String text, String threadName) {
            this.text = text;
            this.threadName = threadName;
        }

        @Override
        public String toString() {
            return text + "@" + threadName;
        }
    }

    private static final List<Message> received = new ArrayList<>();
    private static volatile Consumer<String> listener = null;

    private Utils() {}

    /** Called by the game (on its own thread) for every message it sends. */
    public static void sendMessage(String message) {
        Pointer.onMessage(message);
        synchronized (received) {
            received.add(new Message(message, Thread.currentThread().getName()));
        }
        Consumer<String> react = listener;
        if (react != null) react.accept(message);
    }

    /**
     * Reacts to every message as it arrives, on the game's thread and inside the game's call
     * (a host that ends the game on "exit_game" does it here). Null for none.
     */
    public static void setMessageListener(Consumer<String> onMessage) {
        listener = onMessage;
    }

    /** The messages received since the last call, in order of arrival. */
    public static List<Message> takeMessages() {
        synchronized (received) {
            List<Message> copy = new ArrayList<>(received);
            received.clear();
            return copy;
        }
    }

    public static native void touchKeyCode(int keyCode);

    public static native void touchKeyUp(int keyCode);

    public static native void selectLearningColor(int direction);

    public static native void selectProp();

    public static native void useProp();

    public static native void touchPlane();

    public static native void resetColor();

    public static native void answerDialogOrPause();

    public static native void clickBack();

    public static native void readyToShowKeyGuide();

    public static native void showKeyGuide();

    public static native void removeKeyGuide();

    public static native void exitGame();

    /** The colour assist (each monster's colour recipe in a badge) on or off; kept in the profile. */
    public static native void setColorAssist(boolean on);
}
