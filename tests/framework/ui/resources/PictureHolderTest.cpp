#include "tests/framework/core/resources/CountingHolder.h"
#include "tests/framework/ui/resources/ScopedUiResources.h"
#include "framework/core/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace
{
std::string pngOfSize (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
}

class PictureHolderTest : public testing::Test
{
protected:
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    const PackageBytes framework =
        packageOf ({ { "undo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                                   R"(<path d="M1 1 L7 1 L7 7 Z" fill="#000"/></svg>)" } });
    const PackageBytes plugin =
        packageOf ({ { "dot.png", pngOfSize (3, 2) }, { "noise.bin", "\x01\x02\x03 neither picture nor drawing" } });
    const ScopedUiResources resources { { embed ("framework.bpk", framework), embed ("plugin.bpk", plugin) } };
};
} // namespace

TEST_F (PictureHolderTest, TwoDrawingRequestsGetIndependentCopiesParsedOnce)
{
    Counting<SvgResourceHolder, juce::Drawable> holder;
    const auto first = holder.getDrawable ("framework/undo.svg");
    const auto second = holder.getDrawable ("framework/undo.svg");
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_NE (first.get(), second.get());
    EXPECT_NE (dynamic_cast<juce::DrawableComposite*> (first.get()), nullptr);
    EXPECT_EQ (holder.made, 1);

    first->setAlpha (0.25f);
    EXPECT_EQ (second->getAlpha(), 1.0f);
    EXPECT_EQ (holder.get ("framework/undo.svg")->getAlpha(), 1.0f);
}

TEST_F (PictureHolderTest, BytesThatMakeNoDrawingAreKeptAsNone)
{
    Counting<SvgResourceHolder, juce::Drawable> holder;
    EXPECT_EQ (holder.getDrawable ("plugin/noise.bin"), nullptr);
    EXPECT_EQ (holder.getDrawable ("plugin/noise.bin"), nullptr);
    EXPECT_EQ (holder.made, 1);
}

TEST_F (PictureHolderTest, ImagesDecodeOnceAndUndecodableBytesStayNull)
{
    auto* holder = ImageResourceHolder::getInstance();
    const auto& dot = holder->getImage ("plugin/dot.png");
    EXPECT_EQ (dot.getBounds(), juce::Rectangle<int> (0, 0, 3, 2));
    EXPECT_EQ (&holder->getImage ("plugin/dot.png"), &dot);

    const auto& noise = holder->getImage ("plugin/noise.bin");
    EXPECT_TRUE (noise.isNull());
    EXPECT_EQ (&holder->getImage ("plugin/noise.bin"), &noise);
}

TEST_F (PictureHolderTest, SingletonsAreMadeAgainAfterDeletion)
{
    const auto* first = SvgResourceHolder::getInstance();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (SvgResourceHolder::getInstance(), first);
    SvgResourceHolder::deleteInstance();
    EXPECT_EQ (SvgResourceHolder::getInstanceWithoutCreating(), nullptr);
    ASSERT_NE (SvgResourceHolder::getInstance(), nullptr);
    EXPECT_NE (SvgResourceHolder::getInstance()->getDrawable ("framework/undo.svg"), nullptr);
}
