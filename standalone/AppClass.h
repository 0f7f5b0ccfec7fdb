#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <mutex>

class PreferencesStore;
class QuitDeadline;
class QuitSignals;
class StandaloneAppWindow;

// The standalone program: one main window, several instances allowed, no
// command-line options of its own. SIGTERM, SIGHUP and SIGINT ask it to quit
// as the window's close button does. A quit starts the moment it is asked,
// on whichever thread sees it: the preferences, which hold everything the
// program keeps, are saved, and a time limit (QuitDeadline) is armed past
// which the process ends without finishing, whatever the message thread
// waits on. A signal is no question: the limit runs from it even where the
// editor takes the request. Once the message loop has ended the program
// saves again and closes the window.
//
// Threads: message thread, as every JUCE application; the quit also starts
// on the signals' thread.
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
    // Arms the time limit, once, and saves the preferences kept now.
    void startQuit();
    // The preferences a quit saves; null while no window keeps any.
    void keep (PreferencesStore* store);

    // Held while the preferences a quit saves are read, saved or changed,
    // and while the time limit is armed.
    std::mutex quitLock;
    PreferencesStore* kept = nullptr;
    // Declared before the signals, so that it goes after them: their
    // thread may arm it until it has stopped.
    std::unique_ptr<QuitDeadline> deadline;
    // Declared before the window, so that it goes after it: a signal while
    // the window closes finds the handler still there, not the default end.
    std::unique_ptr<QuitSignals> quitSignals;
    std::unique_ptr<StandaloneAppWindow> mainWindow;
};
