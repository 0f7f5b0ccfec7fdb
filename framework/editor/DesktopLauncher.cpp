/*
 * Keeps one replaceable runner and sends each folder to it as an xdg-open argument list.
 */
#include "framework/editor/DesktopLauncher.h"

namespace desktop
{
namespace
{
bool startDetached (const juce::StringArray& arguments)
{
    // With flags of 0 neither output stream is captured, so nothing has to read them.
    juce::ChildProcess process;
    return process.start (arguments, 0);
}

Runner& currentRunner()
{
    static Runner runner = startDetached;
    return runner;
}
} // namespace

void setRunner (Runner runner)
{
    currentRunner() = runner != nullptr ? std::move (runner) : Runner (startDetached);
}

bool openFolder (const juce::File& folder)
{
    return currentRunner() ({ "xdg-open", folder.getFullPathName() });
}
} // namespace desktop
