#pragma once

#include "framework/editor/PopupAlerts.h"
#include "framework/editor/dialogs/GenericNameDialog.h"
#include "framework/editor/dialogs/ModalDialogCallback.h"
#include "framework/editor/dialogs/WexModalDialogWindow.h"
#include "support/UiTest.h"
#include "support/MessageLoop.h"

#include <memory>
#include <stdexcept>
#include <vector>

// What a dialog's callback was told, kept outside it so that the test can
// read it after JUCE dropped the window and its share of the callback.
struct DialogResults
{
    std::vector<bool> answers;
    int deletions = 0;
};

class RecordingDialogCallback : public ModalDialogCallback
{
public:
    explicit RecordingDialogCallback (DialogResults& resultsToFill, const char* failure = nullptr)
        : results (resultsToFill),
          failureText (failure)
    {
    }
    ~RecordingDialogCallback() override { ++results.deletions; }

    void dialogClosed (bool accepted) override
    {
        results.answers.push_back (accepted);
        if (failureText != nullptr)
            throw std::runtime_error (failureText);
    }

private:
    DialogResults& results;
    const char* failureText;
};

// Counts the names a validator accepted.
struct CountingConfirmation : ValidatorConfirmation
{
    void confirm() override { ++count; }
    int count = 0;
};

template <typename Type>
Type* findModal()
{
    auto& manager = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < manager.getNumModalComponents(); ++i)
        if (auto* found = dynamic_cast<Type*> (manager.getModalComponent (i)))
            return found;
    return nullptr;
}

inline GenericNameDialog* nameDialogIn (WexModalDialogWindow* window)
{
    if (window == nullptr)
        return nullptr;
    for (auto* child : window->getContentComponent()->getChildren())
        if (auto* dialog = dynamic_cast<GenericNameDialog*> (child))
            return dialog;
    return nullptr;
}

// Cancels every modal item and waits until JUCE has deleted the alerts and
// dialog windows among them: that happens a message later, and a window
// still there when the test ends outlives the timers its peer needs.
inline void closeAllDialogs()
{
    const auto windowsLeft = []
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)) != nullptr
                || dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i)) != nullptr)
                return true;
        return false;
    };
    cancelAllModalComponents();
    messageloop::runUntil ([&windowsLeft] { return ! windowsLeft(); }, 2000);
}

// A window manager on the test's display while the object lives, for faults
// that show only on a desktop: windows activated after they opened, framed,
// and placed by the manager. Openbox runs the start-up command once it
// manages windows.
class DialogWindowManager
{
public:
    DialogWindowManager()
    {
        if (! juce::File ("/usr/bin/openbox").existsAsFile())
            return;
        const auto command = "touch " + ready.getFullPathName().quoted ('\'');
        if (! openbox.start (juce::StringArray { "/usr/bin/openbox", "--startup", command }, 0))
            return;
        const auto end = juce::Time::getMillisecondCounter() + 5000;
        while (! ready.exists() && openbox.isRunning() && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep (20);
    }
    ~DialogWindowManager()
    {
        if (openbox.isRunning())
            openbox.kill();
        ready.deleteFile();
    }

    bool isManaging() const { return ready.exists(); }

private:
    const juce::File ready { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getChildFile ("echolith-wm-" + juce::Uuid().toString()) };
    juce::ChildProcess openbox;
};

// Dialog tests open real desktop windows; every modal item they leave is
// cancelled when they end, before the fixture's members go: a dialog's
// callback may still write into them as it closes.
class DialogTest : public UiWindowTest
{
protected:
    void TearDown() override
    {
        closeAllDialogs();
        UiWindowTest::TearDown();
    }

    // The alert's text, once one is showing; empty when none came.
    static juce::String alertText()
    {
        pumpUntil ([] { return findModal<juce::AlertWindow>() != nullptr; }, 1000);
        auto* alert = findModal<juce::AlertWindow>();
        return alert != nullptr ? alert->getDescription() : juce::String();
    }
};
