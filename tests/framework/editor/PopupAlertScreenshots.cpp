/*
 * Puts each shape of alert on the screen in turn and saves a picture of it, judging nothing about
 * how it looks. Every case hands shoot a function that raises its alert; shoot waits for the
 * window to show, paints and saves it, then cancels it. SetUp decides first whether the case runs
 * at all, and only then opens the editor that two of the alerts are placed over.
 */
#include "framework/editor/PopupAlerts.h"
#include "support/UiTest.h"

#include <functional>

// Pictures of the three alert shapes for a person to check; they run only
// when $ECHOLITH_SCREENSHOT_DIR is set.
namespace
{
class PopupAlertScreenshots : public UiWindowTest
{
protected:
    void SetUp() override
    {
        if (! screenshotsWanted())
            GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
        UiWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it has to
        // be asked about here before a window is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        editor.setSize (600, 400);
        openWindow (editor);
    }

    // Catches an alert left open when an assertion in shoot returned before its own cancel.
    ~PopupAlertScreenshots() override { cancelAllModalComponents(); }

    void shoot (const std::function<void()>& show, const juce::String& name)
    {
        show();
        juce::AlertWindow* alert = nullptr;
        ASSERT_TRUE (pumpUntil (
            [&alert]
            {
                // Null while nothing is modal or while the front modal component is no alert, so
                // the wait goes on.
                alert = dynamic_cast<juce::AlertWindow*> (
                    juce::ModalComponentManager::getInstance()->getModalComponent (0));
                return alert != nullptr && alert->isShowing();
            }));
        saveScreenshot (paint (*alert, 2.0f), name);
        cancelAllModalComponents();
    }

    juce::Component editor;
};
}

TEST_F (PopupAlertScreenshots, Message)
{
    shoot (
        []
        {
            showMessageAlert (juce::MessageBoxIconType::WarningIcon, "The preset \"Slapback\" could not be loaded.",
                              nullptr, nullptr);
        },
        "alert-message");
}

TEST_F (PopupAlertScreenshots, YesNo)
{
    shoot (
        [this] {
            showYesNoAlert (juce::MessageBoxIconType::QuestionIcon, "Delete the preset \"Tape Warble\"?", nullptr,
                            &editor);
        },
        "alert-yes-no");
}

TEST_F (PopupAlertScreenshots, Question)
{
    shoot (
        [this]
        {
            showQuestionAlert (juce::MessageBoxIconType::QuestionIcon,
                               "The preset has changed. Save the changes first?", "Save", "Discard", "Cancel", nullptr,
                               &editor);
        },
        "alert-question");
}
