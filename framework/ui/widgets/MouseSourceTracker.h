#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Remembers which mouse input source started a press, so that a second
// finger or mouse cannot interfere with a press in progress. Works on the
// sources' indices; the event forms read the event's source.
class MouseSourceTracker
{
public:
    void reset() noexcept { source = idle; }

    // Only when idle: tracks the source and answers true.
    bool begin (int sourceIndex) noexcept;
    bool begin (const juce::MouseEvent& event) noexcept { return begin (event.source.getIndex()); }

    // Only for the tracked source: goes idle and answers true.
    bool end (int sourceIndex) noexcept;
    bool end (const juce::MouseEvent& event) noexcept { return end (event.source.getIndex()); }

    bool isSameSource (int sourceIndex) const noexcept { return source != idle && source == sourceIndex; }
    bool isSameSource (const juce::MouseEvent& event) const noexcept { return isSameSource (event.source.getIndex()); }

    bool isIdle() const noexcept { return source == idle; }

private:
    static constexpr int idle = -1;
    int source = idle;
};
