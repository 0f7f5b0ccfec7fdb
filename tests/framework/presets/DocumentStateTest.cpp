/*
 * Runs a document state inside a complete test processor and checks what it writes to a preset,
 * what it reads back, and how compare, browsing and partsets change the parameters. Mix, at index
 * 0, and Mode, at index 1, serve as the parameters throughout. Values set with setParameterValue
 * are starting points, while edit() goes through the undo history that compare and undo depend on.
 */
#include "tests/framework/core/ErrorText.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/core/processor/TestProcessor.h"
#include "tests/framework/presets/PresetErrorTexts.h"

#include "framework/core/actions/ActionHistory.h"
#include "framework/core/actions/ParameterActions.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/PartsetLibrary.h"

#include <gtest/gtest.h>

#include <clocale>

namespace
{
class DocumentStateTest : public ::testing::Test
{
protected:
    DocumentState& document() { return processor.getDocumentState(); }

    // Gives "(no error)" for a load that works and the error's text for one that fails, so both
    // can be compared as strings. Each document is loaded under the same address, "[User]/x.xml".
    std::string loadError (const juce::String& xml)
    {
        return errorOf (
            [&] { document().loadProgram (std::shared_ptr<juce::XmlElement> (juce::parseXML (xml)), "[User]/x.xml"); });
    }

    // Records the present value together with the new one, so the action can be undone to where
    // the parameter stood.
    void edit (int index, float value)
    {
        processor.performUndoable (std::shared_ptr<AbstractAction> (makeParamChangeAction (
                                       processor, index, processor.getNormalized (index), value)),
                                   false);
    }

    // The order matters: JUCE and the temporary home must exist before the processor is built, and
    // must outlast it when the members are destroyed in reverse.
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    TestProcessor processor;
};
} // namespace

TEST_F (DocumentStateTest, WritesTheProgramElementInItsFixedForm)
{
    // German number format has a decimal comma. The preset must still say "0.25", or it could not
    // be read on another system. Where this locale is not installed the call changes nothing.
    std::setlocale (LC_ALL, "de_DE.UTF-8");
    processor.setParameterValue (0, 0, 0.25f);
    document().getAttributes().setName ("Name");
    const auto program = document().createProgramElement();
    // The locale belongs to the whole process, so it is set back before any check can end the
    // test.
    std::setlocale (LC_ALL, "C");

    EXPECT_EQ (program->getTagName(), "Program");
    // Attributes are compared by position, so a new one has to be added to this list in its place.
    const juce::StringArray order { "Version", "Application", "Name", "Author", "Notes", "Tags", "AppVersion" };
    ASSERT_EQ (program->getNumAttributes(), order.size());
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ (program->getAttributeName (i), order[i]);
    EXPECT_EQ (program->getStringAttribute ("Version"), "3");
    EXPECT_EQ (program->getStringAttribute ("Application"), "Echolith");
    EXPECT_EQ (program->getStringAttribute ("AppVersion"), "1.8.1");

    const auto* values = program->getChildByName ("Parameters");
    ASSERT_NE (values, nullptr);
    EXPECT_EQ (values->getAttributeName (0), "Mix");
    EXPECT_EQ (values->getAttributeName (1), "Mode");
    EXPECT_EQ (values->getStringAttribute ("Mix"), "0.25");
}

TEST_F (DocumentStateTest, ReadsIdThenNameThenDefaultAndIgnoresUnreadableNumbers)
{
    // Gives the second parameter a name that differs from its id Mode, so that reading by id and
    // by name can be told apart.
    processor.getParameterManager().setName (1, "Switch");
    struct Case
    {
        const char* parameters;
        float mix;
        float mode;
    };
    // The id wins over the name: Mode 0 with Switch 1 gives 0. Text that is no finite number
    // counts as missing and gives the default of 0, while 7 is a number and is limited to 1.
    const Case cases[] = {
        { "Mix=\"0.5\" Mode=\"1\"", 0.5f, 1.0f },
        { "Mix=\"0.5\"", 0.5f, 0.0f },
        { "Switch=\"1\"", 0.0f, 1.0f },
        { "Mode=\"0\" Switch=\"1\"", 0.0f, 0.0f },
        { "Mix=\"nan\" Mode=\"inf\"", 0.0f, 0.0f },
        { "Mix=\"abc\"", 0.0f, 0.0f },
        { "Mix=\"7\"", 1.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        // No case expects 0.9, so a Mix that the load left alone would be noticed.
        processor.setParameterValue (0, 0, 0.9f);
        const juce::String xml = "<Program Name=\"N\"><Parameters " + juce::String (c.parameters) + "/></Program>";
        EXPECT_EQ (loadError (xml), "(no error)") << c.parameters;
        EXPECT_FLOAT_EQ (processor.getNormalized (0), c.mix) << c.parameters;
        EXPECT_FLOAT_EQ (processor.getNormalized (1), c.mode) << c.parameters;
    }
    EXPECT_EQ (document().getAttributes().getUrl(), "[User]/x.xml");
    EXPECT_EQ (document().getAttributes().getName(), "N");
}

TEST_F (DocumentStateTest, InvalidElementsResetTheDocument)
{
    // The first has the wrong outer element; the second is a Program without Parameters.
    for (const char* xml : { "<Bank><Program><Parameters/></Program></Bank>", "<Program Name=\"N\"/>" })
    {
        processor.setParameterValue (0, 0, 0.9f);
        processor.getModifiedFlag()->setModified (true);
        EXPECT_EQ (loadError (xml), expectedtext::invalid) << xml;
        // The name N from the second document must not stick: a failed load leaves a fresh
        // document, not a half-read one.
        EXPECT_EQ (document().getAttributes().getName(), "untitled preset");
        EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.0f);
        EXPECT_FALSE (processor.getModifiedFlag()->isModified());
    }
}

TEST_F (DocumentStateTest, CompareSwitchesBetweenEditsAndTheLoadedPreset)
{
    ASSERT_EQ (loadError ("<Program><Parameters Mix=\"0.2\"/></Program>"), "(no error)");
    // Nothing has been edited since the load, so there is no other state to switch to.
    document().toggleCompare();
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.2f);

    edit (0, 0.6f);
    edit (1, 1.0f);
    auto& history = *processor.getActionHistory();
    ASSERT_EQ (history.cursorIndex(), 2);

    // Compare steps the history back to its start without dropping the two edits, so the cursor
    // goes from 2 to 0 and the next toggle can bring both back.
    document().toggleCompare();
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.2f);
    EXPECT_FALSE (processor.getModifiedFlag()->isModified());
    EXPECT_EQ (history.cursorIndex(), 0);

    document().toggleCompare();
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.6f);
    EXPECT_FLOAT_EQ (processor.getNormalized (1), 1.0f);
    EXPECT_TRUE (processor.getModifiedFlag()->isModified());
    EXPECT_EQ (history.cursorIndex(), 2);

    // Saving makes the edited state the one to compare with. The history is emptied, and a further
    // toggle stays at 0.6 where it would have gone to 0.2 before.
    document().markSaved();
    EXPECT_FALSE (processor.getModifiedFlag()->isModified());
    EXPECT_EQ (history.size(), 0);
    document().toggleCompare();
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.6f);
}

TEST_F (DocumentStateTest, BrowseSnapshotRestoresTheStateFromBeforeBrowsing)
{
    // Nothing has been stored by this test yet, so this call should have no effect on what
    // follows.
    document().restoreCompareState();
    edit (0, 0.3f);
    document().getAttributes().setUrl ("[User]/Before.xml");
    document().storeCompareState();

    ASSERT_EQ (loadError ("<Program Name=\"Tried\"><Parameters Mix=\"0.8\"/></Program>"), "(no error)");
    document().restoreCompareState();
    // The snapshot brings back the address and the modified flag along with the values, so the
    // user's unsaved edit is still marked as unsaved.
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.3f);
    EXPECT_EQ (document().getAttributes().getUrl(), "[User]/Before.xml");
    EXPECT_TRUE (processor.getModifiedFlag()->isModified());

    // Restoring uses the snapshot up. A second call must leave this newer value alone and not
    // return to 0.3.
    processor.setParameterValue (0, 0, 0.5f);
    document().restoreCompareState();
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.5f);
}

TEST_F (DocumentStateTest, PartsetsLoadAsOneUndoableStepAndReplaceTheOneTriedBefore)
{
    // Describes which parameters belong to the partset and under which names they are read. The
    // library takes ownership when it is registered as number 7.
    auto descriptor = std::make_unique<PartsetDescriptor> ("Amp", "Amp", 0, 0);
    descriptor->addElement (partset::makeParameterElement (0, "Mix", processor, processor));
    descriptor->addElement (partset::makeParameterElement (1, "Mode", processor, processor));
    processor.getPartsetLibrary().registerPartset (7, std::move (descriptor));
    // Addresses count from 1 in this order. "Other" is not a member of the partset and is ignored.
    processor.getPartsetLibrary().setFactoryPartsets (
        "Amp", "<Partsets><Partset Version=\"3\" Application=\"Echolith\"><Parameters Mix=\"0.4\" Mode=\"1\" "
               "Other=\"1\"/></Partset>"
               "<Partset Version=\"3\" Application=\"Echolith\"><Parameters Mix=\"0.9\"/></Partset>"
               "<Program Version=\"3\" Application=\"Echolith\"><Parameters Mix=\"0.1\"/></Program></Partsets>");

    processor.setParameterValue (0, 0, 0.2f);
    document().storeCompareState();
    EXPECT_TRUE (processor.loadPartset (7, "[FPrt]/1"));
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.4f);
    EXPECT_FLOAT_EQ (processor.getNormalized (1), 1.0f);

    // The second choice replaces the first; a missing member takes its default.
    EXPECT_TRUE (processor.loadPartset (7, "[FPrt]/2"));
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.9f);
    EXPECT_FLOAT_EQ (processor.getNormalized (1), 0.0f);
    // Trying a second partset replaces the first step in the history, so one undo returns to 0.2
    // from before browsing and not to the 0.4 of the first choice.
    EXPECT_EQ (processor.getActionHistory()->size(), 1);

    processor.undo();
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.2f);

    // A "Program" is no partset: nothing changes.
    EXPECT_TRUE (processor.loadPartset (7, "[FPrt]/3"));
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.2f);
    // An unregistered partset number is an error, unlike the unsuitable entry above, which is
    // passed over without one.
    EXPECT_EQ (errorOf ([&] { processor.loadPartset (8, "[FPrt]/1"); }), "Invalid partsetId");
}
