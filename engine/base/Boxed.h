#pragma once
#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A string as a reference-counted object, so that it can live in the retaining containers.
class RefString : public Ref {
public:
    static RefString* create(std::string text);
    const std::string& getString() const { return m_text; }
    const char* getCString() const { return m_text.c_str(); }
    int intValue() const;
    float floatValue() const;
    bool init() { return true; }

    explicit RefString(std::string text) : m_text(std::move(text)) {}

private:
    std::string m_text;
};

class RefInteger : public Ref {
public:
    static RefInteger* create(int value);
    int getValue() const { return m_value; }
    bool init() { return true; }

    explicit RefInteger(int value) : m_value(value) {}

private:
    int m_value;
};

}  // namespace engine
