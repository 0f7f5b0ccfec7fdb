#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

// Points JACK clients at a server that never runs, whatever runs on the
// machine, for the object's lifetime.
class NoJackServer
{
public:
    NoJackServer()
    {
        if (const char* value = std::getenv ("JACK_DEFAULT_SERVER"))
            previous = value;
        setenv ("JACK_DEFAULT_SERVER", ("echolith-absent-" + juce::Uuid().toString()).toRawUTF8(), 1);
    }

    ~NoJackServer()
    {
        if (previous)
            setenv ("JACK_DEFAULT_SERVER", previous->c_str(), 1);
        else
            unsetenv ("JACK_DEFAULT_SERVER");
    }

private:
    std::optional<std::string> previous;
};
