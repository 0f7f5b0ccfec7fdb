#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The framework's look and feel, shared by every component of the process.
// One instance is made on first use, under JUCE's singleton lock with its
// re-entrancy guard, and JUCE deletes it at shutdown.
//
// Threads: created and used on the message thread (or a host thread that
// holds the message-manager lock).
class WexLookAndFeel : public juce::LookAndFeel_V2, public juce::DeletedAtShutdown
{
public:
    WexLookAndFeel();
    ~WexLookAndFeel() override;

    JUCE_DECLARE_SINGLETON (WexLookAndFeel, false)
};
