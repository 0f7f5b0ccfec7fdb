#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A small dark panel with a drop shadow, floating over a component around
// one content component, and modal while it is shown: Escape closes it,
// and so does a click outside it when the caller asks for that. It follows
// the content's size, gives the keyboard focus back to where it was when
// it closes, and deletes itself; callers keep only the weak reference that
// show returns.
//
// When the box loses its parent (the component it floats over is deleted
// or lets it go) it deletes its content at once, since the content may
// point into that component, and closes.
//
// Message thread only.
class HoverBox : public juce::Component, private juce::ComponentListener
{
public:
    // The content is placed at (1, 1) in the box; only the position of the
    // bounds counts, the box takes the content's size plus its ring.
    static juce::WeakReference<juce::Component> show (std::unique_ptr<juce::Component> content, juce::Component& parent,
                                                      juce::Rectangle<int> bounds, bool dismissOnClickOutside);

    // The box's bounds for content that is to appear in the area.
    static juce::Rectangle<int> boundsForContent (juce::Rectangle<int> contentArea);

    ~HoverBox() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void inputAttemptWhenModal() override;
    void parentHierarchyChanged() override;

private:
    HoverBox (std::unique_ptr<juce::Component> content, juce::Component& parent, juce::Rectangle<int> bounds,
              bool dismissOnClickOutside);

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void fitContent();
    void dismiss();
    void dropContent();

    const bool dismissOnClickOutside;
    std::unique_ptr<juce::Component> content;
    juce::DropShadower shadower;
    juce::WeakReference<juce::Component> previousFocus;

    JUCE_DECLARE_NON_COPYABLE (HoverBox)
};

// Closes the box; a reference that has expired (the box is gone) is
// ignored.
void dismissHoverBox (juce::Component* box);
