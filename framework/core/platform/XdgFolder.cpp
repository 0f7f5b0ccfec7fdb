/*
 * Chooses the variable's value or the fallback, then prefixes anything relative: "data" becomes
 * "~/data".
 */
#include "framework/core/platform/XdgFolder.h"

#include <cstdlib>

juce::String xdgBaseFolder (const char* variable, const juce::String& fallback)
{
    const char* value = std::getenv (variable);
    juce::String folder = (value != nullptr && *value != 0) ? juce::String::fromUTF8 (value) : fallback;

    if (! folder.startsWithChar ('/'))
        folder = "~/" + folder;

    return folder;
}
