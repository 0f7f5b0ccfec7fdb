#include "support/UiTest.h"
#include "tests/framework/editor/TestEditor.h"

namespace
{
class EditorWindowEventsTest : public UiWindowTest
{
protected:
    TestProcessor core;
};
}

// A host's window and the program's carry the editor: once the editor is on
// one, JUCE reads the events Xlib took in while JUCE waited for a reply, not
// only when the next event comes. The harness's display has no window
// manager.
TEST_F (EditorWindowEventsTest, AnEditorsWindowHearsAnEventXlibHeld)
{
    if (IsSkipped())
        return;
    TestEditor editor (core);
    openWindow (editor);

    EXPECT_TRUE (hearsAMoveXlibHeld());
}
