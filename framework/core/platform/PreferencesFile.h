#pragma once

#include "framework/core/platform/PreferencesStore.h"

#include <functional>
#include <memory>

// The per-user preferences file, shared on disk by both deliverables and
// every processor instance; each instance keeps its own copy in memory, and
// writes that whole copy back 3000 ms after a change and on deletion.
namespace preferences
{
// $XDG_CONFIG_HOME/Brinmoor/Echolith.xml, or ~/.config/... when unset.
juce::File getPreferencesFile();

// Where older versions kept the preferences: ~/Brinmoor/Echolith.xml, then
// /var/Brinmoor/Echolith.xml.
juce::Array<juce::File> getLegacyFiles();

// Takes the lines opening has to log (where a file that did not read went),
// and those of the preferences' saves that fail.
using Log = PreferencesStore::Log;

// Opens the user's preferences file; never null.
std::unique_ptr<PreferencesStore> open (const Log& log = {});

// Opens the given file, bringing in the legacy files' values when the file
// does not exist yet, applying the version rule and moving old key
// spellings to the current ones. A file that does not read is set aside
// (setFileAside: "<name>.invalid", or a numbered name when that is taken),
// which is logged with its path, and the preferences start empty.
std::unique_ptr<PreferencesStore> open (const juce::File& file, const juce::Array<juce::File>& legacyFiles,
                                        const Log& log = {});

// A legacy file is read, and deleted, only when it is a regular file of the
// user's own: one in a shared folder may have been planted by someone else.
bool isOwnedByUser (const juce::File& file);
} // namespace preferences
