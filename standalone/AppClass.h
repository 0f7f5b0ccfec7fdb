#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class QuitSignals;
class StandaloneAppWindow;

// The standalone program: one main window, several instances allowed, no
// command-line options of its own. SIGTERM and SIGHUP ask it to quit as the
// window's close button does. Once the message loop has ended it saves the
// preferences and closes the window within a time limit (QuitDeadline),
// past which the process ends without finishing.
//
// Threads: message thread, as every JUCE application.
class AppClass : public juce::JUCEApplication
{
public:
    AppClass();
    ~AppClass() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    // Makes the main window, replacing any earlier one.
    void initialise (const juce::String& commandLine) override;
    // Saves, then closes the window.
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    // Asks the window, whose editor may keep the program open.
    void systemRequestedQuit() override;

private:
    // Declared before the window, so that it goes after it: a signal while
    // the window closes finds the handler still there, not the default end.
    std::unique_ptr<QuitSignals> quitSignals;
    std::unique_ptr<StandaloneAppWindow> mainWindow;
};
