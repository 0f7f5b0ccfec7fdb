#pragma once

#include "support/ScopedEnvironment.h"

#include <juce_core/juce_core.h>

// Points HOME and the XDG base folders at a fresh temporary folder for the
// lifetime of the object, so that tests never touch the real user's files.
class TemporaryHome
{
public:
    TemporaryHome()
        // Never a name used before: a process-wide object (the log file)
        // made under an earlier home must not find its path again.
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("echolith-home-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
        point ("HOME", folder);
        point ("XDG_CONFIG_HOME", folder.getChildFile (".config"));
        point ("XDG_DATA_HOME", folder.getChildFile (".local/share"));
    }

    ~TemporaryHome() { folder.deleteRecursively(); }

    const juce::File folder;

private:
    void point (const char* name, const juce::File& target)
    {
        environment.set (name, target.getFullPathName().toStdString());
    }

    ScopedEnvironment environment;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
