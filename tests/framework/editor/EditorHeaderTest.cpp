/*
 * Checks the strip of controls along the top of the editor and the footer along its bottom: what
 * they hold, where it sits, and how it answers the mouse, Tab and a changed shortcut. Tests build
 * a TestEditor on the fixture's processor and reach the header through headerParts(), whose result
 * they index with Part. Painted results are judged by single pixels, and geometry by exact bounds
 * at the unscaled size of 792 by 384.
 */
#include "framework/core/commands/Shortcuts.h"
#include "framework/editor/TopMenuButton.h"
#include "framework/ui/controls/TempoWidget.h"
#include "framework/ui/meters/CPUMeterWidget.h"
#include "framework/ui/meters/MidiIndicator.h"
#include "framework/ui/theme/Theme.h"
#include "support/UiTest.h"
#include "tests/framework/editor/TestEditor.h"

#include <memory>

namespace
{
// Indexes into headerParts(), so the order here has to match the order of that list. The width
// test also relies on it, as it takes part + 1 for the right-hand neighbour.
enum Part
{
    newPart,
    previousPart,
    namePart,
    nextPart,
    undoPart,
    redoPart,
    abPart,
    savePart,
    saveAsPart,
    optionsPart
};

// The cast is to a reference, so a part that is no TooltipClient throws std::bad_cast instead of
// giving an empty text.
juce::String tooltipOf (juce::Component* part)
{
    return dynamic_cast<juce::TooltipClient&> (*part).getTooltip();
}

// Looks at direct children only, and counts classes derived from T as well.
template <typename T>
int countChildren (juce::Component& parent)
{
    int n = 0;
    for (auto* child : parent.getChildren())
        n += dynamic_cast<T*> (child) != nullptr ? 1 : 0;
    return n;
}

class EditorHeaderTest : public UiWindowTest
{
protected:
    TestProcessor core;
};

TEST_F (EditorHeaderTest, TheFooterHoldsMeterAndIndicatorAndTheTempoOnlyStandalone)
{
    // JUCE reads this type while an AudioProcessor is being constructed, so it must be set before
    // standaloneCore and put back straight after, or processors built later would count as
    // standalone too.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    TestProcessor standaloneCore;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    struct Case
    {
        PluginCore* core;
        int tempos;
    };
    for (const auto& c : { Case { &core, 0 }, Case { &standaloneCore, 1 } })
    {
        SCOPED_TRACE (c.tempos);
        TestEditor editor (*c.core);
        auto* footer = editor.getFooter();
        ASSERT_NE (footer, nullptr);
        // The footer is the bottom strip of the 384 high body: 360 + 24 = 384.
        EXPECT_EQ (footer->getBounds(), juce::Rectangle<int> (0, 360, 792, 24));
        EXPECT_EQ (countChildren<CPUMeterWidget> (*footer), 1);
        EXPECT_EQ (countChildren<MidiIndicator> (*footer), 1);
        EXPECT_EQ (countChildren<TempoWidget> (*footer), c.tempos);
        // Placed from the right: the indicator covers 762 to 784, the meter 699 to 761, the tempo
        // 632 to 696. The last branch takes whatever is neither indicator nor meter, so an
        // unexpected child fails here as well.
        for (auto* child : footer->getChildren())
        {
            if (dynamic_cast<MidiIndicator*> (child) != nullptr)
                EXPECT_EQ (child->getBounds(), juce::Rectangle<int> (762, 0, 22, 22));
            else if (dynamic_cast<CPUMeterWidget*> (child) != nullptr)
                EXPECT_EQ (child->getBounds(), juce::Rectangle<int> (699, 0, 62, 22));
            else
                EXPECT_EQ (child->getBounds(), juce::Rectangle<int> (632, 0, 64, 22));
        }
    }
    standaloneCore.getProperties()->removeValue ("AppUiScale");
}

TEST_F (EditorHeaderTest, WithoutAFooterNothingIsBuiltThere)
{
    TestEditor editor (core, EditorBase::Options().setHasFooter (false));
    EXPECT_EQ (editor.getFooter(), nullptr);
    EXPECT_EQ (editor.getBodyComponent()->getNumChildComponents(), 1);
}

TEST_F (EditorHeaderTest, HeaderAndFooterStayClickableOverAPanelAtEveryZoom)
{
    TestEditor editor (core);
    editor.setVisible (true);
    // Covers the whole body, footer strip included, and is added last, so it would take the clicks
    // if header and footer were not kept in front. Declared after the editor, it is destroyed
    // first.
    juce::Component panel;
    panel.setBounds (0, 0, 792, 384);
    editor.getBodyComponent()->addAndMakeVisible (panel);
    const auto parts = editor.headerParts();

    for (const double zoom : { 1.0, 2.0 })
    {
        SCOPED_TRACE (zoom);
        editor.setScale (zoom);
        for (auto* part : { parts[savePart], parts[namePart], parts[optionsPart] })
        {
            // getLocalPoint carries the zoom into the editor's coordinates, so the same lookup
            // works at 1.0 and at 2.0.
            const auto centre = editor.getLocalPoint (part, part->getLocalBounds().getCentre());
            EXPECT_EQ (editor.getComponentAt (centre), part);
        }
        auto* footer = editor.getFooter();
        auto* meter = footer->getChildComponent (0);
        const auto centre = editor.getLocalPoint (meter, meter->getLocalBounds().getCentre());
        // The hit may land on a component inside the meter, which counts as the meter.
        EXPECT_TRUE (meter->isParentOf (editor.getComponentAt (centre)) || editor.getComponentAt (centre) == meter);
    }
}

TEST_F (EditorHeaderTest, TheSaveTooltipFollowsANewKeyAtOnce)
{
    TestEditor editor (core);
    auto* save = editor.headerParts()[savePart];
    EXPECT_TRUE (tooltipOf (save).startsWith ("Saves the current preset with the same details\n\n%SMALL%"));
    EXPECT_EQ (tooltipOf (editor.headerParts()[optionsPart]).upToFirstOccurrenceOf ("\n", false, false),
               "Show the options");

    auto& shortcuts = core.getShortcuts();
    const juce::KeyPress f9 (juce::KeyPress::F9Key);
    shortcuts.addKey ("file--save", f9);
    // The tooltip is read right after this call with no message loop run between, so the button
    // has to be up to date when broadcast returns.
    shortcuts.broadcast();
    EXPECT_TRUE (tooltipOf (save).contains (f9.getTextDescriptionWithIcons()));
    shortcuts.removeKey ("file--save", f9);
    shortcuts.broadcast();
}

TEST_F (EditorHeaderTest, TextButtonsAreWideEnoughForTheirWholeText)
{
    TestEditor editor (core);
    const auto parts = editor.headerParts();
    // The header parts with a text that could be cut off. The last one, saveAsPart, still has
    // optionsPart after it, so part + 1 stays within the list.
    for (const auto part : { newPart, abPart, savePart, saveAsPart })
    {
        auto& button = dynamic_cast<TopMenuButton&> (*parts[part]);
        EXPECT_GE (button.getWidth(), button.getTextWidth()) << button.getText();
        EXPECT_FALSE (button.getBounds().intersects (parts[part + 1]->getBounds())) << button.getText();
    }
}

TEST_F (EditorHeaderTest, TabVisitsTheHeaderInOrderAndUnderlinesTextButtons)
{
    TestEditor editor (core);
    openWindow (editor);
    const auto parts = editor.headerParts();
    // Written as i + 1 < size so that the unsigned bound cannot wrap round on an empty list.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
    {
        SCOPED_TRACE (static_cast<int> (i));
        EXPECT_TRUE (tabFocus (*parts[i], *parts[i + 1]));
    }

    auto* save = parts[savePart];
    ASSERT_TRUE (tabFocus (*parts[abPart], *save));
    const auto image = paint (*save);
    const auto underline = theme::getColour (3);
    // The line lies two rows above the bottom edge and is present at the middle but not at x = 1,
    // so it does not run the full width of the button.
    EXPECT_TRUE (coloursNear (image.getPixelAt (save->getWidth() / 2, save->getHeight() - 2), underline));
    EXPECT_FALSE (coloursNear (image.getPixelAt (1, save->getHeight() - 2), underline));

    // A click gives focus without the underline.
    click (editor.getLocalPoint (parts[newPart], juce::Point<float> (3.0f, 3.0f)));
    const auto clicked = paint (*parts[newPart]);
    EXPECT_FALSE (
        coloursNear (clicked.getPixelAt (parts[newPart]->getWidth() / 2, parts[newPart]->getHeight() - 2), underline));
}
}
