/*
 * Turns SDL mouse and finger events into inputs that carry one touch each, in design coordinates.
 * Two pieces of state last between events: a flag for the held left button and a map from SDL
 * finger ids to small numbers. A press sets them, a release clears them, and moves pass only while
 * they are set, so events have to come in the order they happened.
 */
#include "engine/platform/TouchTranslator.h"

#include <algorithm>

namespace engine {

namespace {

ScriptedInput touch(ScriptedInput::Kind kind, int finger, Vec2 point)
{
    ScriptedInput input;
    input.kind = kind;
    input.touches.push_back(TouchPoint{finger, point});
    return input;
}

}  // namespace

TouchTranslator::TouchTranslator(ToDesign mouseToDesign, ToDesign fingerToDesign)
    : m_mouseToDesign(std::move(mouseToDesign)), m_fingerToDesign(std::move(fingerToDesign))
{
}

std::optional<ScriptedInput> TouchTranslator::translate(const SDL_Event& event)
{
    using Kind = ScriptedInput::Kind;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        m_mouseDown = true;
        return touch(Kind::Down, kMouseFinger, m_mouseToDesign(static_cast<float>(event.button.x),
                                                               static_cast<float>(event.button.y)));
    case SDL_MOUSEMOTION:
        if (!m_mouseDown || event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return touch(Kind::Move, kMouseFinger, m_mouseToDesign(static_cast<float>(event.motion.x),
                                                               static_cast<float>(event.motion.y)));
    case SDL_MOUSEBUTTONUP:
        // An up needs an accepted press before it, so a button pressed elsewhere and let go here
        // makes no touch.
        if (event.button.button != SDL_BUTTON_LEFT || !m_mouseDown || event.button.which == SDL_TOUCH_MOUSEID)
            return std::nullopt;
        m_mouseDown = false;
        return touch(Kind::Up, kMouseFinger, m_mouseToDesign(static_cast<float>(event.button.x),
                                                             static_cast<float>(event.button.y)));
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return finger(event.tfinger);
    default: return std::nullopt;
    }
}

std::optional<ScriptedInput> TouchTranslator::finger(const SDL_TouchFingerEvent& event)
{
    using Kind = ScriptedInput::Kind;
    const Vec2 point = m_fingerToDesign(event.x, event.y);
    const auto known = m_fingers.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A new finger's number is chosen before its entry goes into the map, so the search sees
        // only the other fingers.
        const int number = known != m_fingers.end() ? known->second : freeFinger();
        m_fingers[event.fingerId] = number;
        return touch(Kind::Down, number, point);
    }
    if (known == m_fingers.end()) return std::nullopt;
    // Copied out first: the erase for an up invalidates `known`, and the number is still needed
    // for the result.
    const int number = known->second;
    if (event.type == SDL_FINGERMOTION) return touch(Kind::Move, number, point);
    m_fingers.erase(known);
    return touch(Kind::Up, number, point);
}

int TouchTranslator::freeFinger() const
{
    // With 1 and 3 held, 1 is taken and the search stops at 2; with no finger held it gives 1. The
    // lambda holds `number` by reference, so each pass tests the raised value.
    int number = kMouseFinger + 1;
    const auto taken = [&number](const auto& entry) { return entry.second == number; };
    while (std::any_of(m_fingers.begin(), m_fingers.end(), taken)) ++number;
    return number;
}

}  // namespace engine
