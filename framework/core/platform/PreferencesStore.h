#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// The preferences in memory and the file they are saved to. JUCE's
// properties file is not used: it parses its file, and every value again
// when it saves, with JUCE's own parser, which hostile text crashes or
// hangs, and its writer leaves a file cut short on a full disk. Here the
// file is read by the framework's XML reader (PreferencesFormat), every
// value is written as text, and the file is replaced only by a copy that
// was written, flushed, closed and read back whole.
//
// A change is saved millisecondsBeforeSaving after the last one (at once
// when 0, never on its own when negative), and on destruction. A save that
// fails logs the file and the reason once, not again on each retry that
// fails the same way: otherwise the settings would be lost at exit without
// a word.
//
// Threads: values are locked by juce::PropertySet, so any thread may read
// and set them; construction, destruction and the delayed save run on the
// message thread, and a save asked for (save, saveIfNeeded) on any thread. The log is called with the values unlocked, as it may
// take a lock of its own that another thread holds while it reads a value;
// except after a save at once (a delay of 0): JUCE's PropertySet tells of a
// change with the values locked, so that save and its log run locked.
class PreferencesStore : public juce::PropertySet
{
public:
    // Takes the lines the store has to log.
    using Log = std::function<void (const juce::String&)>;

    // Starts empty; a file null in place of a path keeps the values in
    // memory only, which whoever chose it has told.
    PreferencesStore (const juce::File& file, int millisecondsBeforeSaving, Log log = {});
    ~PreferencesStore() override;

    const juce::File& getFile() const noexcept { return file; }

    // Writes every value now; false when the file could not be replaced, in
    // which case it keeps its previous content and the values stay unsaved.
    bool save();

    // Saves when a value changed since the last save; true when nothing
    // needed saving.
    bool saveIfNeeded();
    bool needsToBeSaved() const;

protected:
    void propertyChanged() override;

private:
    // Saves with the values locked; the line a failure is to log comes back
    // in failed, to be logged once they are unlocked.
    bool saveLocked (juce::String& failed);
    bool write (juce::String& failure);
    void report (const juce::String& failed) const;

    struct DelayedSave : juce::Timer
    {
        explicit DelayedSave (PreferencesStore& ownerToUse)
            : owner (ownerToUse)
        {
        }
        void timerCallback() override;
        PreferencesStore& owner;
    };

    const juce::File file;
    const int delay;
    const Log log;
    bool changed = false;
    juce::String lastFailure; // of the latest save, empty after one that worked
    DelayedSave delayedSave { *this };

    JUCE_DECLARE_NON_COPYABLE (PreferencesStore)
};
