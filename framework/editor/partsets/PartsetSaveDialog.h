#pragma once

#include <juce_core/juce_core.h>

class DocumentState;
class EditorBase;
class PartsetDescriptor;

namespace partsetsave
{
extern const char* const cannotWriteMessage;

// The "Save Partial Preset" dialog: asks for a name, then writes the
// group's current settings as "<name>.xml" into the folder. The file is
// replaced only once the new one is complete, so a failed write keeps the
// old partset; the failure shows as a warning alert.
void showPartsetSaveDialog (const juce::String& folderPath, const PartsetDescriptor& partset, DocumentState& document,
                            EditorBase& editor);

// Writes the partset file, throwing std::runtime_error with
// cannotWriteMessage when it cannot.
void writePartsetFile (const juce::String& folderPath, const juce::String& name, const PartsetDescriptor& partset,
                       DocumentState& document);
}
