#pragma once

#include "framework/ui/controls/InlineEditor.h"
#include "framework/ui/widgets/PerFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class TransportTempo;

// The footer's metronome and tempo. Dragging up or down changes the tempo
// of the transport, 5 pixels a bpm (whole bpm, or fifths of one with
// Shift); a click without movement opens a field to type one. The shown
// value follows the transport on every frame, so it is what the transport
// really runs at. Without a transport it only shows its own value.
//
// The transport is the one set here, else the one the standalone program
// publishes as ProcessWidePointer<TransportTempo>, looked up at every use.
//
// Message thread only. The transport is not owned: whoever set or published
// it clears it before the transport goes.
class TempoWidget : public juce::Component, public InlineEditor::Listener, public PerFrame::Listener
{
public:
    static constexpr double minimumDragTempo = 1.0;
    static constexpr double maximumDragTempo = 999.0;
    static constexpr double minimumTypedTempo = 30.0;
    static constexpr double maximumTypedTempo = 255.0;
    static constexpr double pixelsPerBpm = 5.0;

    // lightText: light drawing for a dark footer.
    TempoWidget (bool lightText, PerFrame& perFrame);
    ~TempoWidget() override;

    // Null for none.
    void setTransport (TransportTempo* transport);

    void perFrameUpdate() override;
    void textEntered (InlineEditor& editor, bool changed, const juce::String& text) override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    TransportTempo* getTransport() const noexcept;
    void setOver (bool isOver);

    PerFrame& perFrame;
    InlineEditor inlineEditor { *this };
    const bool lightText;
    TransportTempo* transport = nullptr;
    double tempo = 120.0;
    double dragStartTempo = 120.0;
    bool over = false;
    juce::Font font;
    std::unique_ptr<juce::Drawable> normalIcon;
    std::unique_ptr<juce::Drawable> overIcon;

    JUCE_DECLARE_NON_COPYABLE (TempoWidget)
};
