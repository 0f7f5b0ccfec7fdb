#pragma once

#include "framework/ui/widgets/MouseSourceTracker.h"
#include "framework/ui/widgets/UsesUICommandHandler.h"
#include "framework/ui/widgets/Widget.h"

// A widget that sends its UI command when it is clicked or when Return is
// pressed on it. A click counts when the press is released inside the
// image area (the bounds less the insets), with any mouse button; only the
// input source that pressed can release. The builder's widget id becomes
// the command. Subclasses draw; the owner sets the tooltip.
//
// Message thread only.
class CommandButtonBase : public Widget, public UsesUICommandHandler, public juce::SettableTooltipClient
{
public:
    CommandButtonBase();

    // Takes the widget id as the command: the editor gives each command
    // button the number of its command.
    void initialise() override;

    // The button's action: sends the command with argument 0.
    virtual void invoke();

    int getCommandId() const noexcept { return commandId; }

    // In the order top, right, bottom, left.
    void setImageInsets (int top, int right, int bottom, int left);
    juce::Rectangle<int> getImageArea() const;

    bool isOver() const noexcept { return over; }
    bool isDown() const noexcept { return down; }
    bool shouldDrawFocus() const;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

protected:
    // The whole bounds in the focus colour, when the focus should show.
    void paintFocusFill (juce::Graphics& g) const;
    // Stretched over the image area at full opacity; nothing when null.
    void drawInImageArea (juce::Graphics& g, const juce::Drawable* drawing) const;

private:
    bool over = false;
    bool down = false;
    int commandId = 0;
    MouseSourceTracker pressSource;
    int insetLeft = 0, insetRight = 0, insetTop = 0, insetBottom = 0;
    bool focusedByTab = false;
};
