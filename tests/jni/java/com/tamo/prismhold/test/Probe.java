package com.tamo.prismhold.test;

/** Test-only natives (libprismhold_jni_probe) that look into the running game. */
final class Probe {
    private Probe() {}

    /** A battle stand-in becomes the current main layer and, at the next frame, the scene. */
    static native void installBattle();

    /** The operations the battle stand-in saw since the last call ("down:19", "back", ...). */
    static native String[] takeCalls();

    /** Whether every operation reached the stand-in on the thread that installed it. */
    static native boolean callsOnGameThread();

    /** The profile's channel id, -1 without a profile. */
    static native int profileLoginType();

    static native int profileGold();

    static native void addGold(int amount);
    static native void endFirstVisit();

    /** Sends show_arrow, hide_arrow, key_guide_showed and exit_game as the game would. */
    static native void sendAllMessages();

    /** Sends one message from a native thread the VM has not seen. */
    static native void sendFromNativeThread(String text);

    static native boolean hasMainLayer();

    /** The platform back key reaches the running scene at the start of the next frame. */
    static native void pressBackNextFrame();

    /** Key-guide popups on the current main layer, -1 without one. */
    static native int guidePopups();

    /** From now on every touch the game receives is noted ("down:x,y", points with y up). */
    static native void recordTouches();

    static native String[] takeTouches();

    /** Whether touches reach the game now (not while a scene transition plays). */
    static native boolean touchesDelivered();

    /** The game's own "show_arrow" and "hide_arrow" senders. */
    static native void showArrow();

    static native void hideArrow();
}
