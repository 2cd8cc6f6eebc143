// Test-only natives of com.tamo.prismhold.test.Probe: they look into the game that
// libprismhold_jni runs (this library links against it and shares its state) and stand in for
// the parts of the game the JVM tests need (a battle that records what reaches it).
#include <jni.h>

#include <climits>
#include <cmath>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/Profile.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "platform/HostBridge.h"
#include "platform/HostMessages.h"
#include "ui/BattleInputTarget.h"
#include "ui/GuidePopupLayer.h"
#include "ui/TamoMainLayer.h"

namespace {

// What the battle stand-in saw; written and read on the game thread only.
struct Record {
    std::vector<std::string> calls;
    bool allOnGameThread = true;
    std::thread::id gameThread;
};

Record& record()
{
    static auto* instance = new Record();
    return *instance;
}

void note(std::string call)
{
    Record& r = record();
    if (std::this_thread::get_id() != r.gameThread) r.allOnGameThread = false;
    r.calls.push_back(std::move(call));
}

class ProbeBattleLayer : public TamoMainLayer, public BattleInputTarget {
public:
    void keyBackClicked() override { note("back"); }
    void selectColorCellByDirection(int direction) override { note("direction:" + std::to_string(direction)); }
    void answerDiaOrShowPause() override { note("answer"); }
    void resetColorButtonClickCallback(engine::Ref*) override { note("reset"); }
    void touchPlane() override { note("plane"); }
    void useProp() override { note("useProp"); }
    void selectProp() override { note("selectProp"); }
    void gamepadKeyDown(int code) override { note("down:" + std::to_string(code)); }
    void gamepadKeyUp(int code) override { note("up:" + std::to_string(code)); }
};

// Every touch the game receives, ahead of every other handler and taking none from them.
class TouchRecorder : public engine::TargetedTouchDelegate {
public:
    bool onTouchBegan(engine::Touch* touch) override { return note("down", touch); }
    void onTouchMoved(engine::Touch* touch) override { note("move", touch); }
    void onTouchEnded(engine::Touch* touch) override { note("up", touch); }
    void onTouchCancelled(engine::Touch* touch) override { note("cancel", touch); }

    std::vector<std::string> seen;

private:
    bool note(const char* phase, const engine::Touch* touch)
    {
        const engine::Vec2 at = touch->getLocation();
        seen.push_back(std::string(phase) + ":" + std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)));
        return true;
    }
};

TouchRecorder& touchRecorder()
{
    static auto* instance = new TouchRecorder();
    return *instance;
}

jobjectArray toJavaStrings(JNIEnv* env, const std::vector<std::string>& items)
{
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(items.size()), stringClass, nullptr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        jstring item = env->NewStringUTF(items[i].c_str());
        env->SetObjectArrayElement(array, static_cast<jsize>(i), item);
        env->DeleteLocalRef(item);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

}  // namespace

extern "C" {

// Makes the battle stand-in the current main layer and the next running scene.
JNIEXPORT void JNICALL Java_com_tamo_prismhold_test_Probe_installBattle(JNIEnv*, jclass)
{
    record() = Record();
    record().gameThread = std::this_thread::get_id();
    auto* battle = new ProbeBattleLayer();
    battle->init();
    engine::Director::shared().replaceScene(battle->createScene());
    battle->release();
}

JNIEXPORT jobjectArray JNICALL Java_com_tamo_prismhold_test_Probe_takeCalls(JNIEnv* env, jclass)
{
    jobjectArray calls = toJavaStrings(env, record().calls);
    record().calls.clear();
    return calls;
}

JNIEXPORT jboolean JNICALL Java_com_tamo_prismhold_test_Probe_callsOnGameThread(JNIEnv*, jclass)
{
    return record().allOnGameThread ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_tamo_prismhold_test_Probe_profileLoginType(JNIEnv*, jclass)
{
    const Profile* profile = Profile::sharedProfile();
    return profile ? profile->getLoginType() : -1;
}

JNIEXPORT jint JNICALL Java_com_tamo_prismhold_test_Probe_profileGold(JNIEnv*, jclass)
{
    const Profile* profile = Profile::sharedProfile();
    return profile ? profile->getTrueGold() : -1;
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_test_Probe_addGold(JNIEnv*, jclass, jint amount)
{
    if (Profile* profile = Profile::sharedProfile()) profile->addGold(amount);
}

// As the title menu does once it has handed out the first visit's gift.
JNIEXPORT void JNICALL Java_com_tamo_prismhold_test_Probe_endFirstVisit(JNIEnv*, jclass)
{
    if (Profile* profile = Profile::sharedProfile()) {
        profile->setIsFirstEnter(false);
        profile->save();
    }
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_test_Probe_sendAllMessages(JNIEnv*, jclass)
{
    HostMessages::showArrow();
    HostMessages::hideArrow();
    HostMessages::keyGuideShowed();
    HostMessages::exitGame();
}

// A thread the Java VM has never seen sends a message: the library attaches it.
JNIEXPORT void JNICALL Java_com_tamo_prismhold_test_Probe_sendFromNativeThread(JNIEnv* env, jclass, jstring text)
{
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string message(chars ? chars : "");
    if (chars) env->ReleaseStringUTFChars(text, chars);
    std::thread([message] { HostBridge::sendMessage(message); }).join();
}

JNIEXPORT jboolean JNICALL Java_com_tamo_prismhold_test_Probe_hasMainLayer(JNIEnv*, jclass)
{
    return TamoMainLayer::currentMainLayer() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_test_Probe_pressBackNextFrame(JNIEnv*, jclass)
{
    engine::Director::shared().post(
        [] { engine::Director::shared().getKeypadDispatcher()->dispatchKeypadMSG(engine::KeypadKey::Back); });
}

JNIEXPORT jint JNICALL Java_com_tamo_prismhold_test_Probe_guidePopups(JNIEnv*, jclass)
{
    TamoMainLayer* layer = TamoMainLayer::currentMainLayer();
    if (!layer) return -1;
    int count = 0;
    for (engine::Node* child : layer->getChildren())
        if (dynamic_cast<GuidePopupLayer*>(child)) ++count;
    return count;
}

// From now on every touch is noted (locations in points, y up).
JNIEXPORT void JNICALL Java_com_tamo_prismhold_test_Probe_recordTouches(JNIEnv*, jclass)
{
    engine::TouchDispatcher& touches = *engine::Director::shared().getTouchDispatcher();
    touchRecorder().seen.clear();
    if (!touches.isRegistered(&touchRecorder())) touches.addTargetedDelegate(&touchRecorder(), INT_MIN, false);
}

// Off while a scene transition plays.
JNIEXPORT jboolean JNICALL Java_com_tamo_prismhold_test_Probe_touchesDelivered(JNIEnv*, jclass)
{
    return engine::Director::shared().isTouchDispatchEnabled() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jobjectArray JNICALL Java_com_tamo_prismhold_test_Probe_takeTouches(JNIEnv* env, jclass)
{
    jobjectArray seen = toJavaStrings(env, touchRecorder().seen);
    touchRecorder().seen.clear();
    return seen;
}

// The game's own senders, which send only on the pointer channels.
JNIEXPORT void JNICALL Java_com_tamo_prismhold_test_Probe_showArrow(JNIEnv*, jclass)
{
    HostMessages::showArrow();
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_test_Probe_hideArrow(JNIEnv*, jclass)
{
    HostMessages::hideArrow();
}

}  // extern "C"
