package com.tamo.prismhold.test;

import com.tamo.prismhold.Const;
import com.tamo.prismhold.GameHost;
import com.tamo.prismhold.Pointer;
import com.tamo.prismhold.Utils;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.stream.Stream;

/**
 * Runs the game from prismhold_jni in this JVM, headless, on the main thread, and checks what
 * crosses the bridge. Usage: JniTestDriver CASE... (system property prismhold.content: the
 * packaged assets). Exits with 1 when a check fails.
 */
public final class JniTestDriver {
    private static final String CONTENT = System.getProperty("prismhold.content", ".");
    private static final String GAME_THREAD = Thread.currentThread().getName();
    private static int failures = 0;
    private static Path writable;

    private JniTestDriver() {}

    public static void main(String[] args) throws Exception {
        System.loadLibrary("prismhold_jni");
        System.loadLibrary("prismhold_jni_probe");
        for (String name : args) {
            System.out.println("[ RUN  ] " + name);
            int before = failures;
            switch (name) {
                case "channel": channelReachesTheProfile(); break;
                case "no-const": noConstClassKeepsTheDefaultChannel(); break;
                case "messages": messagesOnlyOnPointerChannels(); break;
                case "threads": keyCodesFromManyThreads(); break;
                case "same-frame": routingAndTwoKeyCodesInOneFrame(); break;
                case "exit": exitEndsTheLoopOnTheNextFrame(); break;
                case "early": requestsBeforeTheFirstSceneAreIgnored(); break;
                case "background": backgroundSavesTheProfile(); break;
                case "inside": callsFromInsideTheGamesCall(); break;
                case "other-thread": lifecycleFromAnotherThread(); break;
                case "assist": colorAssistIsKeptInTheProfile(); break;
                case "pointer": pointerFollowsTheGameAndTouches(); break;
                default: check(false, "unknown case " + name);
            }
            System.out.println((failures == before ? "[  OK  ] " : "[FAILED] ") + name);
        }
        System.exit(failures == 0 ? 0 : 1);
    }

    // --- cases ----------------------------------------------------------------------------

    private static void channelReachesTheProfile() throws IOException {
        for (int channel : new int[] {12, 9, 10, 3}) {
            Const.setLoginType(channel);
            start();
            frames(1);
            check(Probe.profileLoginType() == channel,
                    "channel " + channel + " reached the profile as " + Probe.profileLoginType());
            stop();
        }
    }

    private static void noConstClassKeepsTheDefaultChannel() throws IOException {
        start();
        frames(1);
        check(Probe.profileLoginType() == 7, "without Const the channel is " + Probe.profileLoginType());
        Probe.sendAllMessages();
        check(Utils.takeMessages().isEmpty(), "messages were sent on the default channel");
        stop();
    }

    private static void messagesOnlyOnPointerChannels() throws IOException {
        List<String> pointer = Arrays.asList("show_arrow", "hide_arrow", "key_guide_showed");
        List<String> exits = Arrays.asList("show_arrow", "hide_arrow", "key_guide_showed", "exit_game");
        for (int channel : new int[] {9, 10, 7, 12, 0, 11}) {
            Const.setLoginType(channel);
            start();
            frames(1);
            Utils.takeMessages();
            Probe.sendAllMessages();
            List<Utils.Message> got = Utils.takeMessages();
            List<String> expected = channel == 9 ? pointer : channel == 10 ? exits : List.of();
            check(texts(got).equals(expected), "channel " + channel + " sent " + got);
            for (Utils.Message message : got)
                check(message.threadName.equals(GAME_THREAD), "sent on " + message.threadName);
            stop();
        }
        // The text goes across as UTF-8, also from a thread the VM did not know.
        start();
        frames(1);
        String text = "Grüße – 色 \"quoted\"";
        Probe.sendFromNativeThread(text);
        List<Utils.Message> got = Utils.takeMessages();
        check(got.size() == 1 && got.get(0).text.equals(text), "from a native thread: " + got);
        check(got.size() == 1 && !got.get(0).threadName.equals(GAME_THREAD), "not sent on its own thread");
        stop();
    }

    private static void keyCodesFromManyThreads() throws Exception {
        final int threads = 8;
        final int perThread = 2000;
        start();
        frames(1);  // the logo scene has loaded the data
        Probe.installBattle();
        frames(2);
        CountDownLatch go = new CountDownLatch(1);
        CountDownLatch done = new CountDownLatch(threads);
        List<Thread> hosts = new ArrayList<>();
        for (int t = 0; t < threads; t++) {
            final int code = 19 + t;
            Thread host = new Thread(() -> {
                try {
                    go.await();
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                }
                for (int i = 0; i < perThread; i++) Utils.touchKeyCode(code);
                done.countDown();
            }, "host-" + t);
            host.start();
            hosts.add(host);
        }
        go.countDown();
        int calls = 0;
        while (done.getCount() > 0) {
            check(GameHost.frame(), "the game ended while the host was busy");
            calls += countKeyDowns(Probe.takeCalls(), threads);
        }
        for (Thread host : hosts) host.join();
        frames(2);
        calls += countKeyDowns(Probe.takeCalls(), threads);
        check(calls == threads * perThread, "delivered " + calls + " of " + threads * perThread);
        check(Probe.callsOnGameThread(), "a key code was delivered off the game thread");
        stop();
    }

    private static void routingAndTwoKeyCodesInOneFrame() throws IOException {
        start();
        frames(1);  // the logo scene has loaded the data
        Probe.installBattle();
        frames(2);
        Probe.takeCalls();
        Object[][] cases = {
            {(Runnable) () -> Utils.touchKeyCode(98), "down:98"},
            {(Runnable) () -> Utils.touchKeyUp(97), "up:97"},
            {(Runnable) () -> Utils.selectLearningColor(2), "direction:2"},
            {(Runnable) Utils::selectProp, "selectProp"},
            {(Runnable) Utils::useProp, "useProp"},
            {(Runnable) Utils::touchPlane, "plane"},
            {(Runnable) Utils::resetColor, "reset"},
            {(Runnable) Utils::answerDialogOrPause, "answer"},
            {(Runnable) Utils::clickBack, "back"},
        };
        for (Object[] c : cases) {
            ((Runnable) c[0]).run();
            frames(1);
            String[] calls = Probe.takeCalls();
            check(Arrays.equals(calls, new String[] {(String) c[1]}), "expected " + c[1] + ", got " + Arrays.toString(calls));
        }
        Utils.touchKeyCode(19);
        Utils.touchKeyCode(20);
        frames(1);
        String[] calls = Probe.takeCalls();
        check(Arrays.equals(calls, new String[] {"down:20", "down:20"}), "two in one frame: " + Arrays.toString(calls));

        Utils.showKeyGuide();
        Utils.showKeyGuide();
        frames(1);
        check(Probe.guidePopups() == 1, "key guides shown: " + Probe.guidePopups());
        Utils.removeKeyGuide();
        Utils.removeKeyGuide();
        frames(1);
        check(Probe.guidePopups() == 0, "key guides left: " + Probe.guidePopups());
        stop();
    }

    private static void exitEndsTheLoopOnTheNextFrame() throws IOException {
        start();
        // Past the logo and the loading screen: the request waits for a running scene.
        frames(120);
        Utils.exitGame();
        check(!GameHost.frame(), "the frame after exitGame still ran on");
        check(!GameHost.frame(), "the loop ran again after the exit");
        stop();
    }

    private static void requestsBeforeTheFirstSceneAreIgnored() throws IOException {
        callEveryEntryPoint();
        start();
        frames(5);
        check(Probe.hasMainLayer(), "no scene after the start");
        check(Probe.guidePopups() == 0, "a key guide requested before the start appeared");
        stop();
        // And after the game is gone.
        callEveryEntryPoint();
        check(!GameHost.frame(), "a stopped game ran a frame");
    }

    private static void backgroundSavesTheProfile() throws IOException {
        start();
        frames(1);  // the logo scene has loaded the data
        Probe.installBattle();
        frames(2);
        Probe.addGold(321);
        GameHost.enterBackground();
        String settings = Files.readString(writable.resolve("settings.xml"), StandardCharsets.UTF_8);
        // 321 as encoded settings store it: Base64 of its text.
        check(settings.contains("<entry key=\"gold\">MzIx</entry>"), "gold not saved on going to the background");
        check(GameHost.frame(), "a frame in the background ended the game");
        GameHost.enterForeground();
        check(GameHost.frame() && Probe.profileGold() == 321, "the game did not come back");
        stop();
    }

    private static void callsFromInsideTheGamesCall() throws IOException {
        // Channel 10 hands the title menu's back key to the host, which ends the game at once,
        // from inside the game's own frame.
        Const.setLoginType(10);
        List<String> seen = new ArrayList<>();
        Utils.setMessageListener(message -> {
            seen.add(message);
            check(!GameHost.frame(), "a frame ran inside a frame");
            check(!GameHost.start(CONTENT, writable.toString() + "/"), "the game started inside its own frame");
            GameHost.enterBackground();
            GameHost.enterForeground();
            if (message.equals("exit_game")) GameHost.stop();
        });
        start();
        frames(2);  // the logo scene has loaded the data
        Probe.endFirstVisit();  // so that the next start goes to the title menu
        GameHost.stop();
        check(GameHost.start(CONTENT, writable.toString() + "/"), "the game did not start again");
        frames(400);  // past the loading screen: the title menu runs
        Probe.pressBackNextFrame();
        check(!GameHost.frame(), "the frame in which the host stopped the game reported it running");
        check(seen.contains("exit_game"), "the back key sent " + seen);
        check(!Probe.hasMainLayer(), "a scene outlived the stop");
        check(!GameHost.frame(), "a stopped game ran a frame");
        Utils.setMessageListener(null);
        stop();
        // The game starts again afterwards.
        start();
        frames(5);
        check(Probe.hasMainLayer(), "no scene after starting again");
        stop();
        Const.setLoginType(7);
    }

    private static void lifecycleFromAnotherThread() throws Exception {
        start();
        frames(1);  // the logo scene has loaded the data
        Probe.addGold(55);
        // A host's UI thread reports the lifecycle while its render thread runs frames.
        Thread ui = new Thread(() -> {
            GameHost.enterBackground();
            GameHost.enterForeground();
            GameHost.stop();
        }, "host-ui");
        ui.start();
        int ran = 0;
        while (GameHost.frame() && ran < 100000) ran++;
        ui.join();
        check(ran < 100000, "the game never stopped");
        check(!GameHost.frame() && !Probe.hasMainLayer(), "the game is still there after the stop");
        String settings = Files.readString(writable.resolve("settings.xml"), StandardCharsets.UTF_8);
        check(settings.contains("<entry key=\"gold\">NTU=</entry>"), "going to the background did not save the profile");
        stop();
    }

    private static void colorAssistIsKeptInTheProfile() throws IOException {
        start();
        frames(1);  // the logo scene has loaded the data
        Probe.installBattle();
        frames(2);
        Path settings = writable.resolve("settings.xml");
        // On and off as encoded settings store them: Base64 of "1" and "0".
        Utils.setColorAssist(true);
        frames(1);
        check(Files.readString(settings, StandardCharsets.UTF_8).contains("<entry key=\"color_assist\">MQ==</entry>"),
              "the colour assist switched on was not saved");
        Utils.setColorAssist(false);
        frames(1);
        check(Files.readString(settings, StandardCharsets.UTF_8).contains("<entry key=\"color_assist\">MA==</entry>"),
              "the colour assist switched off was not saved");
        stop();
    }

    // --- helpers --------------------------------------------------------------------------

    private static void pointerFollowsTheGameAndTouches() throws IOException {
        Const.setLoginType(9);
        start();
        frames(3);
        for (int i = 0; i < 600 && !Probe.touchesDelivered(); i++) frames(1);
        Probe.recordTouches();
        check(Pointer.isShown(), "the pointer is there from the start");
        Pointer.moveTo(100f, 200f);
        check(Pointer.press(), "a shown pointer presses");
        frames(1);
        Pointer.moveBy(20f, 0f);
        frames(1);
        Pointer.release();
        frames(1);
        // Points from the top left on the host's side, y up in the game: 640 - 200 = 440.
        List<String> touches = Arrays.asList(Probe.takeTouches());
        check(touches.equals(Arrays.asList("down:100,440", "move:120,440", "up:120,440")),
              "the press is a touch at the tip: " + touches);

        Probe.hideArrow();
        check(!Pointer.isShown(), "hide_arrow hides it");
        check(!Pointer.press(), "a hidden pointer does not press");
        frames(1);
        check(Probe.takeTouches().length == 0, "no touch from a hidden pointer");

        Probe.showArrow();
        check(Pointer.isShown(), "show_arrow brings it back");
        Pointer.moveTo(5000f, -30f);
        check(Pointer.x() == 959f && Pointer.y() == 0f, "kept on the screen");
        // Hidden in the middle of a press: the touch ends, no finger stays down in play.
        check(Pointer.press(), "pressed again");
        Probe.hideArrow();
        check(!Pointer.isPressed(), "hiding lets go");
        frames(1);
        touches = Arrays.asList(Probe.takeTouches());
        check(touches.equals(Arrays.asList("down:959,640", "up:959,640")), "the press ends when the pointer goes: " + touches);
        stop();
        Const.setLoginType(7);
    }

    private static void callEveryEntryPoint() {
        Utils.touchKeyCode(19);
        Utils.touchKeyUp(19);
        Utils.selectLearningColor(1);
        Utils.selectProp();
        Utils.useProp();
        Utils.touchPlane();
        Utils.resetColor();
        Utils.answerDialogOrPause();
        Utils.clickBack();
        Utils.readyToShowKeyGuide();
        Utils.showKeyGuide();
        Utils.removeKeyGuide();
        Utils.setColorAssist(true);
        Utils.exitGame();
    }

    private static int countKeyDowns(String[] calls, int threads) {
        for (String call : calls) {
            int code = call.startsWith("down:") ? Integer.parseInt(call.substring(5)) : -1;
            check(code >= 19 && code < 19 + threads, "unexpected call " + call);
        }
        return calls.length;
    }

    private static List<String> texts(List<Utils.Message> messages) {
        List<String> out = new ArrayList<>();
        for (Utils.Message message : messages) out.add(message.text);
        return out;
    }

    private static void start() throws IOException {
        writable = Files.createTempDirectory("prismhold-jni-");
        check(GameHost.start(CONTENT, writable.toString() + "/"), "the game did not start");
    }

    private static void stop() throws IOException {
        GameHost.stop();
        try (Stream<Path> paths = Files.walk(writable)) {
            for (Path path : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.delete(path);
        }
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) check(GameHost.frame(), "the game ended unexpectedly");
    }

    private static void check(boolean ok, String what) {
        if (ok) return;
        failures++;
        System.out.println("  check failed: " + what);
    }
}
