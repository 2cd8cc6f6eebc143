package com.tamo.prismhold;

/** Host constants the game asks for. The channel id is whatever the host (or a test) set. */
public final class Const {
    private static volatile int loginType = 7;

    private Const() {}

    /** Called by the game once, while it loads its data. */
    public static int getLoginType() {
        return loginType;
    }

    public static void setLoginType(int channel) {
        loginType = channel;
    }
}
