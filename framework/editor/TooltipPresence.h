#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The tooltip window that the open editors share, which exists only while
// the pointer is over one of them and has moved lately. JUCE's tooltip
// window looks at the pointer eight times a second, and the global mouse
// listener it adds makes the desktop ask the X server for the pointer ten
// times a second more, for as long as the window exists: an editor nobody
// points at, or under a pointer left resting on it, kept its process awake.
//
// Each editor holds one presence, which watches the mouse over the editor
// and all it contains. The window comes when the pointer enters an editor or
// moves over it, and goes, with any tip it shows, once the pointer has been
// over none that shows for half a second, or has rested for six seconds (a
// tip shows after 1.2 s, and so stays some five seconds, as tips that time
// out do on other desktops). The next move over an editor brings it back:
// X tells the editor of every move over its window, with no polling.
//
// Message thread only.
class TooltipPresence : private juce::MouseListener, private juce::Timer
{
public:
    explicit TooltipPresence (juce::Component& editor);
    ~TooltipPresence() override;

    // How long the pointer rests before the window goes.
    static constexpr int restMs = 6000;

    // The shared window, or null while the pointer is over no editor.
    static juce::TooltipWindow* getWindow() noexcept;

    // Hides the tip on show, if any.
    static void hideTip();

    // The editor stopped showing (hidden, minimised): X tells of no pointer
    // leaving a window that goes, so the owner says so.
    void editorHidden();

private:
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails&) override;
    void timerCallback() override;

    // A move, a press or a wheel turn: the window is wanted, and the rest
    // counts from now. JUCE sends moves and entries of its own, at the place
    // the pointer already was, when what lies under it changes: those are no
    // motion, while a press or a wheel turn always counts.
    void pointerActive (juce::Point<int> screenPosition, bool evenInPlace);

    static bool pointerIsOverAnEditor();
    static void pointerGone();

    juce::Component& editor;

    JUCE_DECLARE_NON_COPYABLE (TooltipPresence)
};
