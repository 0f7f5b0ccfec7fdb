#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The tooltip window that the open editors share, which exists only while the
// pointer is over one of them. JUCE's tooltip window looks at the pointer
// eight times a second, and the global mouse listener it adds makes the
// desktop ask the X server for the pointer ten times a second more, for as
// long as the window exists: an editor nobody points at kept its process
// awake, minimised or not.
//
// Each editor holds one presence, which watches the mouse over the editor
// and all it contains. The window comes when the pointer enters an editor
// and goes, with any tip it shows, once the pointer has been over none that
// shows for half a second.
//
// Message thread only.
class TooltipPresence : private juce::MouseListener, private juce::Timer
{
public:
    explicit TooltipPresence (juce::Component& editor);
    ~TooltipPresence() override;

    // The shared window, or null while the pointer is over no editor.
    static juce::TooltipWindow* getWindow() noexcept;

    // Brings the window as the pointer entering an editor does.
    static juce::TooltipWindow& showWindow();

    // Hides the tip on show, if any.
    static void hideTip();

    // The editor stopped showing (hidden, minimised): X tells of no pointer
    // leaving a window that goes, so the owner says so.
    void editorHidden();

private:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;

    static bool pointerIsOverAnEditor();

    juce::Component& editor;

    JUCE_DECLARE_NON_COPYABLE (TooltipPresence)
};
