/*
 * Checks the verdicts on new names for existing folders and on names for new and existing
 * categories. Each test builds a validator and passes it with a table of names to
 * expectVerdicts(), which expects either one confirmation and no alert, or no confirmation and an
 * alert ending in the given message. The folder validator gets the path of a temporary library
 * with two real folders, the category validators a list of names already in use.
 */
#include "framework/editor/dialogs/NewFolderNameValidator.h"
#include "framework/editor/dialogs/RenameFolderNameValidator.h"
#include "framework/editor/dialogs/RenameGroupNameValidator.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"

namespace
{
struct ValidatorCase
{
    juce::String name;
    const char* refusal; // null: accepted
};

class NameValidatorsTest : public DialogTest
{
protected:
    NameValidatorsTest()
    {
        // "Pads" is the folder being renamed, "Leads" the one whose name is taken.
        library.getChildFile ("Pads").createDirectory();
        library.getChildFile ("Leads").createDirectory();
        parent.setSize (300, 200);
    }
    ~NameValidatorsTest() override { root.deleteRecursively(); }

    // One validator judges the whole table, so a verdict must not depend on the names tried before
    // it.
    void expectVerdicts (GenericNameDialog::Validator& validator, std::initializer_list<ValidatorCase> cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            CountingConfirmation confirmation;
            validator.validate (&parent, c.name, &confirmation);
            if (c.refusal == nullptr)
            {
                EXPECT_EQ (confirmation.count, 1);
                EXPECT_EQ (findModal<juce::AlertWindow>(), nullptr);
            }
            else
            {
                EXPECT_EQ (confirmation.count, 0);
                // Only the end is compared, so text in front of the message does not matter; the
                // full text is printed on failure.
                EXPECT_TRUE (alertText().endsWith (c.refusal)) << alertText();
            }
            // Takes away a refusal's alert, which would otherwise fail the next accepted name.
            closeAllDialogs();
        }
    }

    // A random name for each fixture, so tests never meet each other's folders.
    const juce::File root { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("echolith-renames-" + juce::Uuid().toString()) };
    const juce::File library { root.getChildFile ("Presets") };
    juce::Component parent;
};

// Written out instead of taken from the validators, so a changed wording fails these tests.
const char* const unsafe = "This name cannot be used because it contains invalid letters.";
} // namespace

TEST_F (NameValidatorsTest, RenamingAFolder)
{
    // "Pads" exists on disk, yet passes because it is the folder's current name; "Leads" exists
    // too and is refused.
    RenameFolderNameValidator validator ("Pads", library.getFullPathName());
    expectVerdicts (validator, {
                                   { "Pads", nullptr },
                                   { "", RenameFolderNameValidator::emptyNameMessage },
                                   { "Leads", NewFolderNameValidator::existingNameMessage },
                                   { "../../x", unsafe },
                                   { "../Presets2", unsafe },
                                   { "/tmp/x", unsafe },
                                   { "a/b", unsafe },
                                   { "..", unsafe },
                                   { "line\nbreak", unsafe },
                                   // Linux tells names apart by letter case.
                                   { "pads", nullptr },
                                   { "Soft Pads", nullptr },
                               });

    // A folder made before today's rules keeps its name; a new name meets them.
    RenameFolderNameValidator oldStyle (".Pads, Old", library.getFullPathName());
    // Only the exact old name is let through. Dropping one of its two faults is not enough:
    // ".Pads" still starts with a dot and "Pads, New" still has a comma.
    expectVerdicts (oldStyle, {
                                  { ".Pads, Old", nullptr },
                                  { ".Pads", unsafe },
                                  { "Pads, New", unsafe },
                              });
}

TEST_F (NameValidatorsTest, NamingANewCategory)
{
    // Names are looked up ignoring letter case, so "pads" meets the listed "Pads".
    NewGroupNameValidator validator ({ "Bass", "Pads" });
    expectVerdicts (validator, {
                                   { "", NewGroupNameValidator::emptyNameMessage },
                                   { "pads", NewGroupNameValidator::existingNameMessage },
                                   // "," would split the stored list, "/" the category's address.
                                   { "Pads, Warm", unsafe },
                                   { "Pads/Warm", unsafe },
                                   { "..", unsafe },
                                   { "tab\there", unsafe },
                                   { "Warm Pads", nullptr },
                               });
}

TEST_F (NameValidatorsTest, RenamingACategory)
{
    // The current name passes only when spelled exactly alike, although the list holds it. "pads"
    // counts as a new name and then collides with "Pads", where the folder validator lets the same
    // change of case through.
    RenameGroupNameValidator validator ("Pads", { "Bass", "Pads" });
    expectVerdicts (validator, {
                                   { "Pads", nullptr },
                                   { "", RenameGroupNameValidator::emptyNameMessage },
                                   // The list still holds Pads, compared ignoring case.
                                   { "pads", NewGroupNameValidator::existingNameMessage },
                                   { "BASS", NewGroupNameValidator::existingNameMessage },
                                   { "Pads,Bass", unsafe },
                                   { "Dub", nullptr },
                               });
}
