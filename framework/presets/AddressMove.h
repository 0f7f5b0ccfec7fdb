#pragma once

#include <juce_core/juce_core.h>

// Stored references (favourites, recent presets, the current document, the
// remembered folder) follow a user file or folder that was moved, renamed or
// deleted in the library, so that none keeps naming a file that is gone.
//
// Threads: stateless.
namespace filesystem
{
// The address once the user file or folder at `from` went to `to`: an
// address naming it, or anything inside it, gets `to` in place of `from`.
// Only the parts after the prefixes are compared, so a moved folder carries
// its presets, bank programs and VST files along, each keeping its own
// prefix ("[UsBk]/Old/b.xml/3" becomes "[UsBk]/New/b.xml/3"). An empty `to`
// is a deletion: what it covered gives the empty string. Addresses that are
// not user files, or lie elsewhere, come back unchanged. Comparison is
// exact, as the file system's.
juce::String addressAfterMove (const juce::String& address, const juce::String& from, const juce::String& to);
} // namespace filesystem
