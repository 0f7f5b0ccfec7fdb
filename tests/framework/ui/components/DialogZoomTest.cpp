/*
 * Checks how a dialog's zoom is found from the component it belongs to: from an ancestor that
 * states one, else from the transforms, else 1.0.
 */
#include "framework/ui/components/DialogZoom.h"
#include "support/UiTest.h"

namespace
{
// An editor's frame, unscaled, whose content carries its zoom.
struct ZoomedFrameOfZoomTest : juce::Component, DialogZoom
{
    // The transform sits on the content, not on the frame. The frame's own scale is therefore 1,
    // and only getDialogZoom can give 1.5 for it.
    ZoomedFrameOfZoomTest()
    {
        addAndMakeVisible (content);
        content.setTransform (juce::AffineTransform::scale (1.5f));
        content.addAndMakeVisible (part);
    }
    double getDialogZoom() const override { return 1.5; }

    juce::Component content, part;
};

class DialogZoomTest : public UiTest
{
};
}

TEST_F (DialogZoomTest, TheNearestZoomUpTheTreeElseTheScaleJuceSeesTheComponentAt)
{
    ZoomedFrameOfZoomTest frame;
    // Shown at 2.0 by a host's scaled panel, which says no zoom of its own.
    juce::Component hostPanel, hostPart;
    // The panel is no DialogZoom, so the 2.0 expected for its part can come only from this
    // transform.
    hostPanel.setTransform (juce::AffineTransform::scale (2.0f));
    hostPanel.addAndMakeVisible (hostPart);

    struct Case
    {
        const char* what;
        const juce::Component* component;
        double zoom;
    };
    for (const auto& c :
         { Case { "the editor's frame itself", &frame, 1.5 }, Case { "a part of its content", &frame.part, 1.5 },
           Case { "a part of a panel that says none", &hostPart, 2.0 }, Case { "no component", nullptr, 1.0 } })
    {
        SCOPED_TRACE (c.what);
        EXPECT_DOUBLE_EQ (DialogZoom::of (c.component), c.zoom);
    }
}
