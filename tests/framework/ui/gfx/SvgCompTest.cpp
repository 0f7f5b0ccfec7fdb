/*
 * Checks how an SVG drawing is measured and scaled inside a component. Two hand-made paths, a 10
 * by 10 square and a line without width, give shapes whose results can be worked out by hand, and
 * the logo from the resources adds a real one. The placing test paints the component into an image
 * and probes single pixels for the ink colour. The last two tests compare nothing with a stored
 * picture: they save images to be looked at, and are skipped unless screenshots are wanted.
 */
#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/gfx/SvgComp.h"

#include "framework/ui/resources/SvgResourceHolder.h"
#include "support/ResourceFiles.h"
#include "support/UiTest.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace
{
const juce::Colour svgInk { 0xff20c040 };

std::unique_ptr<juce::Drawable> square()
{
    auto drawing = std::make_unique<juce::DrawablePath>();
    juce::Path path;
    path.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    drawing->setPath (path);
    drawing->setFill (svgInk);
    return drawing;
}

// The path has no width and no fill of its own, so it is only fit for measuring: height over width
// would divide 10 by 0 here, the case for which the ratio is defined as 0.
std::unique_ptr<juce::Drawable> verticalLine()
{
    auto drawing = std::make_unique<juce::DrawablePath>();
    juce::Path path;
    path.startNewSubPath (0.0f, 0.0f);
    path.lineTo (0.0f, 10.0f);
    drawing->setPath (path);
    return drawing;
}

using SvgComp = UiTest;
}

TEST_F (SvgComp, RefusesToBeMadeWithoutADrawing)
{
    EXPECT_THROW (ukit::SvgComp (nullptr), std::invalid_argument);
}

TEST_F (SvgComp, AspectRatioIsHeightOverWidthAndZeroForNoWidth)
{
    EXPECT_FLOAT_EQ (ukit::SvgComp (square()).getAspectRatio(), 1.0f);
    EXPECT_FLOAT_EQ (ukit::SvgComp (verticalLine()).getAspectRatio(), 0.0f);

    const auto logo = SvgResourceHolder::getInstance()->getDrawable ("plugin/logo.svg");
    const auto bounds = logo->getDrawableBounds();
    EXPECT_FLOAT_EQ (ukit::SvgComp (logo->createCopy()).getAspectRatio(), bounds.getHeight() / bounds.getWidth());
}

TEST_F (SvgComp, WideBoxDrawsTheFullHeightCentredWithEqualMargins)
{
    // The square grows by 2, the factor at which its height of 10 fills the 20 rows. It is then 20
    // wide, which leaves (40 - 20) / 2 = 10 columns at each side, so columns 10 to 29 are filled.
    // The probes stay one pixel off those edges, where smoothing could blend the colours.
    ukit::SvgComp comp (square());
    comp.setSize (40, 20);

    const auto image = paint (comp);

    const std::pair<int, bool> columns[] = { { 1, false }, { 9, false },  { 11, true }, { 20, true },
                                             { 28, true }, { 30, false }, { 38, false } };
    for (const auto& [x, filled] : columns)
        EXPECT_EQ (bool (coloursNear (image.getPixelAt (x, 10), svgInk)), filled) << "x " << x;
    EXPECT_TRUE (coloursNear (image.getPixelAt (20, 0), svgInk));
    EXPECT_TRUE (coloursNear (image.getPixelAt (20, 19), svgInk));
}

TEST_F (SvgComp, ScreenshotOfTheLogo)
{
    if (! screenshotsWanted())
        GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";

    ukit::SvgComp logo (SvgResourceHolder::getInstance()->getDrawable ("plugin/logo.svg"));
    logo.setTooltip ("Echolith");
    // Twice as wide as the logo's own proportions: it is centred with equal
    // margins left and right.
    logo.setSize (600, juce::roundToInt (300.0f * logo.getAspectRatio()));

    juce::Image image (juce::Image::ARGB, logo.getWidth(), logo.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff2b2b33));
    g.drawImageAt (paint (logo), 0, 0);
    saveScreenshot (image, "svgcomp-logo");
}

TEST_F (SvgComp, ScreenshotOfTheFrameworkIcons)
{
    if (! screenshotsWanted())
        GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";

    juce::StringArray names;
    for (const auto& name : testing_resources::entryNames ("framework"))
        if (name.endsWith (".svg"))
            names.add (name);
    // The count is fixed, so adding or removing a framework icon means changing it here too. A
    // failed assertion leaves the test before any picture is saved.
    ASSERT_EQ (names.size(), 32);

    // The number of rows is rounded up so that a last, partly filled row still gets its space: 32
    // icons give (32 + 7) / 8 = 4 rows, an image of 768 by 384.
    constexpr int cell = 96, columns = 8;
    juce::Image image (juce::Image::ARGB, cell * columns, cell * ((names.size() + columns - 1) / columns), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff2b2b33));
    g.setFont (12.0f);

    for (int i = 0; i < names.size(); ++i)
    {
        const auto path = "framework/" + names[i];
        // The MIDI lamp as the panel shows it when MIDI comes in: ring and
        // pins apart; the others in the icon colour.
        const auto icon = names[i] == "midi.svg" ? gfx::createIconWithColours (
                              path, { { "outer", juce::Colour (0xff6398d5) }, { "inner", juce::Colour (0xffffa500) } })
                                                 : gfx::createIcon (path, juce::Colour (0xffd8d8d8));
        ASSERT_NE (icon, nullptr) << path;
        // Icons fill the grid row by row: number 10 is in column 2 of row 1, at (192, 96).
        juce::Rectangle<int> area ((i % columns) * cell, (i / columns) * cell, cell, cell);
        // From a cell of 96 this leaves 48 by 60 pixels, ending at row 72. The name takes the
        // bottom 20 rows, from 76 on, so the two don't overlap.
        icon->drawWithin (g, area.reduced (24, 12).withTrimmedBottom (12).toFloat(), juce::RectanglePlacement::centred,
                          1.0f);
        g.setColour (juce::Colour (0xffa0a0a0));
        g.drawText (names[i].upToLastOccurrenceOf (".", false, false), area.removeFromBottom (20),
                    juce::Justification::centred);
    }
    saveScreenshot (image, "icons");
}
