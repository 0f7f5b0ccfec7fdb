#include "PanelFixture.h"

#include "framework/ui/ScreenshotBoard.h"
#include "framework/ui/ukit/SvgToggleButton.h"
#include "framework/ui/widgets/Widget.h"

// Pictures of the panel for a person to check; they run only when
// $ECHOLITH_SCREENSHOT_DIR is set.
namespace
{
class PanelScreenshots : public PanelFixture<ScreenshotTest>
{
protected:
    void SetUp() override
    {
        PanelFixture<ScreenshotTest>::SetUp();
        if (IsSkipped())
            return;
        setFromHost (echolith::tempoSync, 0.0f);
    }

    // The editor as the host shows it, at its own zoom.
    void shootEditor (const juce::String& name) { saveScreenshot (paint (*editor), name); }
};

TEST_F (PanelScreenshots, AtEveryZoom)
{
    const struct
    {
        double zoom;
        const char* name;
    } zooms[] = { { 0.5, "panel-050" }, { 1.0, "panel-100" }, { 871.0 / 792.0, "panel-110" },
                  { 1.5, "panel-150" }, { 2.0, "panel-200" }, { 4.0, "panel-400" } };
    for (const auto& z : zooms)
    {
        editor->setScale (z.zoom);
        shootEditor (z.name);
    }
}

TEST_F (PanelScreenshots, States)
{
    setFromHost (echolith::tempoSync, 1.0f);
    setFromHost (echolith::syncRate, processor->getNormalizedFromText (echolith::syncRate, "1/8"));
    shootEditor ("panel-100-sync");

    setFromHost (echolith::tempoSync, 0.0f);
    editor->getFreezeButton()->setState (true, true);
    shootEditor ("panel-100-freeze");
    editor->getFreezeButton()->setState (false, true);

    // A reticle over a control shows only while the control is showing,
    // which takes a window.
    openWindow (*editor);
    auto& mappings = *processor->getMidiMappings();
    mappings.setLearnMode (true);
    mappings.map (echolith::feedback, { 74, 0 });
    editor->refreshMidiReticles();
    for (int frame = 0; frame < 12; ++frame)
        editor->getPerFrame().tick();
    shootEditor ("panel-100-midi-learn");
    mappings.setLearnMode (false);
    mappings.unmapAll();
}

TEST_F (PanelScreenshots, HeaderFocusAndTooltip)
{
    openWindow (*editor);
    const auto parts = editor->headerParts();
    auto* save = parts[7];
    ASSERT_TRUE (tabFocus (*parts[6], *save));
    shoot (editor->getHeader(), "header-focus-save");

    // The pointer rests on the button, which brings the shared tooltip window.
    mouseMove (editor->getLocalPoint (save, save->getLocalBounds().getCentre().toFloat()));
    auto* tips = editor->getTooltipWindow();
    ASSERT_NE (tips, nullptr);
    const auto anchor = save->localPointToGlobal (juce::Point<int> (save->getWidth() / 2, save->getHeight() + 4));
    tips->displayTip (anchor, dynamic_cast<juce::TooltipClient&> (*save).getTooltip());
    ASSERT_TRUE (pumpUntil ([tips] { return tips->isVisible() && tips->getWidth() > 0; }));

    // The header with the tip under the Save button, where the pointer left it.
    const auto header = paint (editor->getHeader(), scale);
    const auto tip = paint (*tips, scale);
    const auto tipX = static_cast<int> (scale * (save->getBoundsInParent().getCentreX() - tips->getWidth() / 2));
    juce::Image board (juce::Image::ARGB, header.getWidth(), header.getHeight() + tip.getHeight() + 24, true);
    {
        juce::Graphics g (board);
        g.fillAll (juce::Colour (0xffd8d8d8));
        g.drawImageAt (header, 0, 0);
        g.drawImageAt (tip, tipX, header.getHeight() + 8);
    }
    saveScreenshot (board, "tooltip-save");
    tips->hideTip();
}

// The tips as a person sees them at each zoom: shown by hovering, drawn at
// the scale of their own window, over the editor where they stand.
class PanelTooltipScreenshots : public PanelScreenshots, public testing::WithParamInterface<double>
{
protected:
    void pointAt (juce::Component& component, juce::Point<int> spot)
    {
        pointAtFrom (component, spot,
                     juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea.getCentre());
    }

    void shootTipOver (juce::Component& part, const juce::String& name)
    {
        // The shared window is there while the pointer is over the editor.
        const auto tipShows = [this]
        {
            auto* window = editor->getTooltipWindow();
            return window != nullptr && window->isVisible();
        };
        pointAt (background(), { 250, 140 });
        ASSERT_TRUE (pumpUntil ([&] { return ! tipShows(); })) << name;
        pointAt (part, part.getLocalBounds().getCentre());
        ASSERT_TRUE (pumpUntil (tipShows)) << name;
        auto& tips = *editor->getTooltipWindow();

        const auto tipScale = tips.getDesktopScaleFactor();
        auto* tipPeer = tips.getPeer();
        ASSERT_NE (tipPeer, nullptr) << name;
        const auto tipArea = tipPeer->getBounds();
        const auto editorArea = editor->getScreenBounds();
        const auto area = editorArea.getUnion (tipArea);
        juce::Image board (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        {
            juce::Graphics g (board);
            g.fillAll (juce::Colour (0xff808080));
            g.drawImageAt (paint (*editor), editorArea.getX() - area.getX(), editorArea.getY() - area.getY());
            g.drawImageAt (paint (tips, tipScale), tipArea.getX() - area.getX(), tipArea.getY() - area.getY());
        }
        saveScreenshot (board, name);
    }
};

TEST_P (PanelTooltipScreenshots, FreezeAndHeaderTipsAtTheZoom)
{
    editor->setScale (GetParam());
    openWindow (*editor);
    // JUCE shows tips only while the program is the active one.
    ASSERT_TRUE (focus (*editor));
    const auto suffix = juce::String (juce::roundToInt (GetParam() * 100.0)).paddedLeft ('0', 3);
    shootTipOver (*editor->getFreezeButton(), "tooltip-freeze-" + suffix);
    shootTipOver (*editor->headerParts()[8], "tooltip-save-as-" + suffix);
    shootTipOver (*editor->headerParts()[1], "tooltip-previous-" + suffix);
}

INSTANTIATE_TEST_SUITE_P (Zooms, PanelTooltipScreenshots, testing::Values (0.5, 1.0, 2.0, 4.0));
} // namespace
