#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <string>
#include <vector>

// Opens a document or a web page in the desktop's default application. The
// opener, xdg-open, is started from an argument vector, never through a
// shell, and its process is reaped once it ends. Only a regular,
// non-executable PDF file (the path itself, not a link) and an https
// address are ever handed on, so a file planted at a documentation path
// cannot be run.
//
// Process-wide. Tests replace the starter with one that records the
// argument vectors instead of starting anything.
class DesktopLauncher
{
public:
    // Starts argv[0], searched for on the PATH, with the argument vector;
    // true when it started.
    using Starter = std::function<bool (const std::vector<std::string>& argv)>;

    // An empty starter restores the real one.
    static void setStarter (Starter starter);

    static bool isOpenableDocument (const juce::String& path);

    // False, and nothing started, for what is not openable.
    static bool openDocument (const juce::String& path);
    static bool openWebPage (const juce::String& address);

private:
    static bool start (const std::vector<std::string>& argv);
};
