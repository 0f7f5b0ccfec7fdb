#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// The one way from a library folder and a name to a path. JUCE's
// getChildFile, getSiblingFile and withFileExtension read a leading "~" as a
// home folder and "/", "." and ".." as steps, so a preset or folder named
// "~x" would be written, trashed or looked for outside the library. Every
// name from a user, a preset file, a folder listing or a stored list is
// joined here instead, as text, after it passed the check below.
//
// Threads: stateless.
namespace filesystem
{
// What Linux allows in one file name.
inline constexpr std::size_t maxFileNameBytes = 255;

// Whether the name's letters can stand in one entry of a folder: not "." or
// "..", no "/", no control character (a NUL cuts a name short in the
// system's calls, and the trash records and drag texts hold one name a
// line). A leading "~", "-" or "." and a "\" are ordinary letters here;
// which names a user may give is the dialogs' rule. Says nothing of length,
// and the empty name passes.
bool hasEntryLetters (const juce::String& name);

// Whether the name can stand as one entry of a folder as it is: not empty,
// letters as above, at most 255 UTF-8 bytes.
bool isFolderEntryName (const juce::String& name);

// The folder's entry of that name; juce::File() when the name fails the
// check or the folder is juce::File().
juce::File folderEntry (const juce::File& folder, const juce::String& name);

// The file beside this one with its extension (after the last ".") replaced
// by the given one, which includes its "."; juce::File() when that name
// would fail the check.
juce::File withExtension (const juce::File& file, const juce::String& extension);

// The text cut at a character boundary to at most that many UTF-8 bytes.
juce::String truncateToBytes (const juce::String& text, std::size_t maxBytes);
} // namespace filesystem
