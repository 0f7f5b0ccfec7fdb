#pragma once

#include "framework/editor/presetmanager/PresetDrag.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class PresetManagerComponent;
class PresetTreeView;

// The transfers of one drop of presets on a user folder of the preset tree:
// each preset is moved into the folder, or copied when it cannot move or
// Shift was held. Programs inside banks (user banks, .fxb files, the
// factory bank) always stay where they are and are written out as a preset
// file named after the program.
//
// The presets go one after another. A failure or the question whether to
// replace a file pauses the queue; the alert's answer reaches the tree,
// which owns the mover and passes it on, so exactly one party goes on with
// the queue and nothing runs once the tree, and with it the manager, is
// gone. Every path is checked to lie in the user's preset folder, links
// followed, before anything is written, moved or replaced.
//
// Message thread only.
class PresetMover
{
public:
    PresetMover (PresetTreeView& tree, PresetManagerComponent& manager, PresetDrag drag, juce::String destination,
                 bool forceCopy);

    // Transfers the presets in order; true once the last one is handled,
    // false when an alert now waits for the user.
    bool runQueue();

    // The answer to the mover's open alert (1 is Yes or OK); true once the
    // queue is done.
    bool alertClosed (int result, bool replaceQuestion);

    // Transfers the current preset; false when an alert now waits.
    bool transferNext (bool overwrite);

private:
    std::unique_ptr<juce::XmlElement> readBankProgram() const;
    juce::String getNameForMessages() const;
    bool fail (const juce::String& message);
    void removeMovedFromList();

    PresetTreeView& tree;
    PresetManagerComponent& manager;
    const PresetDrag drag;
    const juce::String destination;
    const bool forceCopy;
    size_t position = 0;
    PresetDrag::Entry current;
    bool move = false;

    JUCE_DECLARE_NON_COPYABLE (PresetMover)
};
