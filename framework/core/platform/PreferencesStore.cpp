/*
 * Turns changes to the property set into writes of the whole file. A change marks the values as
 * unsaved and then restarts a timer or saves at once; the timer, the destructor and direct callers
 * all end in saveLocked, which writes under the property set's lock. The failure line is handed
 * back out, so report runs after this code has released its own hold on that lock.
 */
#include "framework/core/platform/PreferencesStore.h"

#include "framework/core/platform/FileReplacement.h"
#include "framework/core/platform/PreferencesFormat.h"

PreferencesStore::PreferencesStore (const juce::File& fileToUse, int millisecondsBeforeSaving, Log logToUse)
    : juce::PropertySet (false),
      file (fileToUse),
      delay (millisecondsBeforeSaving),
      log (std::move (logToUse))
{
}

PreferencesStore::~PreferencesStore()
{
    saveIfNeeded();
}

bool PreferencesStore::save()
{
    juce::String failed;
    const bool saved = saveLocked (failed);
    report (failed);
    return saved;
}

bool PreferencesStore::saveLocked (juce::String& failed)
{
    const juce::ScopedLock lock (getLock());
    delayedSave.stopTimer();

    // Values held in memory only: changed stays set and no failure is logged.
    if (file == juce::File())
        return false;

    juce::String failure;
    if (write (failure))
    {
        changed = false;
        lastFailure.clear();
        return true;
    }

    // A working save clears lastFailure, so the same reason is logged again if it returns later.
    if (failure != lastFailure)
        failed = "Preferences could not be saved to " + file.getFullPathName() + ": " + failure;
    lastFailure = failure;
    return false;
}

void PreferencesStore::report (const juce::String& failed) const
{
    if (failed.isNotEmpty() && log)
        log (failed);
}

bool PreferencesStore::write (juce::String& failure)
{
    if (file.isDirectory())
    {
        failure = "a folder is in its place";
        return false;
    }

    if (const auto folder = file.getParentDirectory().createDirectory(); folder.failed())
    {
        failure = folder.getErrorMessage();
        return false;
    }

    return replaceFileWithXml (file, preferences::createDocument (getAllProperties()), &failure);
}

bool PreferencesStore::saveIfNeeded()
{
    juce::String failed;
    bool saved = true;
    {
        // saveLocked takes this lock again, which JUCE's re-entrant CriticalSection allows.
        const juce::ScopedLock lock (getLock());
        if (changed)
            saved = saveLocked (failed);
    }
    report (failed);
    return saved;
}

bool PreferencesStore::needsToBeSaved() const
{
    const juce::ScopedLock lock (getLock());
    return changed;
}

void PreferencesStore::propertyChanged()
{
    {
        const juce::ScopedLock lock (getLock());
        changed = true;
    }

    // Starting a running timer restarts its countdown: with a delay of 3000, changes at 0 and 2000
    // ms are saved at about 5000 ms.
    if (delay > 0)
        delayedSave.startTimer (delay);
    else if (delay == 0)
        saveIfNeeded();
}

void PreferencesStore::DelayedSave::timerCallback()
{
    owner.saveIfNeeded();
}
