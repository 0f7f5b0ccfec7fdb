#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Remembers which mouse input source started a press, so that a second
// finger, pen or mouse cannot interfere with a press in progress. A source
// is its type and index: JUCE numbers the mouse and the pen both 0, so the
// index alone would take one for the other. The index forms name a source
// of the mouse type unless told otherwise; the event forms read the
// event's source.
class MouseSourceTracker
{
public:
    using Type = juce::MouseInputSource::InputSourceType;

    void reset() noexcept { source = idle; }

    // Only when idle: tracks the source and answers true.
    bool begin (int sourceIndex, Type sourceType = Type::mouse) noexcept;
    bool begin (const juce::MouseEvent& event) noexcept
    {
        return begin (event.source.getIndex(), event.source.getType());
    }

    // Only for the tracked source: goes idle and answers true.
    bool end (int sourceIndex, Type sourceType = Type::mouse) noexcept;
    bool end (const juce::MouseEvent& event) noexcept { return end (event.source.getIndex(), event.source.getType()); }

    bool isSameSource (int sourceIndex, Type sourceType = Type::mouse) const noexcept
    {
        return source != idle && source == sourceIndex && type == sourceType;
    }
    bool isSameSource (const juce::MouseEvent& event) const noexcept
    {
        return isSameSource (event.source.getIndex(), event.source.getType());
    }

    bool isIdle() const noexcept { return source == idle; }

private:
    static constexpr int idle = -1;
    int source = idle;
    Type type = Type::mouse;
};
