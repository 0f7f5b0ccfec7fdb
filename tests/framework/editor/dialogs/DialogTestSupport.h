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
// and placed by the manager; a stacking one (openbox) or a tiling one (i3).
// Each runs a start-up command once it manages the screen, which leaves the
// sign that it does: openbox its own, i3 one from a configuration of the
// test's own (no bar, nothing else started).
class DialogWindowManager
{
public:
    enum class Kind
    {
        openbox,
        i3
    };

    explicit DialogWindowManager (Kind kind = Kind::openbox)
        : name (kind == Kind::openbox ? "openbox" : "i3")
    {
        const juce::File program ("/usr/bin/" + name);
        if (! program.existsAsFile())
            return;
        const auto signal = "touch " + ready.getFullPathName().quoted ('\'');
        juce::StringArray command { program.getFullPathName() };
        if (kind == Kind::openbox)
            command.addArray ({ "--sm-disable", "--startup", signal });
        else
        {
            if (! configuration.replaceWithText ("font pango:monospace 8\nexec " + signal + "\n"))
                return;
            command.addArray ({ "-c", configuration.getFullPathName() });
        }
        if (! process.start (command, 0))
            return;
        const auto end = juce::Time::getMillisecondCounter() + UiTest::starvedMachineTimeoutMs;
        while (! ready.exists() && process.isRunning() && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep (20);
    }
    ~DialogWindowManager()
    {
        if (process.isRunning())
            process.kill();
        ready.deleteFile();
        configuration.deleteFile();
    }

    bool isManaging() const { return ready.exists(); }
    const juce::String& getName() const noexcept { return name; }

private:
    const juce::String name;
    const juce::File temporary { juce::File::getSpecialLocation (juce::File::tempDirectory) };
    const juce::String id { juce::Uuid().toString() };
    const juce::File ready { temporary.getChildFile ("echolith-wm-" + id) };
    const juce::File configuration { temporary.getChildFile ("echolith-i3-" + id + ".conf") };
    juce::ChildProcess process;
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
