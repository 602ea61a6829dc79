#pragma once
// The module's exported JNI entry points, as the host's Java classes declare them.
#include <jni.h>

extern "C" {

// Records the VM for the bridge's calls into Java.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);

// The game's entries: run at once on the engine's thread, queued for its next frame from any other.
JNIEXPORT void JNICALL Java_com_android_Glacis_Glacis_nativePauseGame(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_com_android_Glacis_Glacis_nativeResumeGame(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_com_android_Glacis_Glacis_nativeIsOpenSound(JNIEnv* env, jclass type, jboolean flag);

// The host's locale ("zh-CN", as Locale.toLanguageTag gives it), told before a run: the language the
// game plays in unless the player chose another on the options page.
JNIEXPORT void JNICALL Java_com_android_Glacis_Glacis_nativeSetLanguage(JNIEnv* env, jclass type, jstring locale);

// The whole game headless on the calling thread (HeadlessRun), with the JNI bridge installed.
JNIEXPORT jint JNICALL Java_com_android_Glacis_Glacis_nativeRunHeadless(JNIEnv* env, jclass type, jint frames,
                                                                        jstring resourceDir, jstring saveDir);
// The same straight into one stage, with the watcher's boolean onFrame(int) called on the engine's
// thread at the start of every frame (false ends the run); the frame count is then an upper bound.
JNIEXPORT jint JNICALL Java_com_android_Glacis_Glacis_nativeRunStage(JNIEnv* env, jclass type, jint chapter, jint stage,
                                                                     jint frames, jstring resourceDir, jstring saveDir,
                                                                     jobject watcher);

// One finger of the host's touch screen at design coordinates: phase 0 down, 1 moved, 2 up.
JNIEXPORT void JNICALL Java_com_android_Glacis_Glacis_nativeTouch(JNIEnv* env, jclass type, jint phase, jfloat x,
                                                                  jfloat y);
// The running stage's snapshot (StageSnapshot); null off the engine's thread.
JNIEXPORT jstring JNICALL Java_com_android_Glacis_Glacis_nativeStageState(JNIEnv* env, jclass type);
}
