/*
 * Checks that SVG drawings are recoloured by element id: the lookup, the fill and stroke actions
 * on groups and single shapes, and the icons made from resources. Most tests recolour a drawing
 * parsed anew from a small inline SVG and read the colours back through the helpers. The icon
 * tests work on resources that SvgResourceHolder shares, so they also check that recolouring a
 * copy leaves the shared drawing as it was.
 */
#include "framework/ui/gfx/FillGroupAction.h"
#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/gfx/StrokeGroupAction.h"

#include "framework/ui/resources/SvgResourceHolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
const juce::Colour red { 0xffff0000 };
const juce::Colour pureGreen { 0xff00ff00 };
const juce::Colour pureBlue { 0xff0000ff };
// Must match the #123456 of fixtureSvg at full alpha, since the tests take this colour to mean
// "not recoloured".
const juce::Colour original { 0xff123456 };

// Two groups named "dup" (the second must never be touched), a group whose
// shapes lie in a nested group, a lone named shape and a text, which is not
// a shape.
const char* const fixtureSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="outer">
    <rect id="a" x="0" y="0" width="4" height="4" fill="#123456"/>
    <g id="nested"><g><rect id="b" x="5" y="0" width="4" height="4" fill="#123456"/></g></g>
  </g>
  <g id="dup"><rect id="c" x="10" y="0" width="4" height="4" fill="#123456"/></g>
  <g id="dup"><rect id="d" x="15" y="0" width="4" height="4" fill="#123456"/></g>
  <rect id="lone" x="20" y="0" width="4" height="4" fill="#123456" stroke="#123456"/>
  <g id="empty"/>
  <g id="words"><text x="0" y="30">Hi</text></g>
</svg>)";

// Parses anew on each call, so a test may recolour its drawing without affecting another. The SVG
// text has to stay well-formed, as the parsed XML is dereferenced directly.
std::unique_ptr<juce::Drawable> fixture()
{
    const auto xml = juce::parseXML (fixtureSvg);
    return juce::Drawable::createFromSVG (*xml);
}

// An id that is missing or names something other than a shape gives a transparent colour. That
// equals none of the colours above, so an expectation on it fails instead of passing by chance. Of
// duplicate ids, the one findElementById returns is read.
juce::Colour fillOf (juce::Drawable& root, const juce::String& id)
{
    auto* shape = dynamic_cast<juce::DrawableShape*> (gfx::findElementById (&root, id));
    return shape != nullptr ? shape->getFill().colour : juce::Colour();
}

// The fills of every shape below the element, in pre-order.
std::vector<juce::Colour> fillsBelow (juce::Component* element)
{
    std::vector<juce::Colour> fills;
    if (element == nullptr)
        return fills;
    // A shape ends the descent: its own fill is the whole answer and its children are not listed.
    if (auto* shape = dynamic_cast<juce::DrawableShape*> (element))
        return { shape->getFill().colour };
    for (auto* child : element->getChildren())
        for (auto colour : fillsBelow (child))
            fills.push_back (colour);
    return fills;
}

// The image starts out transparent and has a fixed size, so two renders can be compared pixel by
// pixel whatever size the drawings have.
juce::Image render (juce::Drawable& drawing)
{
    juce::Image image (juce::Image::ARGB, 48, 48, true);
    juce::Graphics g (image);
    drawing.drawWithin (g, { 0.0f, 0.0f, 48.0f, 48.0f }, juce::RectanglePlacement::stretchToFit, 1.0f);
    return image;
}

// The bounds come from the first image, so both must be of one size, as those from render are.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

class Recolouring : public testing::Test
{
protected:
    // Keeps JUCE running for the whole test: it is built before the test body and destroyed after
    // the body's local drawings and components are gone.
    juce::ScopedJuceInitialiser_GUI gui;
};
}

TEST_F (Recolouring, LookupIsPreOrderFromTheRootAndCaseSensitive)
{
    // In pre-order the tree reads root, first, deep, second. Once root is renamed, deep must win
    // although second lies nearer the root; a breadth-first search would return second and fail
    // here.
    juce::Component root ("t"), first ("a"), deep ("t"), second ("t");
    root.addChildComponent (first);
    first.addChildComponent (deep);
    root.addChildComponent (second);

    EXPECT_EQ (gfx::findElementById (&root, "t"), &root);
    EXPECT_EQ (gfx::findElementById (&first, "t"), &deep);
    root.setName ("r");
    EXPECT_EQ (gfx::findElementById (&root, "t"), &deep);
    EXPECT_EQ (gfx::findElementById (&root, "T"), nullptr);
    EXPECT_EQ (gfx::findElementById (nullptr, "t"), nullptr);
}

TEST_F (Recolouring, GroupRecoloursEveryShapeAtAnyDepthAndNothingElse)
{
    const auto drawing = fixture();
    gfx::FillGroupAction fill (red);

    // Shape "a" lies directly in the group and "b" two groups further down, while "c" and "lone"
    // are outside it.
    EXPECT_TRUE (gfx::applyToElement (drawing.get(), "outer", fill));

    EXPECT_EQ (fillOf (*drawing, "a"), red);
    EXPECT_EQ (fillOf (*drawing, "b"), red);
    EXPECT_EQ (fillOf (*drawing, "c"), original);
    EXPECT_EQ (fillOf (*drawing, "lone"), original);
}

TEST_F (Recolouring, NamedShapeRecoloursOnlyItselfAndDuplicateIdsOnlyTheFirst)
{
    const auto drawing = fixture();
    gfx::FillGroupAction fill (pureGreen);

    EXPECT_TRUE (gfx::applyToElement (drawing.get(), "lone", fill));
    EXPECT_TRUE (gfx::applyToElement (drawing.get(), "dup", fill));

    EXPECT_EQ (fillOf (*drawing, "lone"), pureGreen);
    EXPECT_EQ (fillOf (*drawing, "c"), pureGreen);
    EXPECT_EQ (fillOf (*drawing, "d"), original);
    EXPECT_EQ (fillOf (*drawing, "a"), original);
}

// Covers the ways to find nothing: no root, an unknown id, a group without children, and a group
// that holds only text.
TEST_F (Recolouring, AnswersFalseWhenNoShapeWasRecoloured)
{
    const auto drawing = fixture();
    gfx::FillGroupAction fill (red);

    EXPECT_FALSE (gfx::applyToElement (nullptr, "outer", fill));
    EXPECT_FALSE (gfx::applyToElement (drawing.get(), "missing", fill));
    EXPECT_FALSE (gfx::applyToElement (drawing.get(), "empty", fill));
    EXPECT_FALSE (gfx::applyToElement (drawing.get(), "words", fill));
}

// "lone" starts with the same colour for fill and stroke, so a change to the wrong one shows up.
TEST_F (Recolouring, StrokeActionChangesTheStrokeAndLeavesTheFill)
{
    const auto drawing = fixture();
    gfx::StrokeGroupAction stroke (pureBlue);

    EXPECT_TRUE (gfx::applyToElement (drawing.get(), "lone", stroke));

    auto* shape = dynamic_cast<juce::DrawableShape*> (gfx::findElementById (drawing.get(), "lone"));
    ASSERT_NE (shape, nullptr);
    EXPECT_EQ (shape->getStrokeFill().colour, pureBlue);
    EXPECT_EQ (shape->getFill().colour, original);
}

// Calls the action directly on a hand-built tree, because the case needs a shape that is itself
// the parent of another shape. The walk must stop at the first shape it meets on each branch.
TEST_F (Recolouring, ShapesOwnChildrenAreNotVisited)
{
    juce::DrawableComposite group;
    juce::DrawablePath shape, childOfShape;
    shape.setFill (original);
    childOfShape.setFill (original);
    shape.addChildComponent (childOfShape);
    group.addChildComponent (shape);
    gfx::FillGroupAction fill (red);

    EXPECT_TRUE (fill.apply (&group));
    EXPECT_EQ (shape.getFill().colour, red);
    EXPECT_EQ (childOfShape.getFill().colour, original);
}

TEST_F (Recolouring, MidiIconTakesItsColoursAndTheCachedDrawingNeverChanges)
{
    using Fills = std::vector<juce::Colour>;
    // Taken before any icon is made, as the baseline for the cache check at the end. The two fills
    // are those of "outer" and "inner", in that order.
    const auto fileColours = fillsBelow (
        gfx::findElementById (SvgResourceHolder::getInstance()->getDrawable ("framework/midi.svg").get(), "icon"));
    ASSERT_EQ (fileColours.size(), 2u);

    const auto whole = gfx::createIcon ("framework/midi.svg", red);
    EXPECT_EQ (fillsBelow (gfx::findElementById (whole.get(), "icon")), (Fills { red, red }));

    const auto parts =
        gfx::createIconWithColours ("framework/midi.svg", { { "outer", pureGreen }, { "inner", pureBlue } });
    EXPECT_EQ (fillsBelow (gfx::findElementById (parts.get(), "icon")), (Fills { pureGreen, pureBlue }));

    // The changes apply in the order listed: "inner" turns blue, then "icon" paints both shapes
    // green. With the pairs swapped, "inner" would end up blue.
    const auto later =
        gfx::createIconWithColours ("framework/midi.svg", { { "inner", pureBlue }, { "icon", pureGreen } });
    EXPECT_EQ (fillsBelow (gfx::findElementById (later.get(), "icon")), (Fills { pureGreen, pureGreen }));

    // The first copy kept its colour, and the cache still gives the file's.
    EXPECT_EQ (fillsBelow (gfx::findElementById (whole.get(), "icon")), (Fills { red, red }));
    // Fetched again, so this shows what a later caller gets after three icons were made from the
    // same resource.
    const auto cached = SvgResourceHolder::getInstance()->getDrawable ("framework/midi.svg");
    EXPECT_EQ (fillsBelow (gfx::findElementById (cached.get(), "icon")), fileColours);
}

TEST_F (Recolouring, CopiesWithoutChangesMatchTheResource)
{
    const auto cached = SvgResourceHolder::getInstance()->getDrawable ("plugin/logo.svg");
    ASSERT_NE (cached, nullptr);
    // The comparison depends on this: createIcon recolours the element named "icon", so a logo
    // that had one could turn red and differ from the reference.
    ASSERT_EQ (gfx::findElementById (cached.get(), "icon"), nullptr);
    const auto reference = render (*cached);

    EXPECT_TRUE (samePixels (render (*gfx::createIcon ("plugin/logo.svg", red)), reference));
    EXPECT_TRUE (samePixels (render (*gfx::createIconWithColours ("plugin/logo.svg", {})), reference));
}

TEST_F (Recolouring, MissingResourceThrows)
{
    // An exception of a type not derived from std::runtime_error, or a null result, would fail the
    // test.
    EXPECT_THROW (gfx::createIcon ("framework/no-such-icon.svg", red), std::runtime_error);
}
