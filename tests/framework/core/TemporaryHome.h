#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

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

    ~TemporaryHome()
    {
        for (const auto& [name, value] : saved)
        {
            if (value)
                setenv (name.c_str(), value->c_str(), 1);
            else
                unsetenv (name.c_str());
        }

        folder.deleteRecursively();
    }

    const juce::File folder;

private:
    void point (const char* name, const juce::File& target)
    {
        const char* old = std::getenv (name);
        saved.emplace_back (name, old != nullptr ? std::optional<std::string> (old) : std::nullopt);
        setenv (name, target.getFullPathName().toRawUTF8(), 1);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
