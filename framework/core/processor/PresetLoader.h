#pragma once

#include <juce_core/juce_core.h>

// Preset operations for the editor and the processor itself: loading a
// preset, its MIDI program-change list or a partset by library address,
// saving the current preset to its own address, remembering a preset.
// Message thread.
class PresetLoader
{
public:
    virtual ~PresetLoader() = default;

    virtual bool loadPreset (const juce::String& address) = 0;
    virtual void loadMidiProgramList (const juce::String& address) = 0;
    virtual bool loadPartset (int partsetId, const juce::String& address) = 0;
    // True when the file was written. A failure is also logged and, while
    // an editor is open, shown; the document then stays as it was.
    virtual bool savePreset() = 0;
    virtual void addRecentPreset (const juce::String& address) = 0;
    // A user file or folder of the library moved from one address to
    // another, or was deleted (an empty `to`): the recent presets, the
    // current document's address and the remembered folder follow it, so
    // that none names a file that is gone and Save never writes a deleted
    // preset back.
    virtual void libraryItemMoved (const juce::String& from, const juce::String& to) = 0;
};
