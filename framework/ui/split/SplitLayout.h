#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The geometry of a two-pane split: which way it splits, how thick the bar
// is, and how large the first pane is asked to be. The requested position
// survives an area too small for it, so the pane comes back to its size
// when the area grows again. The owner lays the panes out from it; a
// SplitterBar changes the position while it is dragged.
class SplitLayout
{
public:
    static constexpr int noMaximum = 99999999;

    SplitLayout (bool sideBySide, int barSize, int position, bool fromFarEnd, int minimum);

    void setBounds (juce::Rectangle<int> area);
    void setPosition (int newPosition);
    void setMinimumPosition (int newMinimum);
    void setMaximumPosition (int newMaximum);

    // The position in use: the requested one, within what the area allows.
    int getPosition() const noexcept { return currentPosition; }
    int getRequestedPosition() const noexcept { return position; }
    int getMinimumPosition() const noexcept { return minimum; }
    int getMaximumPosition() const noexcept { return maximum; }
    int getBarSize() const noexcept { return barSize; }
    bool isSideBySide() const noexcept { return sideBySide; }
    bool isFromFarEnd() const noexcept { return fromFarEnd; }

    // Any of the three may be null. The bar component reaches past the bar
    // on both sides, so that it is easier to grab.
    void layOut (juce::Component* firstPane, juce::Component* bar, juce::Component* secondPane) const;

private:
    void store (int newPosition);
    void updateCurrentPosition();

    bool sideBySide;
    int barSize;
    int position;
    int currentPosition = 0;
    bool fromFarEnd;
    juce::Rectangle<int> area;
    int minimum;
    int maximum = noMaximum;
};
