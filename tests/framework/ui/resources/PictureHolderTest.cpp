/*
 * Checks that the drawing and image holders make each resource once, remember bytes they cannot
 * read, and put off decoding a PNG until its pixels are read. The fixture builds its pictures in
 * memory, packs them with an SVG and some noise into two packages and registers these through
 * ScopedUiResources. Resource names start with the package, as in plugin/dot.png. Drawings are
 * handed out as copies, images by reference to the stored one.
 */
#include "tests/framework/core/resources/CountingHolder.h"
#include "tests/framework/ui/resources/ScopedUiResources.h"
#include "framework/core/TemporaryHome.h"

#include "framework/ui/resources/DeferredPixelData.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <tuple>

namespace
{
std::string pngOf (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
}

std::string pngOfSize (int width, int height)
{
    // The last argument clears the image, so each of its pixels is fully transparent; the decoding
    // test expects 0 from dot.png for that reason.
    return pngOf (juce::Image (juce::Image::ARGB, width, height, true));
}

std::string opaquePng()
{
    // RGB has no alpha channel, so the PNG reads back as RGB while dot.png reads back as ARGB.
    juce::Image image (juce::Image::RGB, 4, 3, false);
    image.clear (image.getBounds(), juce::Colour (0xff336699));
    return pngOf (image);
}

class PictureHolderTest : public testing::Test
{
protected:
    // resources is declared last because it is made from the two packages above it, and so it is
    // also the first to be destroyed.
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    const PackageBytes framework =
        packageOf ({ { "undo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                                   R"(<path d="M1 1 L7 1 L7 7 Z" fill="#000"/></svg>)" } });
    const PackageBytes plugin = packageOf ({ { "dot.png", pngOfSize (3, 2) },
                                             { "flat.png", opaquePng() },
                                             { "noise.bin", "\x01\x02\x03 neither picture nor drawing" } });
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
    // Two requests made one drawing: the holder parses once and copies the result.
    EXPECT_EQ (holder.made, 1);

    // Fading one copy must reach neither the other copy nor the drawing the holder keeps.
    first->setAlpha (0.25f);
    EXPECT_EQ (second->getAlpha(), 1.0f);
    EXPECT_EQ (holder.get ("framework/undo.svg")->getAlpha(), 1.0f);
}

TEST_F (PictureHolderTest, BytesThatMakeNoDrawingAreKeptAsNone)
{
    Counting<SvgResourceHolder, juce::Drawable> holder;
    EXPECT_EQ (holder.getDrawable ("plugin/noise.bin"), nullptr);
    EXPECT_EQ (holder.getDrawable ("plugin/noise.bin"), nullptr);
    // A failed parse is stored as well, so the second request does not try the bytes again.
    EXPECT_EQ (holder.made, 1);
}

TEST_F (PictureHolderTest, ImagesDecodeOnceAndUndecodableBytesStayNull)
{
    auto* holder = ImageResourceHolder::getInstance();
    const auto& dot = holder->getImage ("plugin/dot.png");
    EXPECT_EQ (dot.getBounds(), juce::Rectangle<int> (0, 0, 3, 2));
    // Equal addresses show that the second call returned the stored image. The null image below is
    // kept the same way.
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
    // getInstance would make a new holder here, so the check uses the call that does not.
    EXPECT_EQ (SvgResourceHolder::getInstanceWithoutCreating(), nullptr);
    // The new holder is not compared with first, since it may be given the address of the deleted
    // one.
    ASSERT_NE (SvgResourceHolder::getInstance(), nullptr);
    EXPECT_NE (SvgResourceHolder::getInstance()->getDrawable ("framework/undo.svg"), nullptr);
}

// A PNG's size and format come from its header; its pixels are decoded the
// first time they are read, once, for every holder of the image.
TEST_F (PictureHolderTest, APngIsDecodedWhenFirstReadNotWhenAskedFor)
{
    // The fixture has emptied the holder, so dot.png is undecoded here even if an earlier test
    // read its pixels.
    auto* holder = ImageResourceHolder::getInstance();
    for (const auto& [name, format, width, height] : { std::tuple { "plugin/flat.png", juce::Image::RGB, 4, 3 },
                                                       std::tuple { "plugin/dot.png", juce::Image::ARGB, 3, 2 } })
    {
        SCOPED_TRACE (name);
        // Copying a juce::Image shares its pixel data, so a read through this copy also decodes
        // the image in the holder.
        const auto image = holder->getImage (name);
        const auto* pixels = dynamic_cast<DeferredPixelData*> (image.getPixelData());
        ASSERT_NE (pixels, nullptr);
        EXPECT_EQ (image.getFormat(), format);
        EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, width, height));
        EXPECT_FALSE (pixels->isDecoded());
        const auto expected = format == juce::Image::RGB ? 0xff336699u : 0u;
        // The last pixel is (3, 2) for flat.png and (2, 1) for dot.png. This read is what triggers
        // the decoding.
        EXPECT_EQ (image.getPixelAt (width - 1, height - 1).getARGB(), expected);
        EXPECT_TRUE (pixels->isDecoded());
        EXPECT_EQ (holder->getImage (name).getPixelData(), image.getPixelData());
    }
}
