/*
 * Checks how radio buttons exclude one another and whom they tell about it. The fixture lays out
 * buttons that share a parent, a group number or both, selects some of them silently and lets one
 * recorder listen to them all. The tests then hand key presses to a button and read the selection
 * flags and the recorded calls.
 */
#include "framework/ui/ukit/RadioButton.h"

#include "support/UiTest.h"

#include <tuple>
#include <vector>

namespace
{
struct RadioRecorder : ukit::RadioButton::Listener
{
    void radioButtonSelected (ukit::RadioButton* button, int groupId, int id) override
    {
        calls.emplace_back (button, groupId, id);
    }
    std::vector<std::tuple<ukit::RadioButton*, int, int>> calls;
};

// Two parents: under the first, group 1 has ids 1 and 2 and group 2 has
// id 1; under the second, group 1 has id 1. Every button's first id is
// selected at the start.
class RadioGroups : public UiTest
{
protected:
    RadioGroups()
    {
        for (auto* button : { &a11, &a12, &a21 })
            first.addAndMakeVisible (button);
        second.addAndMakeVisible (b11);
        for (auto* button : { &a11, &a12, &a21, &b11 })
            button->addListener (&recorder);
        // The recorder is already listening at this point, so an empty call list at the start of a
        // test also shows that select (false) notifies nobody.
        for (auto* button : { &a11, &a21, &b11 })
            button->select (false);
    }

    void press (ukit::RadioButton& button) { button.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); }

    juce::Component first, second;
    ukit::RadioButton a11 { 1, 1 }, a12 { 1, 2 }, a21 { 2, 1 }, b11 { 1, 1 };
    RadioRecorder recorder;
};
} // namespace

TEST_F (RadioGroups, SelectingDeselectsOnlyTheSiblingsOfItsGroup)
{
    EXPECT_TRUE (recorder.calls.empty());

    // a11 loses its selection because it shares both parent and group with a12. a21 keeps its own
    // as a member of group 2, and b11, also group 1 and id 1, keeps its own because it has another
    // parent.
    press (a12);
    EXPECT_TRUE (a12.isSelected());
    EXPECT_FALSE (a11.isSelected());
    EXPECT_TRUE (a21.isSelected());
    EXPECT_TRUE (b11.isSelected());
    // The deselected button's listener hears nothing.
    ASSERT_EQ (recorder.calls.size(), 1u);
    EXPECT_EQ (recorder.calls[0], std::make_tuple (static_cast<ukit::RadioButton*> (&a12), 1, 2));
}

TEST_F (RadioGroups, PressingTheSelectedButtonDoesNothing)
{
    press (a11);
    EXPECT_TRUE (a11.isSelected());
    EXPECT_TRUE (recorder.calls.empty());
}

TEST_F (RadioGroups, ReturnSelectsEvenADisabledButtonAndOtherKeysPassOn)
{
    a12.setEnabled (false);
    // A false result leaves the key to whoever handles it next; a true one means that the button
    // consumed it.
    EXPECT_FALSE (a12.keyPressed (juce::KeyPress (' ')));
    EXPECT_FALSE (a12.isSelected());
    EXPECT_TRUE (a12.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (a12.isSelected());
    EXPECT_FALSE (a11.isSelected());
}
