/*
 * Carries the game's sound query and analytics events into Java. Every call starts from the
 * calling thread's environment, looks up class and method anew, and gives up quietly if one is
 * missing, so the game runs on without them. Failed lookups and thrown exceptions are cleared
 * before the next JNI call, because most JNI functions must not be called with one pending.
 */
#include "JniHostBridge.h"

#include <limits>

#include "JniContext.h"
#include "JniLocalRef.h"
#include "Utf16.h"
#include "engine/core/Log.h"

namespace {

// Null (with nothing left pending) when the class is not there.
jclass findClass(JNIEnv* env, const char* name)
{
    jclass found = env->FindClass(name);
    if (!found) JniContext::clearException(env);
    return found;
}

jstring newString(JNIEnv* env, const std::string& utf8)
{
    // Goes by way of UTF-16 because NewStringUTF expects Java's modified UTF-8, which differs for
    // characters such as U+1F600: four bytes in standard UTF-8, two UTF-16 units here.
    std::u16string text = utf8ToUtf16(utf8);
    // The length is passed as a jsize, so a longer text would not survive the cast below.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    jstring made = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!made) JniContext::clearException(env);
    return made;
}

// An exception thrown by the host's own method is its fault, not a missing piece: worth a line.
void clearThrown(JNIEnv* env, const char* method)
{
    if (JniContext::clearException(env)) engine::log("host: %s threw a Java exception; ignored", method);
}

}  // namespace

void JniHostBridge::querySound()
{
    JNIEnv* env = JniContext::currentEnv();
    if (!env) return;
    JniLocalRef<jclass> activityClass(env, findClass(env, kActivityClass));
    if (!activityClass) return;
    jmethodID getInstance = env->GetStaticMethodID(activityClass.get(), "getInstance", "()Ljava/lang/Object;");
    if (!getInstance) {
        JniContext::clearException(env);
        return;
    }
    JniLocalRef<jobject> activity(env, env->CallStaticObjectMethod(activityClass.get(), getInstance));
    // Must come before the null test: after a throw the activity is null and the method would
    // return with the exception still pending.
    clearThrown(env, "getInstance");
    if (!activity) return;
    // Looked up on the object's own class: getInstance promises only an Object.
    JniLocalRef<jclass> activityType(env, env->GetObjectClass(activity.get()));
    jmethodID isOpenSound = env->GetMethodID(activityType.get(), "isOpenSound", "()V");
    if (!isOpenSound) {
        JniContext::clearException(env);
        return;
    }
    env->CallVoidMethod(activity.get(), isOpenSound);
    clearThrown(env, "isOpenSound");
}

void JniHostBridge::sendEvent(const std::string& name)
{
    clickAgentOnEvent(name, nullptr);
}

void JniHostBridge::sendEvent(const std::string& name, const std::string& value)
{
    // Passed by address so that an empty value still counts as a value; only null means there is
    // none.
    clickAgentOnEvent(name, &value);
}

void JniHostBridge::clickAgentOnEvent(const std::string& name, const std::string* value)
{
    JNIEnv* env = JniContext::currentEnv();
    if (!env) return;
    JniLocalRef<jclass> agent(env, findClass(env, kAnalyticsClass));
    if (!agent) return;
    // The two Java overloads share a name, so the signature picks one and has to agree with the
    // arguments passed below.
    const char* signature = value ? "(Ljava/lang/String;Ljava/lang/String;)V" : "(Ljava/lang/String;)V";
    jmethodID method = env->GetStaticMethodID(agent.get(), "clickAgentOnEvent", signature);
    if (!method) {
        JniContext::clearException(env);
        return;
    }
    JniLocalRef<jstring> jname(env, newString(env, name));
    if (!jname) return;
    if (value) {
        // Held by this block, so the reference lasts through the call.
        JniLocalRef<jstring> jvalue(env, newString(env, *value));
        if (!jvalue) return;
        env->CallStaticVoidMethod(agent.get(), method, jname.get(), jvalue.get());
    } else {
        env->CallStaticVoidMethod(agent.get(), method, jname.get());
    }
    clearThrown(env, "clickAgentOnEvent");
}
