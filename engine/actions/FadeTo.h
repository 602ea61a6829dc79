#pragma once
#include <cstdint>
#include <optional>

#include "engine/actions/Action.h"

namespace engine {

// Changes the target's opacity to the given value, from its opacity at the start of the run.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_to(opacity) {}

    FadeTo* clone() const override;

protected:
    // A fade that always starts from `from`, whatever the target showed before.
    FadeTo(float duration, std::uint8_t from, std::uint8_t to) : ActionInterval(duration), m_to(to), m_fixedFrom(from)
    {
    }
    void onStart() override;
    void update(float t) override;

private:
    std::uint8_t m_to;
    std::optional<std::uint8_t> m_fixedFrom;
    std::uint8_t m_from = 255;
};

// From transparent to opaque: a node shown at full opacity first turns transparent.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 0, 255) {}
    FadeIn* clone() const override;
};

// From opaque to transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 255, 0) {}
    FadeOut* clone() const override;
};

}  // namespace engine
