#pragma once

#include <juce_core/juce_core.h>

// The XDG base folder named by the environment variable, or the fallback
// (relative to the home folder) when the variable is unset or empty. A value
// that is not an absolute path is taken relative to the home folder, so the
// result always starts with "/" or "~/"; juce::File expands the "~".
juce::String xdgBaseFolder (const char* variable, const juce::String& fallback);
