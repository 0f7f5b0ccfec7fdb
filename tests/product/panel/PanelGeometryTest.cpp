#include "PanelFixture.h"

#include "framework/ui/controls/WexRotary.h"
#include "framework/ui/gfx/SvgComp.h"
#include "framework/ui/meters/MetroTextLabel.h"
#include "framework/ui/meters/WexVUMeter.h"
#include "framework/ui/ukit/SvgToggleButton.h"
#include "product/panel/PanelLayout.h"
#include "product/panel/SyncButton.h"

#include <algorithm>
#include <utility>
#include <vector>

// The panel as a designer checks it: everything on the plate, the plate in
// the body, nothing on top of anything else, and the plate art's marks
// clear of the controls, at every zoom the editor offers.
namespace
{
juce::Rectangle<float> toRectangle (panel_layout::Box box)
{
    return { box.x, box.y, box.width, box.height };
}

// Where a text drawn in an area with a justification lands.
juce::Rectangle<float> textArea (const juce::String& text, const juce::Font& font, juce::Rectangle<int> area,
                                 juce::Justification justification)
{
    const auto width = juce::jmin (static_cast<float> (area.getWidth()), font.getStringWidthFloat (text));
    const auto height = juce::jmin (static_cast<float> (area.getHeight()), font.getHeight());
    return justification.appliedToRectangle (juce::Rectangle<float> (width, height), area.toFloat());
}

// What one thing on the plate covers, in the plate's units.
struct Footprint
{
    juce::String name;
    juce::Rectangle<float> area;
    bool control;
};

class PanelGeometry : public PanelFixture<UiTest>
{
protected:
    // A knob covers its dial, its caption and the widest of its value
    // texts; a caption label its text; anything else its bounds.
    std::vector<Footprint> footprints()
    {
        std::vector<Footprint> found;
        for (auto* child : background().getChildren())
        {
            if (! child->isVisible())
                continue;
            const auto bounds = child->getBounds().toFloat();
            if (auto* knob = dynamic_cast<WexRotary*> (child))
            {
                const auto at = bounds.getPosition();
                found.push_back ({ knob->getLabel() + " dial", knob->getKnobBounds().toFloat() + at, true });
                found.push_back ({ knob->getLabel() + " caption",
                                   textArea (knob->getLabel(), knob->getLabelFont(), knob->getLabelBounds(),
                                             juce::Justification::centred)
                                       + at,
                                   true });
                found.push_back ({ knob->getLabel() + " value", widestValueText (*knob) + at, true });
            }
            else if (auto* label = dynamic_cast<MetroTextLabel*> (child))
            {
                found.push_back (
                    { label->getText(),
                      textArea (label->getText(), label->getFont(), label->getLocalBounds(), label->getJustification())
                          + bounds.getPosition(),
                      true });
            }
            else if (dynamic_cast<SyncButton*> (child) != nullptr || dynamic_cast<WexVUMeter*> (child) != nullptr
                     || child == editor->getFreezeButton())
            {
                found.push_back ({ "control at " + bounds.toString(), bounds, true });
            }
            else if (dynamic_cast<ukit::SvgComp*> (child) != nullptr)
            {
                found.push_back ({ "logo", bounds, false });
            }
        }
        return found;
    }

    juce::Rectangle<float> widestValueText (WexRotary& knob)
    {
        const auto parameter = knob.getFirstParameterIndex();
        const auto kept = processor->getNormalized (parameter);
        juce::Rectangle<float> widest;
        for (const float value : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
        {
            setFromHost (parameter, value);
            widest = widest.getUnion (textArea (knob.getValueText(), knob.getValueFont(), knob.getValueTextBounds(),
                                                juce::Justification::centred));
        }
        setFromHost (parameter, kept);
        return widest;
    }

    static juce::Rectangle<float> divider (float x)
    {
        using namespace panel_layout;
        const auto width = dividerStroke + dividerHighlight;
        return { x - 0.5f * width, dividerTop, width, dividerBottom - dividerTop };
    }

    // The background painted at a zoom, and the plate's place in it.
    juce::Rectangle<int> plateIn (const juce::Component& painted)
    {
        return painted.getLocalArea (&background(), background().getLocalBounds());
    }
};

TEST_F (PanelGeometry, ThePlateLiesInTheBodyAndRendersAtEveryZoom)
{
    auto* body = editor->getUiBody();
    for (const double zoom : { 0.5, 1.0, 2.0, 4.0 })
    {
        SCOPED_TRACE (zoom);
        editor->setScale (zoom);

        // The part of the body the editor shows: below the header, above
        // the footer, inside the editor.
        const auto z = static_cast<float> (zoom);
        const auto shown = editor->getLocalBounds()
                               .toFloat()
                               .withTrimmedTop (40.0f * z)
                               .withTrimmedBottom (24.0f * z)
                               .getIntersection (editor->getLocalArea (body, body->getLocalBounds()).toFloat());
        const auto plate = plateIn (*editor);
        EXPECT_TRUE (shown.contains (plate.toFloat())) << plate.toString() << " in " << shown.toString();

        const auto image = paint (*editor);
        ASSERT_EQ (image.getWidth(), editor->getWidth());
        // Not blank: the light plate, a dark dial on it, the dark housing.
        const auto at = [&] (juce::Point<float> onPlate)
        {
            const auto p = editor->getLocalPoint (&background(), onPlate).roundToInt();
            return image.getPixelAt (p.x, p.y);
        };
        EXPECT_GT (at ({ 250.0f, 140.0f }).getBrightness(), 0.8f) << "the plate's band";
        EXPECT_LT (at ({ panel_layout::feedbackX + 24.0f, panel_layout::knobY + 24.0f }).getBrightness(), 0.35f)
            << "the Feedback dial";
        EXPECT_LT (at ({ panel_layout::housing.right() - 2.0f, panel_layout::housing.centreY() }).getBrightness(), 0.5f)
            << "the meters' housing";
        EXPECT_LT (at ({ panel_layout::logoRight - 20.0f, panel_layout::logoTop + 14.0f }).getBrightness(), 0.35f)
            << "the logo";
    }
}

TEST_F (PanelGeometry, EverythingLiesOnThePlateAndNoTwoControlsOverlap)
{
    const auto plate = background().getLocalBounds().toFloat();
    for (const float tempoSync : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (tempoSync);
        setFromHost (echolith::tempoSync, tempoSync);
        const auto all = footprints();
        // Seven knobs of three parts, two captions, two switches, two meters,
        // the freeze button and the logo.
        ASSERT_EQ (all.size(), 7 * 3 + 2 + 2 + 2 + 1 + 1u);
        for (const auto& item : all)
            EXPECT_TRUE (plate.reduced (4.0f).contains (item.area)) << item.name << " " << item.area.toString();

        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
            {
                // A knob's dial, caption and value stack without gaps.
                const auto sameKnob = all[i].name.upToLastOccurrenceOf (" ", false, false)
                                          == all[j].name.upToLastOccurrenceOf (" ", false, false)
                                      && all[i].name.containsChar (' ');
                if (! sameKnob)
                {
                    EXPECT_FALSE (all[i].area.intersects (all[j].area))
                        << all[i].name << " " << all[i].area.toString() << " and " << all[j].name << " "
                        << all[j].area.toString();
                }
            }
    }
}

TEST_F (PanelGeometry, TheArtsMarksStayClearOfEveryControl)
{
    using namespace panel_layout;
    std::vector<Footprint> all;
    for (const float tempoSync : { 0.0f, 1.0f })
    {
        setFromHost (echolith::tempoSync, tempoSync);
        const auto some = footprints();
        all.insert (all.end(), some.begin(), some.end());
    }

    // Each divider clears everything, with as much room to its left as to
    // its right.
    for (const float x : dividerXs)
    {
        const auto line = divider (x);
        float left = 1000.0f, right = 1000.0f;
        for (const auto& item : all)
        {
            EXPECT_FALSE (line.expanded (1.0f).intersects (item.area))
                << "the divider at " << x << " and " << item.name << " " << item.area.toString();
            if (item.area.getBottom() <= line.getY() || item.area.getY() >= line.getBottom())
                continue;
            if (item.area.getRight() <= x)
                left = juce::jmin (left, x - item.area.getRight());
            else
                right = juce::jmin (right, item.area.getX() - x);
        }
        EXPECT_NEAR (left, right, 1.0f) << "the divider at " << x;
    }

    // A well under each dial, each clear of the next and of the housing.
    const auto dials = [&]
    {
        std::vector<juce::Rectangle<float>> found;
        for (const auto& item : all)
            if (item.name.endsWith (" dial") && std::find (found.begin(), found.end(), item.area) == found.end())
                found.push_back (item.area);
        return found;
    }();
    for (const auto& dial : dials)
    {
        const auto centre = dial.getCentre();
        EXPECT_GE (wellRadius, 0.5f * dial.getWidth()) << dial.toString();
        for (const auto& other : dials)
        {
            if (other != dial)
            {
                EXPECT_GT (centre.getDistanceFrom (other.getCentre()), 2.0f * wellRadius + 1.0f)
                    << dial.toString() << " and " << other.toString();
            }
        }
        EXPECT_GT (toRectangle (housing).getX() - (centre.x + wellRadius), 1.0f) << dial.toString();
    }

    // The meters sit in the housing; the logo below it ends with it.
    for (const auto& item : all)
    {
        if (item.name == "logo")
        {
            EXPECT_LE (item.area.getRight(), housing.right()) << item.area.toString();
            EXPECT_GE (item.area.getY(), housing.bottom()) << item.area.toString();
            EXPECT_LE (item.area.getBottom(), bandTop) << item.area.toString();
        }
        else if (item.area.getX() >= housing.x && item.area.getRight() <= housing.right())
        {
            EXPECT_TRUE (toRectangle (housing).reduced (2.0f).contains (item.area)) << item.name;
        }
        else
        {
            EXPECT_FALSE (toRectangle (housing).intersects (item.area)) << item.name;
        }
    }
    for (const auto& [meter, name] : { std::pair { leftMeter, "left" }, std::pair { rightMeter, "right" } })
        EXPECT_TRUE (toRectangle (housing).reduced (2.0f).contains (toRectangle (meter))) << name;

    // The screws, the band and its vents lie off every control.
    for (const auto& item : all)
    {
        if (! item.control)
            continue;
        EXPECT_LE (item.area.getBottom(), bandTop) << item.name;
        for (const float x : { screwInset, static_cast<float> (plateWidth) - screwInset })
            for (const float y : { screwInset, static_cast<float> (plateHeight) - screwInset })
                EXPECT_FALSE (
                    juce::Rectangle<float> (x - screwRadius, y - screwRadius, 2.0f * screwRadius, 2.0f * screwRadius)
                        .intersects (item.area))
                    << item.name;
    }
}
} // namespace
