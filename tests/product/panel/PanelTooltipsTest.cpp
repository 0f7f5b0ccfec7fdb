#include "PanelFixture.h"

#include "framework/ui/widgets/Widget.h"

#include "framework/ui/ukit/SvgToggleButton.h"

#include <cmath>

// Tooltips of the panel's editor, shown by hovering as a person does: the
// shared window waits its delay, then shows the tip of what lies under the
// mouse.
namespace
{
constexpr int tipTimeoutMs = 5000;
constexpr int saveAsPart = 8;

class PanelTooltips : public PanelFixture<UiWindowTest>
{
protected:
    // The processor's active editor, which its header's commands reach.
    PanelTooltips()
    {
        editor.reset();
        editor.reset (static_cast<UIEditor*> (processor->createEditorIfNeeded()));
    }

    // The shared window, there while the pointer is over the editor.
    juce::TooltipWindow& tips() { return *editor->getTooltipWindow(); }
    bool tipShows()
    {
        auto* window = editor->getTooltipWindow();
        return window != nullptr && window->isVisible();
    }

    // JUCE shows tips only while the program is the active one, which a
    // window of it holding the focus makes it. The X server's own pointer
    // waits outside the window, so that no event of it, nor the tip
    // appearing under it, moves the mouse that the test drives.
    void openActiveWindow()
    {
        juce::Desktop::setMousePosition ({ 1, 1 });
        openWindow (*editor);
        ASSERT_TRUE (focus (*editor));
    }

    juce::Point<float> centreOf (juce::Component& part)
    {
        return editor->getLocalPoint (&part, part.getLocalBounds().getCentre().toFloat());
    }

    // Hovers over the part until its tip shows.
    bool hoverUntilTipShows (juce::Component& part)
    {
        // Off to an empty place first, so that the tip of what was under the
        // mouse goes and the next waits its delay.
        auto& plate = background();
        mouseMove (editor->getLocalPoint (&plate, juce::Point<float> (250.0f, 140.0f)));
        pumpUntil ([this] { return ! tipShows(); }, tipTimeoutMs);
        mouseMove (centreOf (part));
        return pumpUntil ([this] { return tipShows(); }, tipTimeoutMs);
    }

    // Whether the tip stays hidden for the time the window would take to
    // show it again.
    bool tipStaysHidden()
    {
        return ! pumpUntil ([this] { return tipShows(); }, 2500);
    }
};

class PanelTooltipsAtZoom : public PanelTooltips, public testing::WithParamInterface<double>
{
};

TEST_P (PanelTooltipsAtZoom, EveryTipIsDrawnAtTheEditorsZoom)
{
    const auto zoom = GetParam();
    editor->setScale (zoom);
    openActiveWindow();
    for (auto* part : { static_cast<juce::Component*> (editor->getFreezeButton()), editor->headerParts()[saveAsPart],
                        editor->headerParts()[0] })
    {
        ASSERT_TRUE (hoverUntilTipShows (*part)) << part->getName();
        EXPECT_NEAR (tips().getDesktopScaleFactor(), zoom, 1e-3) << part->getName();
        auto* tipPeer = tips().getPeer();
        ASSERT_NE (tipPeer, nullptr);
        EXPECT_NEAR (tipPeer->getBounds().getHeight(), std::round (tips().getHeight() * zoom), 1.0) << part->getName();
    }
}

INSTANTIATE_TEST_SUITE_P (Zooms, PanelTooltipsAtZoom, testing::Values (0.5, 1.0, 2.0, 4.0));

TEST_F (PanelTooltips, AClickThatReplacesTheHeaderTakesItsTipAway)
{
    openActiveWindow();
    auto* saveAs = editor->headerParts()[saveAsPart];
    ASSERT_TRUE (hoverUntilTipShows (*saveAs));

    const auto at = centreOf (*saveAs);
    mouseDown (at);
    mouseUp (at);
    ASSERT_TRUE (pumpUntil ([this] { return editor->getContent().getShownChild() != editor->getBodyComponent(); }))
        << "the preset manager opens";
    EXPECT_FALSE (tipShows());
    EXPECT_TRUE (tipStaysHidden());
}
} // namespace
