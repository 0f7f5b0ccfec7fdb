/*
 * Binds components to keys together with a test on a panel, then changes the panel's mode and
 * checks which components each kind of update shows or hides. A change of mode does nothing by
 * itself: visibility follows only when a key, a group or everything is updated.
 */
#include "framework/editor/VisibilityBindings.h"
#include "support/UiTest.h"
#include "tests/framework/editor/TestEditor.h"

#include <memory>
#include <numeric>

namespace
{
struct Panel
{
    bool modeIs (int m) const { return mode == m; }
    int mode = 0;
};

class VisibilityBindingsTest : public UiTest
{
protected:
    TestProcessor core;
    TestEditor editor { core };
    Panel panel;
    // Built from the panel and the editor, so both have to be declared before it.
    VisibilityBindings<Panel> bindings { panel, editor.getWidgetBuilder() };
    juce::Component shownInMode0, shownOutsideMode1;
};

TEST_F (VisibilityBindingsTest, UpdatesShowWhatTheTestAllows)
{
    const int first = bindings.bind ({ 7 }, &shownInMode0, &Panel::modeIs, 0, true);
    // Visible while modeIs (1) gives false, the last argument being the answer that shows the
    // component.
    const int second = bindings.bind ({ 7, 8 }, &shownOutsideMode1, &Panel::modeIs, 1, false);
    EXPECT_NE (first, second);

    panel.mode = 1;
    // Key 8 belongs to the second binding alone; the first component is hidden because JUCE
    // components start out invisible.
    bindings.updateKey (8);
    EXPECT_FALSE (shownOutsideMode1.isVisible());
    EXPECT_FALSE (shownInMode0.isVisible());

    bindings.updateKey (7);
    EXPECT_FALSE (shownInMode0.isVisible());

    panel.mode = 0;
    bindings.updateGroup (first);
    EXPECT_TRUE (shownInMode0.isVisible());
    EXPECT_FALSE (shownOutsideMode1.isVisible());
    bindings.updateAll();
    EXPECT_TRUE (shownOutsideMode1.isVisible());

    bindings.removeGroup (first);
    panel.mode = 1;
    bindings.updateAll();
    // Mode 1 would hide it, but its group was removed, so it keeps its last state.
    EXPECT_TRUE (shownInMode0.isVisible());
    EXPECT_FALSE (shownOutsideMode1.isVisible());
}

TEST_F (VisibilityBindingsTest, AnyNumberOfKeysIsBound)
{
    std::vector<int> keys (20);
    // Keys 100 to 119, of which the last is updated below.
    std::iota (keys.begin(), keys.end(), 100);
    bindings.bind (keys, &shownInMode0, &Panel::modeIs, 0, true);

    panel.mode = 1;
    bindings.updateKey (119);
    EXPECT_FALSE (shownInMode0.isVisible());
}

TEST_F (VisibilityBindingsTest, WidgetsAreBoundByTheirId)
{
    std::unique_ptr<Widget> widget (editor.createWidgetIn (editor.getBodyComponent(), 23, 500, {}, 0, 0, true));
    ASSERT_NE (widget, nullptr);
    bindings.bind ({ 1 }, 500, &Panel::modeIs, 1, true);
    // No widget with the id 501 was made here, and the update has to cope with that.
    bindings.bind ({ 1 }, 501, &Panel::modeIs, 1, true);

    bindings.updateKey (1);
    EXPECT_FALSE (widget->isVisible());
}
}
