#pragma once

#include "framework/ui/widgets/ActionInvoker.h"
#include "framework/ui/widgets/MouseSourceTracker.h"
#include "framework/ui/widgets/UsesParameters.h"
#include "framework/ui/widgets/Widget.h"

// A button bound to a parameter: press and hover tracking, and the choice
// between acting on the press and acting on the click. Only the left button
// of the source that started the press counts.
//
// Message thread only.
class ButtonBase : public Widget, public ActionInvoker, public UsesParameters
{
public:
    ButtonBase();

    void setTriggerOnPress (bool onPress) noexcept { actOnPress = onPress; }
    bool triggersOnPress() const noexcept { return actOnPress; }
    bool isDown() const noexcept { return down; }
    bool isOver() const noexcept { return over; }

    // The content area is the local bounds less these, each limited to
    // what is left of the size.
    void setInsets (int top, int right, int bottom, int left);
    juce::Rectangle<int> getContentBounds() const;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

protected:
    virtual void pressed (const juce::MouseEvent& event) = 0;
    virtual void released (const juce::MouseEvent& event) = 0;
    // May delete the button.
    virtual void clicked() = 0;

private:
    void setOver (bool isOverNow);

    bool actOnPress = false;
    bool down = false;
    bool over = false;
    int insetLeft = 0;
    int insetRight = 0;
    int insetTop = 0;
    int insetBottom = 0;
    MouseSourceTracker tracker;
};
