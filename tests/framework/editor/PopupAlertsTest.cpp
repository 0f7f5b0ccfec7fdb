/*
 * Raises alerts of each shape in a real window, answers them by key press and checks the result
 * passed to the callback, the button texts, the position, and that callbacks are deleted. A Show
 * function hides which shape is raised, so the table-driven cases can loop over them. Each round
 * runs the same way: show, openAlert, press or cancel, then closed, before anything is compared or
 * the next alert is raised. Recorder writes results and deletions into the fixture's members,
 * which every such case reads afterwards. The composite callback is tested last, without any
 * window.
 */
#include "framework/core/platform/ProductInfo.h"
#include "framework/editor/PopupAlerts.h"
#include "support/UiTest.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
// Writes what it is told, and that it was deleted, into the test's lists.
struct Recorder : PopupAlertDialogCallback
{
    Recorder (std::vector<int>& resultList, int& deletionCount)
        : results (resultList),
          deletions (deletionCount)
    {
    }
    // Counting in the destructor lets a case see that a callback was deleted even when alertClosed
    // was never called.
    ~Recorder() override { ++deletions; }
    void alertClosed (int result) override { results.push_back (result); }

    // References into the test's own variables, which therefore have to outlive the recorder.
    std::vector<int>& results;
    int& deletions;
};

using Show = std::function<void (PopupAlertDialogCallback*, juce::Component*)>;

// One row of the key table: the alert to raise, the key to press in it and the result its callback
// must get. The shape text only labels a failure.
struct Answer
{
    const char* shape;
    Show show;
    juce::KeyPress key;
    int expected;
};

constexpr auto question = juce::MessageBoxIconType::QuestionIcon;

// Each Show fixes the icon and texts and leaves the callback and the component open.
const Show message = [] (auto* callback, auto* component)
{ showMessageAlert (juce::MessageBoxIconType::InfoIcon, "Saved.", callback, component); };
const Show okCancel = [] (auto* callback, auto* component)
{ showOkCancelAlert (question, "Overwrite the preset?", callback, component); };
const Show yesNo = [] (auto* callback, auto* component)
{ showYesNoAlert (question, "Delete the preset?", callback, component); };
const Show saveDiscard = [] (auto* callback, auto* component)
{ showQuestionAlert (question, "Save the changes first?", "Save", "Discard", "Cancel", callback, component); };
// Save and Skip begin with the same letter on purpose, for the case about clashing shortcuts.
const Show saveSkip = [] (auto* callback, auto* component)
{ showQuestionAlert (question, "Save the changes first?", "Save", "Skip", "Cancel", callback, component); };

const juce::KeyPress returnKey (juce::KeyPress::returnKey), escapeKey (juce::KeyPress::escapeKey);

class PopupAlertsTest : public UiWindowTest
{
protected:
    PopupAlertsTest() { editor.setSize (400, 300); }

    // The body of a destructor runs before the members go, so an alert left by a failed assertion
    // is cancelled while the editor and the lists still exist.
    ~PopupAlertsTest() override { cancelAllModalComponents(); }

    // Waits until the front modal component is an alert that is showing. The wait's own outcome is
    // dropped, so callers have to check the pointer for null before they use it.
    static juce::AlertWindow* openAlert()
    {
        juce::AlertWindow* alert = nullptr;
        pumpUntil (
            [&alert]
            {
                auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
                alert = dynamic_cast<juce::AlertWindow*> (modal);
                return alert != nullptr && alert->isShowing();
            });
        return alert;
    }

    // The texts come in the order of the alert's children, and the expected lists are compared in
    // that same order.
    static juce::StringArray buttonTexts (juce::AlertWindow& alert)
    {
        juce::StringArray texts;
        for (auto* child : alert.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                texts.add (button->getButtonText());
        return texts;
    }

    // As the alert's window passes a key on to it.
    static bool press (juce::AlertWindow& alert, const juce::KeyPress& key)
    {
        // Component declares keyPressed public, and the virtual call still reaches the alert's own
        // handling.
        return static_cast<juce::Component&> (alert).keyPressed (key);
    }

    static bool closed()
    {
        return pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
    }

    juce::Component editor;
    std::vector<int> results;
    int deletions = 0;
};
}

TEST_F (PopupAlertsTest, KeysGiveTheResultsOfTheirButtons)
{
    openWindow (editor);
    // Escape gives 0 in every shape, and so does the message's only button. The first button of
    // the others gives 1 and the question's second one 2.
    const std::vector<Answer> answers = {
        { "message, Return", message, returnKey, 0 },
        { "message, Escape", message, escapeKey, 0 },
        { "ok/cancel, Return", okCancel, returnKey, 1 },
        { "ok/cancel, o", okCancel, juce::KeyPress ('o'), 1 },
        { "ok/cancel, c", okCancel, juce::KeyPress ('c'), 0 },
        { "ok/cancel, Escape", okCancel, escapeKey, 0 },
        { "yes/no, Return", yesNo, returnKey, 1 },
        { "yes/no, y", yesNo, juce::KeyPress ('y'), 1 },
        { "yes/no, n", yesNo, juce::KeyPress ('n'), 0 },
        { "yes/no, Escape", yesNo, escapeKey, 0 },
        { "question, s", saveDiscard, juce::KeyPress ('s'), 1 },
        { "question, d", saveDiscard, juce::KeyPress ('d'), 2 },
        { "question, Escape", saveDiscard, escapeKey, 0 },
    };
    for (const auto& answer : answers)
    {
        SCOPED_TRACE (answer.shape);
        // Only the results start afresh for each row; deletions keeps adding up for the check
        // after the loop.
        results.clear();
        // The recorder is handed over as a bare pointer and not deleted here: the deletion count
        // shows that the alert's side does it.
        answer.show (new Recorder (results, deletions), &editor);
        auto* alert = openAlert();
        ASSERT_NE (alert, nullptr);
        EXPECT_EQ (alert->getName(), productinfo::productName);
        EXPECT_TRUE (press (*alert, answer.key));
        ASSERT_TRUE (closed());
        EXPECT_EQ (results, std::vector<int> { answer.expected });
    }
    // One deletion for each row, 13 in all, so a callback that leaked or was deleted twice would
    // show.
    EXPECT_EQ (deletions, int (answers.size()));
}

TEST_F (PopupAlertsTest, ButtonTextsOfEachShape)
{
    openWindow (editor);
    struct Shape
    {
        Show show;
        juce::StringArray texts;
    };
    // With all three texts left empty the question falls back to Yes, No and Cancel.
    const Show defaults = [] (auto* callback, auto* component)
    { showQuestionAlert (question, "Which?", {}, {}, {}, callback, component); };
    for (const auto& shape : { Shape { message, { "OK" } }, Shape { okCancel, { "OK", "Cancel" } },
                               Shape { yesNo, { "Yes", "No" } }, Shape { defaults, { "Yes", "No", "Cancel" } } })
    {
        // A null callback is allowed: this case needs only the buttons.
        shape.show (nullptr, &editor);
        auto* alert = openAlert();
        ASSERT_NE (alert, nullptr);
        EXPECT_EQ (buttonTexts (*alert), shape.texts);
        cancelAllModalComponents();
        // The old alert has to be gone first, or the next openAlert could find it instead of the
        // new one.
        ASSERT_TRUE (closed());
    }
}

TEST_F (PopupAlertsTest, TheSecondButtonLosesItsLetterWhenTheFirstHasIt)
{
    openWindow (editor);
    saveSkip (new Recorder (results, deletions), &editor);
    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_TRUE (press (*alert, juce::KeyPress ('s')));
    ASSERT_TRUE (closed());
    // Save answers with 1; had Skip taken the key, the result would be 2.
    EXPECT_EQ (results, std::vector<int> { 1 });
}

TEST_F (PopupAlertsTest, ACallbackWhoseComponentDiedIsNotCalledButDeleted)
{
    auto owner = std::make_unique<juce::Component>();
    owner->setSize (200, 100);
    openWindow (*owner);
    yesNo (new Recorder (results, deletions), owner.get());
    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    // The component dies while its alert is still open. The alert itself stays and can be
    // answered, but the result goes to nobody.
    owner.reset();

    EXPECT_TRUE (press (*alert, returnKey));
    ASSERT_TRUE (closed());
    EXPECT_TRUE (results.empty());
    EXPECT_EQ (deletions, 1);
}

TEST_F (PopupAlertsTest, AnAlertWithoutComponentIsCentredOnTheMainDisplay)
{
    showMessageAlert (juce::MessageBoxIconType::WarningIcon, "The preset could not be loaded.", nullptr, nullptr);
    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    const auto display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // Two pixels of tolerance leave room for centres rounded to whole pixels.
    EXPECT_LE (alert->getScreenBounds().getCentre().getDistanceFrom (display.getCentre()), 2);
}

TEST (CompositePopupAlertDialogCallback, TellsEveryMemberInOrderThenDeletesThem)
{
    std::vector<int> results;
    int deletions = 0;
    struct Tagged : Recorder
    {
        Tagged (std::vector<int>& list, int& count, int tagValue)
            : Recorder (list, count),
              tag (tagValue)
        {
        }
        // Puts the member and the result into one number: member 2 told of result 2 writes 22, so
        // the list shows both the order and the value passed on.
        void alertClosed (int result) override { results.push_back (tag * 10 + result); }
        int tag;
    };

    {
        CompositePopupAlertDialogCallback composite;
        composite.addCallback (std::make_unique<Tagged> (results, deletions, 1))
            .addCallback (std::make_unique<Tagged> (results, deletions, 2))
            .addCallback (std::make_unique<Tagged> (results, deletions, 3));
        composite.alertClosed (2);
        // Telling the members deletes none of them; they go with the composite at the end of this
        // block.
        EXPECT_EQ (deletions, 0);
    }
    EXPECT_EQ (results, (std::vector<int> { 12, 22, 32 }));
    EXPECT_EQ (deletions, 3);
}
