#include "support/InputFocusOverride.h"
#include "support/UiTest.h"

#include <string>

// Whether a window has the focus, as the build patches JUCE: the focused
// window the X server names may be another client's, gone by JUCE's next
// request, as a window manager's frame is when the dialog in it closed.
namespace
{
class JuceFocusQueryTest : public UiWindowTest
{
};

struct FocusCase
{
    const char* focusedOn;
    unsigned long window;
    bool focused;
};

// X's names for the focus on no window and on the one under the pointer.
constexpr unsigned long noWindow = 0;
constexpr unsigned long pointerRoot = 1;
} // namespace

TEST_F (JuceFocusQueryTest, AWindowHasTheFocusWhereverInItsTreeAndAskingCausesNoXError)
{
    if (IsSkipped())
        return;
    juce::Component top;
    top.setSize (300, 200);
    auto& peer = openWindow (top);
    juce::Component inside;
    inside.setBounds (10, 10, 100, 50);
    inside.addToDesktop (0, peer.getNativeHandle());
    inside.setVisible (true);
    const auto own = static_cast<unsigned long> (juce::pointer_sized_uint (peer.getNativeHandle()));
    const auto child = static_cast<unsigned long> (juce::pointer_sized_uint (inside.getPeer()->getNativeHandle()));

    const FocusCase cases[] = {
        { "the window", own, true },
        { "a window inside it", child, true },
        { "the root window", InputFocusOverride::rootWindow(), false },
        { "a window gone since", InputFocusOverride::goneWindow(), false },
        { "no window", noWindow, false },
        { "wherever the pointer is", pointerRoot, false },
    };
    for (const auto& focusCase : cases)
    {
        SCOPED_TRACE (std::string ("focus on ") + focusCase.focusedOn);
        const InputFocusOverride focus (focusCase.window);
        EXPECT_EQ (peer.isFocused(), focusCase.focused);
    }
}
