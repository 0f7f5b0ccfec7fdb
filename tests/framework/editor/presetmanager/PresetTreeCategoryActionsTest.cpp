/*
 * Works through the category items of the tree's menus as a user would and checks the outcome in
 * the preferences, in the tree or in both. openWith() stores the categories before the manager
 * opens, so the tree starts out from them. A test then picks a menu item, fills in the name dialog
 * or answers the alert, and compares stored() and shown() with the names it expects.
 */
#include "framework/editor/dialogs/NewGroupNameValidator.h"
#include "tests/framework/editor/presetmanager/PresetTreeFixture.h"

namespace
{
class PresetTreeCategories : public PresetTreeFixture
{
protected:
    void openWith (const juce::StringArray& categories)
    {
        preferences::setPresetCategories (core.getProperties(), categories);
        open (PresetManagerComponent::kBrowse);
        show();
        item ("[Ctgr]")->setOpen (true);
    }

    juce::StringArray stored() { return preferences::getPresetCategories (core.getProperties()); }

    juce::StringArray shown()
    {
        juce::StringArray names;
        for (int i = 0; i < item ("[Ctgr]")->getNumSubItems(); ++i)
            names.add (dynamic_cast<PresetTreeViewItem*> (item ("[Ctgr]")->getSubItem (i))->getName());
        return names;
    }
};
} // namespace

TEST_F (PresetTreeCategories, TheFirstNewCategoryGivesCategoriesSubItems)
{
    openWith ({});
    EXPECT_FALSE (item ("[Ctgr]")->mightContainSubItems());
    // Menu item 6 opens the dialog for a new category; in the tests below, 7 renames and 8
    // deletes.
    item ("[Ctgr]")->menuItemChosen (6);
    ASSERT_EQ (windowTitle(), "New Category Name");
    EXPECT_TRUE (nameDialog()->getEditor().isEmpty());
    enterName ("Dub");

    EXPECT_EQ (stored(), juce::StringArray { "Dub" });
    EXPECT_TRUE (item ("[Ctgr]")->mightContainSubItems());
    EXPECT_EQ (shown(), juce::StringArray { "Dub" });
}

TEST_F (PresetTreeCategories, ANewCategoryKeepsWhatWasAddedWhileTheDialogWasOpen)
{
    openWith ({ "Bass" });
    item ("[Ctgr]")->menuItemChosen (6);
    ASSERT_NE (nameDialog(), nullptr);
    // Stands for a change made elsewhere while the dialog is open. The new name has to join the
    // list as it is at OK, not as it was when the dialog opened. The order ignores case, so "air"
    // comes before "Bass".
    preferences::setPresetCategories (core.getProperties(), { "Bass", "Tape" });
    enterName ("air");

    EXPECT_EQ (stored(), (juce::StringArray { "air", "Bass", "Tape" }));
    EXPECT_EQ (shown(), (juce::StringArray { "air", "Bass", "Tape" }));
}

TEST_F (PresetTreeCategories, ANameWithAListSeparatorIsRefused)
{
    openWith ({ "Bass" });
    item ("[Ctgr]")->menuItemChosen (6);
    enterName ("Pads, Warm");
    EXPECT_EQ (alertText(), "This name cannot be used because it contains invalid letters.");
    EXPECT_EQ (stored(), juce::StringArray { "Bass" });
}

TEST_F (PresetTreeCategories, RenamingSelectsTheCategoryUnderItsNewName)
{
    openWith ({ "Bass", "Pads" });
    item ("[Ctgr]/Pads")->menuItemChosen (7);
    ASSERT_EQ (windowTitle(), "Rename Category");
    EXPECT_EQ (nameDialog()->getEditor().getText(), "Pads");
    enterName ("Ambient");

    EXPECT_EQ (stored(), (juce::StringArray { "Ambient", "Bass" }));
    EXPECT_EQ (shown(), (juce::StringArray { "Ambient", "Bass" }));
    EXPECT_EQ (selectedFolder(), "[Ctgr]/Ambient");
}

TEST_F (PresetTreeCategories, ChangingOnlyTheLetterCaseIsRefused)
{
    openWith ({ "Bass", "Pads" });
    item ("[Ctgr]/Pads")->menuItemChosen (7);
    // Names are compared without regard to case, even with the category being renamed, so "pads"
    // counts as taken. The dialog stays open behind the alert.
    enterName ("pads");
    EXPECT_EQ (alertText(), NewGroupNameValidator::existingNameMessage);
    EXPECT_NE (findModal<WexModalDialogWindow>(), nullptr);
    EXPECT_EQ (stored(), (juce::StringArray { "Bass", "Pads" }));
}

TEST_F (PresetTreeCategories, CancelChangesNothing)
{
    openWith ({ "Bass" });
    item ("[Ctgr]/Bass")->menuItemChosen (7);
    // A changed name is in the editor first, so cancelling has something to throw away.
    nameDialog()->getEditor().setText ("Sub", true);
    // triggerClick() only posts the click, so messages have to run before the dialog can close.
    nameDialog()->getCancelButton().triggerClick();
    pumpUntil ([] { return findModal<WexModalDialogWindow>() == nullptr; });
    EXPECT_EQ (stored(), juce::StringArray { "Bass" });
    EXPECT_NE (item ("[Ctgr]/Bass"), nullptr);
}

TEST_F (PresetTreeCategories, DeletingTheLastCategoryLeavesNoOpenButton)
{
    openWith ({ "Bass" });
    item ("[Ctgr]/Bass")->menuItemChosen (8);
    EXPECT_EQ (alertText(), "Would you like to delete this category?");
    reply (juce::KeyPress ('y'));

    EXPECT_TRUE (stored().isEmpty());
    EXPECT_EQ (item ("[Ctgr]/Bass"), nullptr);
    EXPECT_FALSE (item ("[Ctgr]")->mightContainSubItems());
    // With its own node gone, the selection is on the parent.
    EXPECT_EQ (selectedFolder(), "[Ctgr]");
}

TEST_F (PresetTreeCategories, NoKeepsTheCategory)
{
    openWith ({ "Bass", "Dub" });
    item ("[Ctgr]/Dub")->menuItemChosen (8);
    reply (juce::KeyPress ('n'));
    EXPECT_EQ (stored(), (juce::StringArray { "Bass", "Dub" }));
    EXPECT_EQ (shown(), (juce::StringArray { "Bass", "Dub" }));
}
