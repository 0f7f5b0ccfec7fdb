#pragma once

#include "framework/ui/widgets/PerFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A MIDI plug whose pins light for six frames after MIDI input (blue),
// output (green on a dark footer, else darker blue) or both (orange). A
// new signal renews the time. Repaints only when what it shows changed.
//
// Message thread only.
class MidiIndicator : public juce::Component, public PerFrame::Listener
{
public:
    // lightText: light outlines for a dark footer.
    MidiIndicator (bool lightText, PerFrame& frame);
    ~MidiIndicator() override;

    void signalMidiIn() noexcept { inputFrames = framesLit; }
    void signalMidiOut() noexcept { outputFrames = framesLit; }

    bool isInputActive() const noexcept { return inputActive; }
    bool isOutputActive() const noexcept { return outputActive; }

    void perFrameUpdate() override;
    void paint (juce::Graphics& g) override;

private:
    // Counted down once before the first lit frame.
    static constexpr int framesLit = 7;

    PerFrame& perFrame;
    std::unique_ptr<juce::Drawable> idle, input, output, both;
    int inputFrames = 0;
    int outputFrames = 0;
    bool inputActive = false;
    bool outputActive = false;
};
