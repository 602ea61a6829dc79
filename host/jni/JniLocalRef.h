#pragma once
// Owns one JNI local reference and deletes it when it goes: the engine's thread may stay inside
// a single native call for the whole game, so local references must not pile up in that frame.
#include <jni.h>

template <class T>
class JniLocalRef {
public:
    JniLocalRef(JNIEnv* env, T ref) : m_env(env), m_ref(ref) {}
    ~JniLocalRef()
    {
        if (m_ref) m_env->DeleteLocalRef(m_ref);
    }
    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;

    T get() const { return m_ref; }
    explicit operator bool() const { return m_ref != nullptr; }

private:
    JNIEnv* m_env;
    T m_ref;
};
