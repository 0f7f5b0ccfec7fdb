#pragma once

#include <juce_core/juce_core.h>

class ActionHistory;
class ModifiedFlag;

// What the standalone window, meters and the product read of the processor.
class ProcessCoreCallback
{
public:
    virtual ~ProcessCoreCallback() = default;

    virtual juce::String getEngineVersion() = 0;
    virtual ActionHistory* getActionHistory() = 0;

    // The preferences file; may be null, and then nothing is read or stored.
    virtual juce::PropertySet* getProperties() = 0;
    virtual int getActiveVoiceCount() = 0;
    virtual ModifiedFlag* getModifiedFlag() = 0;
};
