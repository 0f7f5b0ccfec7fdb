/*
 * Tests three helpers for preset data. PresetAttributes must send a change message just when a
 * value really changes, which messagesAfter counts by attaching a listener, making the change and
 * delivering the message by hand. The category functions edit a sorted list kept as
 * comma-separated text. FactoryPresets parses its XML when first asked and then hands out the same
 * element.
 */
#include "framework/presets/CategoryList.h"
#include "framework/presets/FactoryPresets.h"
#include "framework/presets/PresetAttributes.h"

#include <gtest/gtest.h>

namespace
{
struct AttributeChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

// Change messages are asynchronous; the test delivers them itself.
int messagesAfter (PresetAttributes& attributes, const std::function<void()>& change)
{
    AttributeChangeCounter listener;
    attributes.addChangeListener (&listener);
    change();
    // Must run before the listener is removed, or the queued message would find nobody to count
    // it.
    attributes.dispatchPendingMessages();
    attributes.removeChangeListener (&listener);
    return listener.count;
}
} // namespace

TEST (PresetAttributes, SettersTellOnlyOfRealChanges)
{
    // JUCE needs a message manager for asynchronous messages, and the thread that creates it
    // becomes the message thread.
    juce::MessageManager::getInstance();
    PresetAttributes attributes;
    EXPECT_EQ (attributes.getName(), "untitled preset");

    EXPECT_EQ (messagesAfter (attributes, [&] { attributes.setName ("untitled preset"); }), 0);
    EXPECT_EQ (messagesAfter (attributes, [&] { attributes.setTags ("Rock"); }), 1);
    // A change of case alone is a real change.
    EXPECT_EQ (messagesAfter (attributes, [&] { attributes.setTags ("rock"); }), 1);

    attributes.setUrl ("[User]/a.xml");
    attributes.setNotes ("n");
    // Several values change, but JUCE merges messages that are still pending into one callback.
    EXPECT_EQ (messagesAfter (attributes, [&] { attributes.reset ("Me"); }), 1);
    EXPECT_EQ (attributes.getName(), "untitled preset");
    EXPECT_EQ (attributes.getAuthor(), "Me");
    EXPECT_TRUE (attributes.getTags().isEmpty());
    EXPECT_TRUE (attributes.getNotes().isEmpty());
    EXPECT_TRUE (attributes.getUrl().isEmpty());
    EXPECT_EQ (messagesAfter (attributes, [&] { attributes.reset ("Me"); }), 0);
}

TEST (CategoryList, ParsesSortsAndEdits)
{
    // The empty and blank pieces and the second "Rock" drop out; "rock" differs in case and stays,
    // which leaves three.
    const auto list = parseCategoryList (",,Rock, ,rock,Pop,Rock");
    ASSERT_EQ (list.size(), 3);
    EXPECT_EQ (list[0], "Pop");
    EXPECT_TRUE (list.contains ("Rock") && list.contains ("rock"));
    EXPECT_TRUE (parseCategoryList ("").isEmpty());
    // Spaces around a name are kept.
    EXPECT_EQ (parseCategoryList ("b, a")[0], " a");

    juce::StringArray edited { "Ambient", "Rock" };
    // Changing just the case is allowed, but taking the name of another entry is refused.
    EXPECT_TRUE (renameCategory (edited, "Rock", "rock"));
    EXPECT_EQ (edited[1], "rock");
    EXPECT_FALSE (renameCategory (edited, "rock", "Ambient"));
    EXPECT_FALSE (renameCategory (edited, "Missing", "New"));
    EXPECT_EQ (joinCategoryList (edited), "Ambient,rock");

    addCategory (edited, "Bass");
    EXPECT_EQ (joinCategoryList (edited), "Ambient,Bass,rock");
    // Removal ignores case, so "ROCK" takes out "rock" and leaves two entries.
    removeCategory (edited, "ROCK");
    EXPECT_TRUE (containsCategory (edited, "bass"));
    EXPECT_FALSE (containsCategory ({}, ""));
    EXPECT_EQ (getCategory (edited, 5), "");
    EXPECT_EQ (getNumCategories (edited), 2);
    EXPECT_FALSE (hasNoCategories (edited));
}

TEST (FactoryPresets, ParsesOnFirstUseAndRetriesBrokenText)
{
    FactoryPresets bank ("<Bank><Program/></Bank>");
    ASSERT_NE (bank.getBank(), nullptr);
    // The same pointer twice shows that the parsed element is kept.
    EXPECT_EQ (bank.getBank(), bank.getBank());
    EXPECT_EQ (bank.getBank()->getNumChildElements(), 1);

    FactoryPresets broken ("<Bank>");
    EXPECT_EQ (broken.getBank(), nullptr);
    EXPECT_EQ (broken.getBank(), nullptr);
    EXPECT_EQ (FactoryPresets ("").getBank(), nullptr);
}
