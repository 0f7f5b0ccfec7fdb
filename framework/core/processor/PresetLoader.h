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
};
