#pragma once

#include <juce_data_structures/juce_data_structures.h>

// A juce::PropertiesFile whose saves never leave a truncated file and that
// reports a failed save as failure. JUCE's own save writes through a
// stream that misses a short final write, so on a nearly full disk it
// returns true and leaves a file cut to the free space: every setting would
// be lost at the next start. Here the file is replaced only by a copy that
// was written, flushed, closed and read back whole.
//
// JUCE's save() and saveIfNeeded() are not virtual: this class hides them,
// so callers must hold it as a CheckedPropertiesFile. JUCE's own delayed
// save and the save on deletion are taken over here, and JUCE's writer is
// never reached.
//
// Threads: as juce::PropertiesFile; values are locked by juce::PropertySet,
// the delayed save runs on the message thread.
class CheckedPropertiesFile : public juce::PropertiesFile
{
public:
    CheckedPropertiesFile (const juce::File& file, const Options& options);
    ~CheckedPropertiesFile() override;

    // Writes every value now; false when the file could not be replaced, in
    // which case it keeps its previous content and the values stay unsaved.
    bool save();

    // Saves when a value changed since the last save; true when nothing
    // needed saving.
    bool saveIfNeeded();

protected:
    void propertyChanged() override;

private:
    struct DelayedSave : juce::Timer
    {
        explicit DelayedSave (CheckedPropertiesFile& ownerToUse)
            : owner (ownerToUse)
        {
        }
        void timerCallback() override;
        CheckedPropertiesFile& owner;
    };

    // JUCE keeps its copy private.
    const Options options;
    DelayedSave delayedSave { *this };

    JUCE_DECLARE_NON_COPYABLE (CheckedPropertiesFile)
};
