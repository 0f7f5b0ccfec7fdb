#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Opens folders in the desktop's file manager. The folder goes to xdg-open
// as one argument of its own, with no shell in between: JUCE's
// File::revealToUser builds a shell command line from the path, so quotes,
// "$(...)" or backticks in a folder name would run as commands.
//
// Message thread only. Tests replace the runner to see the argument list.
namespace desktop
{
using Runner = std::function<bool (const juce::StringArray& arguments)>;

// Null restores the default, which starts the program without waiting.
void setRunner (Runner runner);

bool openFolder (const juce::File& folder);
} // namespace desktop
