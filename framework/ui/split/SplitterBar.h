#pragma once

#include "framework/ui/events/NotificationList.h"
#include "framework/ui/split/SplitLayout.h"
#include "framework/ui/widgets/MouseSourceTracker.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The draggable bar of a SplitLayout. It draws nothing and moves no pane:
// it changes the layout's position while dragged and tells its listeners,
// whose owner lays the panes out again. Only the input source that began a
// drag can move or end it.
//
// Message thread only.
class SplitterBar : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void splitterDragStarted (SplitterBar& bar) = 0;
        // The position the pointer asks for, before the layout's limits.
        virtual void splitterMoved (SplitterBar& bar, int requestedPosition) = 0;
        virtual void splitterDragEnded (SplitterBar& bar) = 0;
    };

    explicit SplitterBar (SplitLayout& layout);

    SplitLayout& getLayout() const noexcept { return layout; }

    void addListener (Listener* listener) { listeners.add (listener); }
    // A listener may remove itself while it is being told.
    void removeListener (Listener* listener) { listeners.remove (listener); }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    MouseSourceTracker tracker;
    SplitLayout& layout;
    int dragStart = 0;
    NotificationList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplitterBar)
};
