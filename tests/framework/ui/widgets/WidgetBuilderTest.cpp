/*
 * Tests what WidgetBuilder does with a widget between its creation by WidgetFactories and its
 * destruction: wiring it to the context's objects, binding it to parameter indices, placing it and
 * registering it under its id. The fixture hands the builder a context of stub objects, and
 * BuiltProbe records what reaches it. The builder returns raw pointers that the tests take into
 * ownership, so destroying a widget has to remove it from the builder's ids and from the
 * ParameterListenerMap they share. The last test reverses the lifetimes and lets the builder go
 * first.
 */
#include "framework/ui/widgets/ActionInvoker.h"
#include "framework/ui/widgets/ParameterListenerMap.h"
#include "framework/ui/widgets/UsesParameters.h"
#include "framework/ui/widgets/UsesProcessCoreCallback.h"
#include "framework/ui/widgets/UsesUICommandHandler.h"
#include "framework/ui/widgets/Widget.h"
#include "framework/ui/widgets/WidgetBuilder.h"
#include "framework/ui/widgets/WidgetFactories.h"

#include "FakeParameterReader.h"

#include "framework/core/actions/ActionHandler.h"
#include "framework/core/parameters/ParameterChanger.h"
#include "framework/core/processor/ProcessCoreCallback.h"
#include "framework/core/commands/UICommandHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr int plainType = 1;
constexpr int boundType = 6;
constexpr int emptyBoundType = 7;

// A widget with every mix-in, recording what it sees.
struct BuiltProbe : Widget, UsesParameters, UsesUICommandHandler, ActionInvoker, UsesProcessCoreCallback
{
    // The size is fixed here because createWidget is given a position but no size: the wiring test
    // expects the bounds 7, 9, 40, 20.
    BuiltProbe() { setSize (40, 20); }

    // Takes a snapshot at the moment of the call, since parent and position may be different by
    // the time a test looks.
    void initialise() override
    {
        ++initialised;
        hadParentWhenInitialised = getParentComponent() != nullptr;
        positionWhenInitialised = getPosition();
    }

    // Appends without merging equal entries, so a widget called twice for one change shows two
    // entries.
    void parameterChanged (int index, float value) override { changes.emplace_back (index, value); }

    int initialised = 0;
    // Starts as true so that a probe whose initialise() was not called fails the check for false.
    bool hadParentWhenInitialised = true;
    juce::Point<int> positionWhenInitialised;
    std::vector<std::pair<int, float>> changes;
    juce::String tag;
};

// Serves by its address: the wiring test compares it with the handler the widget was given. It
// accepts commands but stores none. The stubs after it serve the same purpose.
struct RecordedCommands : UICommandHandler
{
    bool handleUICommand (int, int) override { return true; }
};

struct Actions : ActionHandler
{
    bool performUndoable (const std::shared_ptr<AbstractAction>&, bool) override { return true; }
    bool perform (const std::shared_ptr<AbstractAction>&) override { return true; }
    void addToHistory (const std::shared_ptr<AbstractAction>&, bool) override {}
};

struct Changer : ParameterChanger
{
    void setParameterNotifyingHost (int, float) override {}
    void beginParameterChangeGesture (int) override {}
    void endParameterChangeGesture (int) override {}
    void setParameterValue (int, int, float) override {}
};

struct Callback : ProcessCoreCallback
{
    juce::String getEngineVersion() override { return {}; }
    ActionHistory* getActionHistory() override { return nullptr; }
    juce::PropertySet* getProperties() override { return nullptr; }
    int getActiveVoiceCount() override { return 0; }
    ModifiedFlag* getModifiedFlag() override { return nullptr; }
};

// Returns the base type the factories deal in; create() below casts back to BuiltProbe.
std::unique_ptr<Widget> makeProbe()
{
    return std::make_unique<BuiltProbe>();
}

class WidgetBuilderTest : public testing::Test
{
protected:
    // The context holds the addresses of the members declared below, so these must outlive the
    // builder's use of them.
    WidgetBuilderTest()
    {
        factories.registerFactory (plainType, makeProbe);
        builder.setContext (nullptr, &factories, &listeners, &changer, &reader, &commands, &callback, nullptr,
                            &actions);
    }

    // Takes ownership of the raw pointer. The downcast is unchecked and holds because plainType
    // was registered with makeProbe and a later registration does not replace it. A null result
    // stays null. Widgets made here ask for position 7, 9 and to be visible.
    std::unique_ptr<BuiltProbe> create (int widgetId, std::vector<int> indices = {}, int parentId = 0)
    {
        return std::unique_ptr<BuiltProbe> (
            static_cast<BuiltProbe*> (builder.createWidget (parentId, plainType, widgetId, indices, 7, 9, true)));
    }

    // Declaration order matters: JUCE is initialised before the other members and shut down after
    // them, while the builder, declared last, is destroyed before the objects its context points
    // to.
    juce::ScopedJuceInitialiser_GUI gui;
    // Six values cover the indices 0 to 5; the tests bind none above 5.
    FakeParameterReader reader { { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f } };
    Changer changer;
    RecordedCommands commands;
    Actions actions;
    Callback callback;
    ParameterListenerMap listeners;
    WidgetFactories factories;
    WidgetBuilder builder;
};
}

// Setting a context restarts the numbering even on a builder already in use: 30001, 30002, then
// 30001 again.
TEST_F (WidgetBuilderTest, AutomaticIdsStartAt30001AfterTheContextIsSet)
{
    EXPECT_EQ (builder.nextWidgetId(), 30001);
    EXPECT_EQ (builder.nextWidgetId(), 30002);
    builder.setContext (nullptr, &factories, &listeners, &changer, &reader, &commands, &callback, nullptr, &actions);
    EXPECT_EQ (builder.nextWidgetId(), 30001);
}

// The constructor already registered plainType, so the null-returning factory here comes second;
// had it won, createWidget would give null. For the bound type the tag tells the two apart: the
// second factory leaves it empty.
TEST_F (WidgetBuilderTest, FactoriesKeepTheFirstRegistrationAndKnowNothingElse)
{
    factories.registerFactory (plainType, []() -> std::unique_ptr<Widget> { return nullptr; });
    factories.registerBoundFactory (boundType,
                                    []
                                    {
                                        auto probe = std::make_unique<BuiltProbe>();
                                        probe->tag = "first";
                                        return std::unique_ptr<Widget> (std::move (probe));
                                    });
    factories.registerBoundFactory (boundType, [] { return std::unique_ptr<Widget> (std::make_unique<BuiltProbe>()); });

    EXPECT_NE (factories.createWidget (plainType), nullptr);
    const auto bound = factories.createWidget (boundType);
    ASSERT_NE (bound, nullptr);
    EXPECT_EQ (static_cast<BuiltProbe&> (*bound).tag, "first");
    EXPECT_EQ (factories.createWidget (99), nullptr);
    // An unknown type gives null through the builder too, and the id 5 asked for stays
    // unregistered.
    EXPECT_EQ (builder.createWidget (0, 99, 5, {}, 0, 0, true), nullptr);
    EXPECT_EQ (builder.findWidget (5), nullptr);
}

// Registering an empty callable is accepted and the exception comes on creation, unlike an
// unregistered type, which gives null.
TEST_F (WidgetBuilderTest, BoundEntryWithoutCallableThrowsBadFunctionCall)
{
    factories.registerBoundFactory (emptyBoundType, {});
    EXPECT_THROW (factories.createWidget (emptyBoundType), std::bad_function_call);
}

TEST_F (WidgetBuilderTest, WiresRegistersPlacesAndInitialisesBeforeAddingToTheParent)
{
    // The parent must exist first, since the child names it by its id, 100. As locals die in
    // reverse order, the child goes before its parent.
    const auto parent = create (100);
    parent->setVisible (true);
    const auto child = create (101, {}, 100);

    ASSERT_NE (child, nullptr);
    EXPECT_EQ (builder.findWidget (101), child.get());
    EXPECT_EQ (child->getWidgetId(), 101);
    EXPECT_EQ (child->getBuilder(), &builder);
    EXPECT_EQ (child->getOwnerEditor(), nullptr);
    EXPECT_EQ (child->getUICommandHandler(), &commands);
    EXPECT_EQ (child->getActionHandler(), &actions);
    EXPECT_EQ (child->getProcessCoreCallback(), &callback);
    EXPECT_EQ (child->getParameterChanger(), &changer);
    EXPECT_EQ (child->getParameterReader(), &reader);

    // These checks fix the order of steps: initialise() runs once, when the position is already
    // set but the parent is not, so a widget cannot rely on its parent there.
    EXPECT_EQ (child->initialised, 1);
    EXPECT_FALSE (child->hadParentWhenInitialised);
    EXPECT_EQ (child->positionWhenInitialised, juce::Point<int> (7, 9));
    EXPECT_EQ (child->getBounds(), juce::Rectangle<int> (7, 9, 40, 20));
    EXPECT_EQ (child->getParentComponent(), parent.get());
    EXPECT_EQ (parent->getChildren().getLast(), child.get());
    EXPECT_TRUE (child->isVisible());
}

// The last argument asks for a visible widget, yet without a parent it keeps the hidden state JUCE
// components start with. Initialising, registering and listening to index 1 happen all the same.
TEST_F (WidgetBuilderTest, ParentIdZeroLeavesTheWidgetUnattachedAndItsVisibilityAlone)
{
    const auto widget = std::unique_ptr<BuiltProbe> (
        static_cast<BuiltProbe*> (builder.createWidget (0, plainType, 200, { 1 }, 3, 4, true)));

    EXPECT_EQ (widget->getParentComponent(), nullptr);
    EXPECT_FALSE (widget->isVisible());
    EXPECT_EQ (widget->initialised, 1);
    EXPECT_EQ (builder.findWidget (200), widget.get());
    EXPECT_EQ (listeners.count (1, widget.get()), 1);
}

// createWidgetIn takes the parent component itself, so a plain juce::Component without a widget id
// can serve as parent.
TEST_F (WidgetBuilderTest, HiddenWidgetIsAddedToItsParentHidden)
{
    juce::Component parent;
    const auto widget = std::unique_ptr<Widget> (builder.createWidgetIn (&parent, plainType, 300, {}, 0, 0, false));

    EXPECT_EQ (widget->getParentComponent(), &parent);
    EXPECT_FALSE (widget->isVisible());
}

// The indices 3, 5, 3 split into the first, 3, and the further ones, 5 and 3. The repeated 3 is
// kept as a second entry in the listener map.
TEST_F (WidgetBuilderTest, WidgetBoundToTwoIndicesHearsEitherAndOneBoundTwiceHearsTwice)
{
    const auto widget = create (400, { 3, 5, 3 });

    EXPECT_EQ (widget->getFirstParameterIndex(), 3);
    EXPECT_EQ (widget->getFurtherParameterIndices(), (std::vector<int> { 5, 3 }));
    EXPECT_EQ (listeners.count (3, widget.get()), 2);
    EXPECT_EQ (listeners.count (5, widget.get()), 1);

    listeners.dispatch (5, 0.5f);
    listeners.dispatch (3, 0.25f);
    listeners.dispatch (4, 1.0f);

    // One call for index 5, two for index 3, and none for index 4, to which nothing is bound.
    const std::vector<std::pair<int, float>> expected { { 5, 0.5f }, { 3, 0.25f }, { 3, 0.25f } };
    EXPECT_EQ (widget->changes, expected);
}

// Index 2 is bound twice, so removing a single entry per index would leave one pointing at the
// freed widget. The survivor shares index 2 and must keep its own entry.
TEST_F (WidgetBuilderTest, DestroyedWidgetLeavesTheMapUnderEveryIndexEvenWhenBoundTwice)
{
    auto doomed = create (500, { 2, 2, 4 });
    const auto survivor = create (501, { 2 });

    doomed.reset();
    EXPECT_EQ (builder.findWidget (500), nullptr);

    // A stale entry would call the freed widget here (AddressSanitizer).
    listeners.dispatch (2, 1.0f);
    listeners.dispatch (4, 1.0f);
    EXPECT_EQ (survivor->changes.size(), 1u);
}

// A second widget with a used id is still created, but the id keeps leading to the first. Removal
// therefore has to compare the widget as well as the id, or destroying the duplicate would
// unregister the first.
TEST_F (WidgetBuilderTest, DestroyingADuplicateKeepsTheFirstWidgetRegistered)
{
    const auto first = create (600);
    auto duplicate = create (600);
    EXPECT_EQ (builder.findWidget (600), first.get());

    duplicate.reset();
    EXPECT_EQ (builder.findWidget (600), first.get());
}

TEST (WidgetBuilder, WidgetOutlivingItsBuilderIsDetachedFromIt)
{
    juce::ScopedJuceInitialiser_GUI gui;
    WidgetFactories factories;
    factories.registerFactory (plainType, makeProbe);
    std::unique_ptr<Widget> survivor;

    {
        WidgetBuilder builder;
        // Everything but the factories is null: a widget without parameter indices can be created
        // with no listener map or reader.
        builder.setContext (nullptr, &factories, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        survivor.reset (builder.createWidget (0, plainType, 700, {}, 0, 0, true));
        // Capturing starts as the last step in the scope, so the text checked below comes from the
        // builder's destruction while a widget is still registered.
        testing::internal::CaptureStdout();
    }

    EXPECT_FALSE (testing::internal::GetCapturedStdout().empty());
    EXPECT_EQ (survivor->getBuilder(), nullptr);
    // Destroying it must not reach the freed builder (AddressSanitizer).
    survivor.reset();
}
