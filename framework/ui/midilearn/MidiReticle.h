#pragma once

#include "framework/ui/midilearn/MidiReticles.h"
#include "framework/ui/ukit/PushButton.h"
#include "framework/ui/widgets/PerFrame.h"

#include <memory>
#include <optional>

namespace ukit
{
class SvgPushButton;
}

// One reticle of the MIDI-learn overlay, laid by the panel over one control.
// The learn target pulses and shows a spinning arc; a mapped reticle shows
// its controller and channel and a close button. Removing the mapping (the
// close button or the delete key) runs from a posted command message, never
// inside the click that asked for it, since it deletes that very button.
class MidiReticles::MidiReticle : public juce::Component,
                                  public MidiMappings::Listener,
                                  public ukit::PushButton::Listener,
                                  public PerFrame::Listener,
                                  public juce::SettableTooltipClient
{
public:
    static constexpr int unmapCommand = 1;

    // Use MidiReticles::addReticle.
    MidiReticle (MidiReticles& overlay, int parameterIndex, juce::Component* control);
    ~MidiReticle() override;

    int getParameterIndex() const noexcept { return parameterIndex; }
    bool isLearnTarget() const noexcept { return learnTarget; }
    const std::optional<MidiMappings::Mapping>& getMapping() const noexcept { return mapping; }

    // Whether learn mode may show this reticle: it has no control, or its
    // control is showing.
    bool isControlShowing() const;

    // Null while there is no mapping.
    ukit::SvgPushButton* getCloseButton() const noexcept { return closeButton.get(); }
    // Null while this is not the learn target.
    juce::Component* getSpinner() const noexcept { return spinner.get(); }

    // The label of the shown mapping at the present size; empty without one.
    juce::String getLabelText() const;

    // "Mapped to controller 74, omni channel".
    static juce::String describe (const MidiMappings::Mapping& mapping);

    // The longest of "CC74/OMNI", "74/X" and "74" (or "CC7/CH2", "7/2", "7")
    // narrower than the room in the font; the shortest when none is.
    static juce::String chooseLabel (const MidiMappings::Mapping& mapping, const juce::Font& font, float room);

    void learnModeStarted() override;
    void learnModeStopped() override;
    void learnTargetChanged (int index) override;
    void mappingChanged (const MidiMappings::Mapping& newMapping, int index) override;
    void mappingRemoved (int index) override;

    void buttonClicked (ukit::PushButton* button) override;
    void perFrameUpdate() override;

    void mouseDown (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void handleCommandMessage (int commandId) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    friend class MidiReticles;

    void syncCloseButton();
    void layOutChildren();
    void paintLabel (juce::Graphics& g);
    static juce::Font labelFont();

    MidiReticles* overlay;
    MidiMappings& mappings;
    const int parameterIndex;
    bool learnTarget;
    std::optional<MidiMappings::Mapping> mapping;
    std::unique_ptr<ukit::SvgPushButton> closeButton;
    int frameCount = 0;
    PerFrame& perFrame;
    ActionHandler& actionHandler;
    keyboard::Shortcuts& shortcuts;
    juce::Component::SafePointer<juce::Component> control;
    const bool hasControl;
    std::unique_ptr<juce::Component> spinner;
    const juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE (MidiReticle)
};
