#include "PanelFixture.h"

#include "framework/ui/widgets/Widget.h"

#include "framework/ui/ukit/SvgToggleButton.h"

#include <cmath>
#include <cstdlib>

// Tooltips of the panel's editor, shown by hovering as a person does: the
// shared window waits its delay, then shows the tip of what lies under the
// mouse.
namespace
{
constexpr int tipTimeoutMs = UiTest::starvedMachineTimeoutMs;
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
    void openActiveWindow() { openActiveWindow (*editor); }

    void openActiveWindow (juce::Component& content)
    {
        juce::Desktop::setMousePosition ({ 1, 1 });
        openWindow (content);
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

// Where a tip opens, at every zoom and at a host's scale: beside the pointer,
// on the side the look and feel picks for the pointer's half of the screen,
// and on the screen.
struct TipPlacement
{
    double zoom;
    float hostScale;
};

class PanelTooltipPlacement : public PanelTooltips, public testing::WithParamInterface<TipPlacement>
{
protected:
    // The tip's window on the screen, once the part's tip shows with the
    // pointer at that place of the screen.
    juce::Rectangle<int> tipAreaFor (juce::Component& part, juce::Point<int> pointer)
    {
        pointAtFrom (background(), { 250, 140 }, pointer);
        pumpUntil ([this] { return ! tipShows(); }, tipTimeoutMs);
        pointAtFrom (part, part.getLocalBounds().getCentre(), pointer);
        if (! pumpUntil ([this] { return tipShows(); }, tipTimeoutMs))
            return {};
        auto* tipPeer = tips().getPeer();
        return tipPeer != nullptr ? tipPeer->getBounds() : juce::Rectangle<int>();
    }

    juce::Component host;
};

TEST_P (PanelTooltipPlacement, ATipOpensBesideThePointerAndOnTheScreen)
{
    const auto& c = GetParam();
    editor->setScale (c.zoom);
    // A host that scales its plug-ins tells the editor, and holds it in a
    // window of the scaled size.
    editor->setScaleFactor (c.hostScale);
    editor->setTopLeftPosition (0, 0);
    host.addAndMakeVisible (*editor);
    host.setSize (editor->getBoundsInParent().getWidth(), editor->getBoundsInParent().getHeight());
    openActiveWindow (host);

    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    // The look and feel's gaps, 24 or 12 across and 6 down or up, in the
    // tip's own units.
    const auto scale = c.zoom * c.hostScale;
    const auto near = [scale] (int gap, int units) { return std::abs (gap - juce::roundToInt (units * scale)) <= 2; };
    // Each pointer lies in its quarter of the screen, but in the other one
    // when divided by the scales of these cases, where a tip measured in
    // mixed units went.
    const struct
    {
        juce::Component* part;
        juce::Point<int> pointer;
        bool rightAndBelow;
    } spots[] = { { editor->headerParts()[1], { 400, 300 }, true },
                  { editor->getFreezeButton(), { 900, 700 }, false } };
    for (const auto& spot : spots)
    {
        SCOPED_TRACE (spot.pointer.toString());
        const auto tip = tipAreaFor (*spot.part, spot.pointer);
        ASSERT_FALSE (tip.isEmpty()) << "no tip";
        EXPECT_TRUE (screen.contains (tip)) << tip.toString();
        const auto p = spot.pointer;
        if (spot.rightAndBelow)
        {
            EXPECT_TRUE (near (tip.getX() - p.x, 24)) << tip.toString();
            EXPECT_TRUE (near (tip.getY() - p.y, 6)) << tip.toString();
        }
        else
        {
            EXPECT_TRUE (near (p.x - tip.getRight(), 12)) << tip.toString();
            EXPECT_TRUE (near (p.y - tip.getBottom(), 6)) << tip.toString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P (ZoomsAndHosts, PanelTooltipPlacement,
                          testing::Values (TipPlacement { 0.5, 1.0f }, TipPlacement { 1.0, 1.0f },
                                           TipPlacement { 2.0, 1.0f }, TipPlacement { 1.0, 1.5f }));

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
