#pragma once

#include "framework/presets/FileSystem.h"

#include <juce_core/juce_core.h>

namespace filesystem
{
// The real place of an existing file or folder: links followed, "." and
// ".." gone. A default juce::File when nothing is there.
juce::File resolveLinks (const juce::File& item);

// Whether the item, links followed, lies inside the data folder of the kind
// ("Presets", "Partsets"), links followed too: below it, or the folder
// itself when that is allowed. False when either does not exist, and when
// the data folder cannot be made: an empty folder path would put every
// path inside it. Every change the browsers make on disk asks this first,
// so that no name, address or planted link reaches outside the library.
bool liesInsideDataFolder (const FileSystem& fileSystem, const juce::String& kind, const juce::File& item,
                           bool mayBeTheFolder);
} // namespace filesystem
