/*
 * Drives an editor on top of a test processor and checks how changes in the core reach it. Some
 * notifications arrive only once the message loop has run, so those tests pump until a condition
 * holds; others are delivered within the call and are checked at once. Much of the rest concerns
 * lifetime: who owns substitute content, hover boxes and reticles, and what happens to listeners
 * removed during a call. Weak and safe pointers observe deletion without prolonging a life.
 */
#include "framework/presets/DocumentState.h"
#include "framework/ui/midilearn/MidiReticle.h"
#include "framework/ui/widgets/PerFrame.h"
#include "support/UiTest.h"
#include "tests/framework/editor/TestEditor.h"

#include <memory>
#include <string>
#include <thread>

namespace
{
class EditorBaseTest : public UiTest
{
protected:
    // Lives in the fixture so that it outlasts the editors, which are local to the test bodies and
    // refer to it.
    TestProcessor core;
};

struct FrameCounter : PerFrame::Listener
{
    void perFrameUpdate() override { ++frames; }
    int frames = 0;
};

TEST_F (EditorBaseTest, TheTickDeliversParameterChangesFromOtherThreadsAndDrivesPerFrame)
{
    TestEditor editor (core);
    FrameCounter counter;
    editor.getPerFrame().addListener (&counter);

    // The thread is joined before pumping, so the change is complete by then and what remains is
    // its delivery on the message thread.
    std::thread host ([this] { core.setParameter (0, 0.7f); });
    host.join();

    ASSERT_TRUE (pumpUntil ([&] { return ! editor.changes.empty() && counter.frames >= 2; }));
    EXPECT_EQ (editor.changes.front().first, 0);
    EXPECT_NEAR (editor.changes.front().second, 0.7f, 1e-6f);
    EXPECT_GE (editor.refreshes, 1);
    // The counter is declared after the editor and is destroyed first, so it has to leave the list
    // here.
    editor.getPerFrame().removeListener (&counter);
}

TEST_F (EditorBaseTest, FlushingDeliversAPendingBroadcastAtOnce)
{
    TestEditor editor (core);
    core.setParameter (1, 1.0f);
    // Taken after the change, so that the difference below counts the flush alone.
    const auto refreshesBefore = editor.refreshes;

    editor.flushParameterNotifications();

    ASSERT_EQ (editor.changes.size(), 1u);
    EXPECT_EQ (editor.changes[0], std::make_pair (1, 1.0f));
    EXPECT_EQ (editor.refreshes, refreshesBefore + 1);
    // Nothing moved since: a second flush reports nothing.
    editor.flushParameterNotifications();
    EXPECT_EQ (editor.changes.size(), 1u);
}

TEST_F (EditorBaseTest, EveryDocumentBroadcastReachesTheProduct)
{
    TestEditor editor (core);
    // No pumping follows: both broadcasts arrive within the call, and two in a row are not merged
    // into one.
    core.getDocumentState().broadcast();
    core.getDocumentState().broadcast();
    EXPECT_EQ (editor.documentChanges, 2);
}

TEST_F (EditorBaseTest, ThePresetNameCarriesAStarExactlyWhileModified)
{
    TestEditor editor (core);
    auto& attributes = core.getDocumentState().getAttributes();
    auto& display = editor.getProgramNameDisplay();

    // The display follows the name and the modified flag with a delay, so each step waits for its
    // text before the next change is made.
    attributes.setName ("Dub Wash");
    ASSERT_TRUE (pumpUntil ([&] { return display.getProgramName() == "Dub Wash"; }));

    core.getModifiedFlag()->setModified (true);
    ASSERT_TRUE (pumpUntil ([&] { return display.getProgramName() == "Dub Wash*"; }));

    core.getModifiedFlag()->setModified (false);
    ASSERT_TRUE (pumpUntil ([&] { return display.getProgramName() == "Dub Wash"; }));
}

TEST_F (EditorBaseTest, ASubstituteReplacesTheBodyUntilTheMainContentReturns)
{
    TestEditor editor (core);
    editor.setScale (2.0);
    auto& content = editor.getContent();
    auto substitute = std::make_shared<juce::Component>();
    // Watches the substitute without owning it, so that it can tell when the editor gives up its
    // reference.
    std::weak_ptr<juce::Component> watch = substitute;

    editor.setSubstituteContent (substitute);
    // Leaves the editor as the sole owner; otherwise the pointer below could not expire.
    substitute.reset();
    EXPECT_EQ (content.getShownChild(), watch.lock().get());
    EXPECT_EQ (content.getNumChildComponents(), 1);
    // The size is in unscaled units: at scale 2.0 the substitute still fills 792 by 384.
    EXPECT_EQ (watch.lock()->getBounds(), juce::Rectangle<int> (0, 0, 792, 384));
    EXPECT_EQ (editor.getBodyComponent()->getParentComponent(), nullptr);

    // The preset manager asks for this from inside its own callback.
    editor.postCommandMessage (EditorBase::showMainContentMessage);
    // The posted message is handled when the loop runs, so the switch back has to be waited for.
    ASSERT_TRUE (pumpUntil ([&] { return watch.expired(); }));
    EXPECT_EQ (content.getShownChild(), editor.getBodyComponent());
    EXPECT_EQ (editor.getBodyComponent()->getParentComponent(), &content);
    EXPECT_EQ (content.getNumChildComponents(), 1);
}

TEST_F (EditorBaseTest, ASecondSubstituteReplacesTheFirst)
{
    TestEditor editor (core);
    auto first = std::make_shared<juce::Component>();
    std::weak_ptr<juce::Component> watch = first;
    // Hands over the only strong reference, so the first substitute dies as soon as the editor
    // replaces it.
    editor.setSubstituteContent (std::move (first));
    auto second = std::make_shared<juce::Component>();
    editor.setSubstituteContent (second);

    EXPECT_TRUE (watch.expired());
    EXPECT_EQ (editor.getContent().getShownChild(), second.get());
    EXPECT_EQ (editor.getContent().getNumChildComponents(), 1);
}

TEST_F (EditorBaseTest, ASubstituteHeldElsewhereOutlivesTheSwitchBack)
{
    auto substitute = std::make_shared<juce::Component>();
    {
        TestEditor editor (core);
        editor.setSubstituteContent (substitute);
        editor.showMainContent();
        EXPECT_EQ (substitute->getParentComponent(), nullptr);
        // Shown once more so that the editor closes with the substitute in place. Closing must
        // detach it as well as drop the reference.
        editor.setSubstituteContent (substitute);
    }
    // The editor let go of it when it closed.
    EXPECT_EQ (substitute.use_count(), 1);
    EXPECT_EQ (substitute->getParentComponent(), nullptr);
}

// Removes itself, or another listener, from inside its own call.
struct ActivityListener : MidiIoIndicatorListener
{
    // Counts first and removes afterwards, so the call that causes the removal is itself counted.
    // Without both pointers set the listener just counts.
    void midiInputSeen() override
    {
        ++inputs;
        if (editor != nullptr && toRemove != nullptr)
            editor->removeMidiIoListener (toRemove);
    }
    void midiOutputSeen() override { ++outputs; }

    EditorBase* editor = nullptr;
    MidiIoIndicatorListener* toRemove = nullptr;
    int inputs = 0;
    int outputs = 0;
};

TEST_F (EditorBaseTest, ListenersRemovedDuringADispatchSkipNoOneAndRepeatNoOne)
{
    // Activity from before the editor is not shown.
    core.midiInputReceived();
    TestEditor editor (core);
    ActivityListener a, b, c;
    a.editor = &editor;
    a.toRemove = &a;
    b.editor = &editor;
    b.toRemove = &c;
    // a is registered twice. Its first call must take out both entries, or the second would raise
    // its count to 2.
    for (auto* listener : { &a, &b, &c, &a })
        editor.addMidiIoListener (listener);

    // Calling the timer callback by hand runs the pending broadcast here and now, without waiting
    // for a real timer.
    core.getStatusBroadcaster().trigger();
    core.getStatusBroadcaster().timerCallback();
    EXPECT_EQ (a.inputs + b.inputs + c.inputs, 0);

    core.midiInputReceived();
    core.midiOutputSent();
    core.getStatusBroadcaster().trigger();
    core.getStatusBroadcaster().timerCallback();
    // a removed both of its entries at once; b removed c before c's turn.
    EXPECT_EQ (a.inputs, 1);
    EXPECT_EQ (b.inputs, 1);
    EXPECT_EQ (c.inputs, 0);
    // Input is reported before output: by the time output goes out, a and c are gone and b is the
    // one left.
    EXPECT_EQ (b.outputs, 1);
    EXPECT_EQ (a.outputs + c.outputs, 0);

    // A second round shows that the removals last. b asks again for the removal of c, which is no
    // longer in the list.
    core.midiInputReceived();
    core.getStatusBroadcaster().trigger();
    core.getStatusBroadcaster().timerCallback();
    EXPECT_EQ (a.inputs, 1);
    EXPECT_EQ (b.inputs, 2);
}

TEST_F (EditorBaseTest, ReticlesExistOnlyWhenTheCoreSupportsMidiLearn)
{
    TestEditor learning (core);
    juce::Component knob;
    // The panel that asks for a reticle owns it.
    const std::unique_ptr<juce::Component> reticle (learning.addMidiReticle (learning.getBodyComponent(), 0, &knob));
    EXPECT_NE (reticle, nullptr);

    // The second argument switches MIDI learn off in the processor.
    TestProcessor withoutLearn (nullptr, false);
    TestEditor plain (withoutLearn);
    EXPECT_EQ (plain.addMidiReticle (plain.getBodyComponent(), 0, &knob), nullptr);
    // Refreshing has to work with no reticles to refresh.
    plain.refreshMidiReticles();
}

TEST_F (EditorBaseTest, AnEmptyAddressLoadsNothing)
{
    TestEditor editor (core);
    core.getDocumentState().getAttributes().setName ("Kept");
    // The counts are taken after the name is set, so that change does not blur the comparison.
    const auto documentChangesBefore = editor.documentChanges;
    const auto recentBefore = core.getRecentPresets().size();
    // The second argument asks for the preset to be remembered, so an unchanged recent list shows
    // that nothing was recorded even then.
    editor.loadPreset ({}, true);
    EXPECT_EQ (core.getDocumentState().getAttributes().getName(), "Kept");
    EXPECT_EQ (editor.documentChanges, documentChangesBefore);
    EXPECT_EQ (core.getRecentPresets().size(), recentBefore);
}

TEST_F (EditorBaseTest, SavingAFactoryOrUntitledPresetDoesNothing)
{
    TestEditor editor (core);
    core.getDocumentState().getAttributes().setUrl ({});
    EXPECT_FALSE (editor.saveIfUserPreset());
    // Factory addresses begin with [Fact]. Saving in place is refused for them, just as it is for
    // a preset with no address.
    core.getDocumentState().getAttributes().setUrl ("[Fact]Delays/Slap");
    EXPECT_FALSE (editor.saveIfUserPreset());
}

TEST_F (EditorBaseTest, ANewPresetClosesModalsAndTheSubstitute)
{
    TestEditor editor (core);
    core.getDocumentState().getAttributes().setName ("Old");
    // The temporary pointer leaves the editor as the owner of the substitute.
    editor.setSubstituteContent (std::make_shared<juce::Component>());

    editor.newPreset();

    EXPECT_EQ (editor.getContent().getShownChild(), editor.getBodyComponent());
    EXPECT_EQ (core.getDocumentState().getAttributes().getName(), "untitled preset");
    EXPECT_TRUE (EditorBase::noModalComponents());
}
}

namespace
{
class EditorHoverBoxTest : public UiWindowTest
{
protected:
    TestProcessor core;
};

TEST_F (EditorHoverBoxTest, OneHoverBoxAtATimeFloatsOverTheBody)
{
    auto editor = std::make_unique<TestEditor> (core);
    openWindow (*editor);
    auto first = std::make_unique<juce::Component>();
    first->setSize (100, 40);
    // Has to be taken before the move, which empties the unique_ptr. It turns null when the
    // component is deleted.
    juce::Component::SafePointer<juce::Component> firstContent (first.get());
    editor->showHoverBox (std::move (first), { 50, 50, 100, 40 }, true);
    ASSERT_NE (firstContent, nullptr);
    EXPECT_TRUE (editor->getBodyComponent()->isParentOf (firstContent));

    auto second = std::make_unique<juce::Component>();
    second->setSize (80, 30);
    juce::Component::SafePointer<juce::Component> secondContent (second.get());
    editor->showHoverBox (std::move (second), { 60, 60, 80, 30 }, false);
    // Showing another box deletes the content of the first, so code that keeps a pointer to hover
    // content must expect it to vanish.
    EXPECT_EQ (firstContent, nullptr);
    ASSERT_NE (secondContent, nullptr);

    editor->dismissHoverBox();
    EXPECT_EQ (secondContent, nullptr);

    auto third = std::make_unique<juce::Component>();
    third->setSize (80, 30);
    juce::Component::SafePointer<juce::Component> thirdContent (third.get());
    editor->showHoverBox (std::move (third), { 60, 60, 80, 30 }, false);
    // The third box is still open here; closing the editor has to delete its content too.
    editor.reset();
    EXPECT_EQ (thirdContent, nullptr);
}
}

namespace
{
TEST_F (EditorBaseTest, AUserPresetIsSavedInPlaceAndLoadsBackRemembered)
{
    TestEditor editor (core);
    const juce::String first ("[User]/Editor Round Trip.xml"), second ("[User]/Editor Round Trip 2.xml");
    const juce::File file (core.getFileSystem().resolveUrl (first));
    file.getParentDirectory().createDirectory();
    core.setParameter (0, 0.25f);
    for (const auto& address : { first, second })
    {
        // The address in the attributes decides where the save goes, so the loop writes two files
        // with the same parameter value.
        core.getDocumentState().getAttributes().setUrl (address);
        ASSERT_TRUE (editor.saveIfUserPreset());
    }
    ASSERT_TRUE (file.existsAsFile());

    // Moves the parameter away from the saved 0.25, so that loading has something to restore.
    core.setParameter (0, 0.9f);
    editor.loadPreset (first, false);
    EXPECT_NEAR (core.getParameter (0), 0.25f, 1e-6f);
    // The second preset was saved last and heads the recent list. Loading the first with false
    // leaves that order alone; loading it with true puts it on top.
    EXPECT_EQ (core.getRecentPresets().get (0), second);

    editor.loadPreset (first, true);
    EXPECT_EQ (core.getRecentPresets().get (0), first);
    file.deleteFile();
    juce::File (core.getFileSystem().resolveUrl (second)).deleteFile();
}
}
