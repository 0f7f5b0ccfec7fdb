#pragma once

#include <juce_core/juce_core.h>

namespace filesystem
{
// The entries of a folder of the library that the library can handle, in
// the order the system lists them, matched as JUCE's own listing matches on
// Linux: the wildcard ignoring case, juce::File::TypesOfFileToFind for the
// kinds and hidden entries, links followed to tell folders from files.
//
// Names made outside the program may be what the library cannot carry, and
// those are left out, each with a line in the log unless quiet is set:
// - a name that is not strict UTF-8: JUCE sizes the string it makes of a
//   name by the shortest spelling of its characters and copies the bytes as
//   they stand, past the string's end;
// - a name with a control character (isFolderEntryName): the addresses made
//   of it, the drag texts and trash records that hold one address or name a
//   line, and every check on the way to the disk refuse it, so a preset
//   named with a line feed would be listed but never loaded, moved or
//   deleted.
//
// Threads: any thread; the log file serialises its appends.
juce::Array<juce::File> listFolder (const juce::File& folder, int whatToFind, const juce::String& wildcard,
                                    bool quiet = false);

// The text with each control character written as "\xNN": a name as one
// line of the log or of a list shown to the user.
juce::String showControlCharacters (const juce::String& text);
} // namespace filesystem
