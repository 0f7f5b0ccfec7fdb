#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class StandaloneAppWindow;

// The standalone program: one main window, several instances allowed, no
// command-line options of its own.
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
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    // Asks the window, whose editor may keep the program open.
    void systemRequestedQuit() override;

private:
    std::unique_ptr<StandaloneAppWindow> mainWindow;
};
