#pragma once

#include "framework/core/midi/MidiMappings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class ActionHandler;
class PerFrame;

namespace keyboard
{
class Shortcuts;
}

// The MIDI-learn overlay: while learn mode is on, a translucent reticle lies
// over every control that a MIDI controller can be mapped to. Clicking one
// makes its parameter the learn target; a mapped one names its controller
// and carries a button that removes the mapping as an undoable action.
//
// The reticles are children of the panel that asked for them and die with
// its children; the overlay only lists them. Either may go first: a reticle
// leaves the list when it is deleted, and an overlay that is deleted first
// tells its reticles so.
//
// Message thread only.
class MidiReticles : public MidiMappings::Listener
{
public:
    class MidiReticle;

    // The editor's accent colour when it sets none.
    static constexpr juce::uint32 defaultColour = 0xff1976d2;

    MidiReticles (MidiMappings& mappings, PerFrame& perFrame, ActionHandler& actionHandler,
                  keyboard::Shortcuts& shortcuts, juce::Colour reticleColour = juce::Colour (defaultColour));
    ~MidiReticles() override;

    // A reticle for the parameter, added to the parent as a hidden child
    // that the parent then owns; the caller gives it its bounds. With a
    // control, the reticle shows only while that control is showing, so
    // controls that share a place each get their own.
    MidiReticle* addReticle (juce::Component& parent, int parameterIndex, juce::Component* control);

    // In learn mode, shows the reticles whose control is showing (or who
    // have none) and hides the others; nothing outside learn mode. The
    // editor calls it after refreshing its controls.
    void updateVisibility();

    int getNumReticles() const noexcept { return static_cast<int> (reticles.size()); }

    void learnModeStarted() override;
    void learnModeStopped() override;
    void learnTargetChanged (int) override {}
    void mappingChanged (const MidiMappings::Mapping&, int) override {}
    void mappingRemoved (int) override {}

private:
    friend class MidiReticle;
    void forget (MidiReticle* reticle);

    MidiMappings& mappings;
    PerFrame& perFrame;
    std::vector<MidiReticle*> reticles;
    ActionHandler& actionHandler;
    keyboard::Shortcuts& shortcuts;
    const juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE (MidiReticles)
};
