#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// JUCE's alert, drawn at the zoom of what it opens over (see DialogZoom.h)
// and fitted to the work area as the framework's dialogs are (see
// DialogFit.h). JUCE's own alert takes the scale JUCE sees its component
// at, which for an editor is 100 % (the zoom lies on the editor's content),
// keeps only to the display's edges, and is laid out for 100 %: at 0.7 of
// the display's width, zoomed, it would reach past the screen.
//
// It opens over what JUCE centres an alert on: its component, or without
// one the process's active window (a dialog over which the audio device
// failed, or which failed as it closed), or nothing, the main display.
//
// Message thread only.
class WexAlertWindow : public juce::AlertWindow
{
public:
    // On the desktop but not shown, as JUCE makes its alerts.
    WexAlertWindow (const juce::String& title, const juce::String& message, juce::MessageBoxIconType iconType,
                    juce::Component* associatedComponent);

    // Once laid out, before it shows: draws the alert at the zoom of what
    // it opens over or, where the work area there is too small for that, at
    // the largest smaller zoom at which it fits inside, and centres it over
    // what it opens over, whole inside the work area. It stands on whole
    // pixels of its zoom, so up to half of one off that place, well within
    // the work area's margin.
    void fitToWorkArea();

    double getZoom() const noexcept { return zoom; }
    float getDesktopScaleFactor() const override;

private:
    juce::Component::SafePointer<juce::Component> openedOver;
    double zoom = 1.0;

    JUCE_DECLARE_NON_COPYABLE (WexAlertWindow)
};
