#pragma once

#include "framework/ui/widgets/MouseSourceTracker.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ukit
{
// The toolkit's own button: mouse and keyboard handling and a three-valued
// look (normal, mouse over, pressed) for the editor shell, dialogs and
// browsers. Subclasses add what a press, a click and a release mean, and
// all of the drawing.
//
// A press belongs to the mouse source that started it: a second finger or
// pen is ignored until that source lets go. A click is a left press that
// is released over the button, or the Return key. The focus ring shows only
// when the focus came by the Tab key, never after a click.
//
// Message thread only.
class Button : public juce::Component, public juce::SettableTooltipClient
{
public:
    enum State
    {
        normal = 0,
        over = 1,
        down = 2
    };

    Button();

    int getState() const noexcept { return state; }

    // Whether the drawn variants should show their focus indication.
    bool isShowingFocusRing() const;

    // Narrows the area that takes presses and clicks; all of it by default.
    virtual bool hitTestPoint (juce::Point<int> localPosition) const;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void enablementChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

protected:
    // A valid press began over the button.
    virtual void pressed() {}
    // A press was released over the button, or Return was pressed.
    virtual void clicked() {}
    // Every valid release, over the button or not.
    virtual void released() {}

    // Runs a notification pass of one of the subclasses' listener lists,
    // which lives in this button: it stops when a listener deletes the
    // button.
    template <typename List, typename Call>
    void notify (List& list, Call&& call)
    {
        const juce::Component::SafePointer<juce::Component> self (this);
        list.callChecked ([&self] { return self == nullptr; }, call);
    }

private:
    bool isInside (juce::Point<int> position) const;
    void setState (int newState);
    void hover (const juce::MouseEvent& event);
    void recompute (bool isDown, bool isOver);

    int state = normal;
    bool focusByTab = false;
    MouseSourceTracker pressTracker;

    JUCE_DECLARE_NON_COPYABLE (Button)
};
}
