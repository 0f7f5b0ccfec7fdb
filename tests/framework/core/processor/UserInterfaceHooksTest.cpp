/*
 * Checks when the processor calls its user interface hooks and which editor it passes to them. A
 * recording implementation is handed to the processor, and each test drives the processor and then
 * reads the recorded calls. Without an active editor the hooks receive null and no warning
 * appears; with one, they receive that editor.
 */
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/core/processor/TestProcessor.h"

#include "framework/core/processor/UserInterfaceHooks.h"

#include <gtest/gtest.h>

namespace
{
// Keeps editor pointers for comparison only and never follows them.
class RecordingHooks : public UserInterfaceHooks
{
public:
    void installLookAndFeel() override { ++installs; }
    void closeModalUi (juce::AudioProcessorEditor* editor) override { editorsClosed.push_back (editor); }
    void showWarning (const juce::String& text, juce::AudioProcessorEditor* editor) override
    {
        warnings.add (text);
        warnedOver.push_back (editor);
    }

    int installs = 0;
    std::vector<juce::AudioProcessorEditor*> editorsClosed;
    juce::StringArray warnings;
    std::vector<juce::AudioProcessorEditor*> warnedOver;
};

// An editor of no layer above the core, so that one can be active here.
class PlainEditor : public juce::AudioProcessorEditor
{
public:
    explicit PlainEditor (juce::AudioProcessor& processor)
        : juce::AudioProcessorEditor (processor)
    {
    }
};

class ProcessorWithEditor : public TestProcessor
{
public:
    using TestProcessor::TestProcessor;
    // The caller owns the returned editor.
    juce::AudioProcessorEditor* createEditor() override { return new PlainEditor (*this); }
};

// The hooks belong to the fixture and each processor to a test body, so the processor is destroyed
// before the hooks it points to.
class UserInterfaceHooksTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    RecordingHooks hooks;
};
} // namespace

TEST_F (UserInterfaceHooksTest, TheLookAndFeelIsInstalledOnceAtConstruction)
{
    TestProcessor processor (&hooks);
    EXPECT_EQ (hooks.installs, 1);
}

TEST_F (UserInterfaceHooksTest, UndoCompareLearnAndHostStateCloseTheModalUiFirst)
{
    TestProcessor processor (&hooks);
    processor.undo();
    processor.redo();
    processor.handleUICommand (uicommand::toggleCompare, 0);
    processor.handleUICommand (uicommand::startMidiLearn, 0);
    processor.handleUICommand (uicommand::stopMidiLearn, 0);
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    // Undo, redo, compare, learn start, learn stop and setting the state give six calls; reading
    // the state adds none.
    EXPECT_EQ (hooks.editorsClosed, std::vector<juce::AudioProcessorEditor*> (6, nullptr));
}

TEST_F (UserInterfaceHooksTest, FailuresAreShownOnlyWhileAnEditorIsActive)
{
    ProcessorWithEditor processor (&hooks);
    EXPECT_FALSE (processor.loadPreset ("[Fact]/99"));
    EXPECT_TRUE (hooks.warnings.isEmpty());

    // Declared after the processor, so the editor is destroyed first.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_FALSE (processor.loadPreset ("[Fact]/99"));
    // Exactly one entry, although two loads failed: the first had no editor to show it over.
    EXPECT_EQ (hooks.warnings, juce::StringArray ("Preset could not be loaded."));
    EXPECT_EQ (hooks.warnedOver, std::vector<juce::AudioProcessorEditor*> { editor.get() });

    processor.undo();
    EXPECT_EQ (hooks.editorsClosed.back(), editor.get());
}
