#pragma once

#include <juce_core/juce_core.h>

// A file the program cannot read is moved out of the way, never deleted,
// so the user can still recover what it held. Every bad file keeps its own
// name beside the original: "<name>.invalid" for the first, as earlier
// versions named it, then "<name>.invalid-2", "<name>.invalid-3" and so on.
// The program and the plug-in share their files and may start at the same
// moment, so a name is taken only by a move that fails when the name
// exists, never by a look followed by a move: one process cannot replace a
// file another has just set aside.
//
// Threads: stateless; any thread.

// Past this many names the file stays where it is: a file that turns bad
// on every start would otherwise fill its folder.
inline constexpr int maxSetAsideNames = 1000;

// Where the file went; juce::File() when it could not be moved, in which
// case it stays where it was, or is gone because another process moved it.
juce::File setFileAside (const juce::File& file);
