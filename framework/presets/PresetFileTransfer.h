#pragma once

#include <juce_core/juce_core.h>

// Moves and copies preset files over existing ones without ever losing
// either. JUCE's own move and copy delete the target first, so a copy that
// then fails leaves the user with neither file.
//
// Threads: stateless; the preset manager calls it on the message thread.
namespace filesystem
{
// Whether the two paths, links followed, are one file (same device and
// inode). Moving a link onto the file it leads to would replace the only
// copy with a link to itself; a second hard link gains nothing either.
bool isSameFile (const juce::File& a, const juce::File& b);

// The source's bytes go to a temporary file beside the target, are read
// back and then renamed over it. Only regular files up to the preset size
// limit are read. False, with the target untouched, on any failure and
// when both are one file.
bool copyFileReplacing (const juce::File& source, const juce::File& target);

// One rename, which replaces the target in a single step. Across file
// systems: the copy above, then the source is deleted; when that deletion
// fails both stay and the move counts as failed. False, changing nothing,
// when both are one file.
bool moveFileReplacing (const juce::File& source, const juce::File& target);
} // namespace filesystem
