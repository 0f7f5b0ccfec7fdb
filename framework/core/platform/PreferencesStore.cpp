#include "framework/core/platform/PreferencesStore.h"

#include "framework/core/platform/FileReplacement.h"
#include "framework/core/platform/PreferencesFormat.h"

PreferencesStore::PreferencesStore (const juce::File& fileToUse, int millisecondsBeforeSaving)
    : juce::PropertySet (false),
      file (fileToUse),
      delay (millisecondsBeforeSaving)
{
}

PreferencesStore::~PreferencesStore()
{
    saveIfNeeded();
}

bool PreferencesStore::save()
{
    const juce::ScopedLock lock (getLock());
    delayedSave.stopTimer();

    if (file == juce::File() || file.isDirectory() || ! file.getParentDirectory().createDirectory())
        return false;

    if (! replaceFileWithXml (file, preferences::createDocument (getAllProperties())))
        return false;

    changed = false;
    return true;
}

bool PreferencesStore::saveIfNeeded()
{
    const juce::ScopedLock lock (getLock());
    return ! changed || save();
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

    if (delay > 0)
        delayedSave.startTimer (delay);
    else if (delay == 0)
        saveIfNeeded();
}

void PreferencesStore::DelayedSave::timerCallback()
{
    owner.saveIfNeeded();
}
