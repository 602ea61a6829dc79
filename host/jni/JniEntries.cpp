// Game state belongs to the engine's thread and nothing in it is locked, so an entry the host
// calls on any other thread is queued for the start of the next frame; the first one queued says
// so in the host's log.
#include "JniEntries.h"

#include <atomic>
#include <string>
#include <utility>

#include "HeadlessRun.h"
#include "JniContext.h"
#include "JniHostBridge.h"
#include "JniLocalRef.h"
#include "StageSnapshot.h"
#include "data/TD_Language.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TouchDispatcher.h"
#include "shell/TD_NativeEntries.h"

namespace {

// Logged for the first entry only: a host thread may call in thousands of times a second.
std::atomic<bool> g_crossThreadLogged{false};

template <class Entry>
void deliver(const char* name, Entry entry,
             engine::MainThreadQueue::WhenFull whenFull = engine::MainThreadQueue::WhenFull::Keep)
{
    auto& queue = engine::MainThreadQueue::instance();
    if (queue.isEngineThread()) {
        entry();
        return;
    }
    queue.post(
        [name, entry = std::move(entry)] {
            if (!g_crossThreadLogged.exchange(true)) {
                engine::log(
                    "host: %s from another thread ran on the engine thread (later entries from other "
                    "threads are not logged)",
                    name);
            }
            entry();
        },
        whenFull);
}

// Empty for a null string.
std::string toString(JNIEnv* env, jstring text)
{
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        JniContext::clearException(env);
        return {};
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// The watcher's onFrame, looked up on every call like the bridge's calls; a watcher without it,
// or one that throws, ends the run.
bool callWatcher(JNIEnv* env, jobject watcher, long frame)
{
    JniLocalRef<jclass> type(env, env->GetObjectClass(watcher));
    jmethodID onFrame = env->GetMethodID(type.get(), "onFrame", "(I)Z");
    if (!onFrame) {
        JniContext::clearException(env);
        engine::log("host: the frame watcher has no boolean onFrame(int); the run ends");
        return false;
    }
    const jboolean goOn = env->CallBooleanMethod(watcher, onFrame, static_cast<jint>(frame));
    if (JniContext::clearException(env)) {
        engine::log("host: the frame watcher threw a Java exception; the run ends");
        return false;
    }
    return goOn == JNI_TRUE;
}

HeadlessRequest requestOf(JNIEnv* env, jint frames, jstring resourceDir, jstring saveDir)
{
    HeadlessRequest request;
    request.frames = frames;
    request.resourceDir = toString(env, resourceDir);
    request.saveDir = toString(env, saveDir);
    return request;
}

}  // namespace

extern "C" {

jint JNI_OnLoad(JavaVM* vm, void*)
{
    JniContext::setJavaVm(vm);
    return JNI_VERSION_1_4;
}

void JNI_OnUnload(JavaVM*, void*)
{
    JniContext::setJavaVm(nullptr);
}

void Java_com_android_Glacis_Glacis_nativePauseGame(JNIEnv*, jclass)
{
    deliver("nativePauseGame", [] { nativePauseGame(); });
}

void Java_com_android_Glacis_Glacis_nativeResumeGame(JNIEnv*, jclass)
{
    deliver("nativeResumeGame", [] { nativeResumeGame(); });
}

void Java_com_android_Glacis_Glacis_nativeIsOpenSound(JNIEnv*, jclass, jboolean flag)
{
    const int on = flag ? 1 : 0;
    deliver("nativeIsOpenSound", [on] { nativeIsOpenSound(on); });
}

void Java_com_android_Glacis_Glacis_nativeSetLanguage(JNIEnv* env, jclass, jstring locale)
{
    TD_Language::setSystemLanguage(TD_Language::fromLocale(toString(env, locale)));
}

jint Java_com_android_Glacis_Glacis_nativeRunHeadless(JNIEnv* env, jclass, jint frames, jstring resourceDir,
                                                      jstring saveDir)
{
    JniHostBridge bridge;
    return HeadlessRun::run(requestOf(env, frames, resourceDir, saveDir), bridge);
}

jint Java_com_android_Glacis_Glacis_nativeRunStage(JNIEnv* env, jclass, jint chapter, jint stage, jint frames,
                                                   jstring resourceDir, jstring saveDir, jobject watcher)
{
    HeadlessRequest request = requestOf(env, frames, resourceDir, saveDir);
    if (chapter <= 0 || stage <= 0) {
        engine::log("host: a stage run needs a chapter and a stage (got %d_%d)", chapter, stage);
        return 2;
    }
    request.chapter = chapter;
    request.stage = stage;
    // The run stays inside this native call, so the watcher's local reference lives as long.
    if (watcher) request.onFrame = [env, watcher](long frame) { return callWatcher(env, watcher, frame); };
    JniHostBridge bridge;
    return HeadlessRun::run(request, bridge);
}

void Java_com_android_Glacis_Glacis_nativeTouch(JNIEnv*, jclass, jint phase, jfloat x, jfloat y)
{
    const engine::Vec2 point(x, y);
    // A move only matters until the next one; a flood of them must not push out a down or an up.
    const auto whenFull = phase == 1 ? engine::MainThreadQueue::WhenFull::Merge
                                     : engine::MainThreadQueue::WhenFull::Keep;
    deliver(
        "nativeTouch",
        [phase, point] {
            auto& touches = engine::Director::instance().getTouchDispatcher();
            switch (phase) {
            case 0: touches.touchBegan(0, point); break;
            case 1: touches.touchMoved(0, point); break;
            case 2: touches.touchEnded(0, point); break;
            default: engine::log("host: touch phase %d is none of 0 (down), 1 (moved), 2 (up); ignored", phase); break;
            }
        },
        whenFull);
}

jstring Java_com_android_Glacis_Glacis_nativeStageState(JNIEnv* env, jclass)
{
    if (!engine::MainThreadQueue::instance().isEngineThread()) return nullptr;
    jstring text = env->NewStringUTF(StageSnapshot::describe().c_str());
    if (!text) JniContext::clearException(env);
    return text;
}

}  // extern "C"
