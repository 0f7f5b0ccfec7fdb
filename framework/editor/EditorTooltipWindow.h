#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The tooltip window the open editors share.
//
// JUCE draws a tip at the scale of the component under the mouse, so a
// control inside a panel that its product draws enlarged would get a
// larger tip than a button of the header. Inside an editor every tip is
// drawn at the editor's zoom; elsewhere, as JUCE does.
//
// A component that is no longer on show offers no tip: after a click that
// replaced the header with the preset manager, the button under the mouse is
// gone from view, and its tip goes with it.
//
// Message thread only.
class EditorTooltipWindow : public juce::TooltipWindow
{
public:
    explicit EditorTooltipWindow (int delayMs);

    juce::String getTipFor (juce::Component& component) override;
    float getDesktopScaleFactor() const override;

private:
    // Visible, with its parents, in a window on the desktop.
    static bool isOnShow (const juce::Component& component);

    juce::WeakReference<juce::Component> tipSource;
};
