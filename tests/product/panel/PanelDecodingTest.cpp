/*
 * Measures how much picture decoding a paint of the panel causes, by reading the shared picture
 * cache before and after the editor is painted into an off-screen image. The helpers fetch
 * pictures by name from the process-wide ImageResourceHolder, the one the fixture empties, and ask
 * each how much of it is decoded. A test therefore paints first and reads the counts afterwards,
 * and compares them size by size. The last test also checks pixels, both of the decoded frame and
 * of the painted knob, against the packaged file.
 */
#include "PanelFixture.h"

#include "framework/ui/controls/FilmstripFrames.h"
#include "framework/ui/panels/ScaledImagePanel.h"
#include "framework/ui/resources/DeferredPixelData.h"
#include "framework/ui/resources/FilmstripPixelData.h"
#include "framework/ui/resources/ImageResourceHolder.h"
#include "product/panel/ProductKnob.h"
#include "tests/support/ResourceFiles.h"

#include <array>

// Opening the panel decodes only the pictures its zoom draws, once for
// every editor of the process; a new zoom decodes what it needs then.
namespace
{
// A new editor over an empty picture cache, whatever earlier tests drew.
class PanelDecoding : public PanelFixture<UiTest>
{
protected:
    PanelDecoding()
    {
        // The base fixture has already opened an editor. It goes before the holder does, and the
        // new one opens last so that its pictures come from the fresh holder.
        editor.reset();
        ImageResourceHolder::deleteInstance();
        openEditor();
    }
};

// The order matters: the tests address sizes by position, so index 2 is "lg" and index 3 is "xl".
const std::array<const char*, 4> decodingSizes { "sm", "md", "lg", "xl" };

juce::Image knobStrip (const char* size)
{
    return ImageResourceHolder::getInstance()->getFilmstrip (juce::String ("plugin/rotary--") + size,
                                                             WexRotary::numFrames);
}

// Frames made so far of each knob size, in the order of decodingSizes.
std::array<int, 4> decodedKnobFrames()
{
    std::array<int, 4> counts {};
    for (size_t i = 0; i < decodingSizes.size(); ++i)
        counts[i] = FilmstripFrames::of (knobStrip (decodingSizes[i]))->getDecodedFrameCount();
    return counts;
}

std::array<bool, 4> decodedBackgrounds()
{
    std::array<bool, 4> decoded {};
    for (size_t i = 0; i < decodingSizes.size(); ++i)
    {
        const auto image = ImageResourceHolder::getInstance()->getImage (juce::String ("plugin/background--")
                                                                         + decodingSizes[i] + ".png");
        // Pixel data of any other type, or none, counts as decoded, so a background that stopped
        // being deferred fails the tests that expect false.
        const auto* pixels = dynamic_cast<DeferredPixelData*> (image.getPixelData());
        decoded[i] = pixels == nullptr || pixels->isDecoded();
    }
    return decoded;
}

juce::Image paintWhole (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

TEST_F (PanelDecoding, AtOneHundredPercentOnlyTheLargeKnobFramesShownAndTheSmallBackgroundAreDecoded)
{
    EXPECT_EQ (decodedKnobFrames(), (std::array<int, 4> { 0, 0, 0, 0 })) << "nothing before the first paint";
    EXPECT_EQ (decodedBackgrounds(), (std::array<bool, 4> { false, false, false, false }));

    paintWhole (*editor);
    const auto frames = decodedKnobFrames();
    EXPECT_EQ (frames[0] + frames[1] + frames[3], 0);
    EXPECT_GT (frames[2], 0);
    EXPECT_LE (frames[2], 8) << "one frame for each knob at most";
    EXPECT_EQ (decodedBackgrounds(), (std::array<bool, 4> { true, false, false, false }));
    // Frame counts alone would not reveal a strip decoded in full, so the strip's own pixel data
    // is asked too.
    for (const auto* size : decodingSizes)
        EXPECT_FALSE (FilmstripPixelData::of (knobStrip (size))->isDecoded()) << "the whole strip " << size;
}

TEST_F (PanelDecoding, ASecondEditorOfTheProcessDecodesNothingNew)
{
    paintWhole (*editor);
    const auto frames = decodedKnobFrames();

    // Declared before its editor, so the processor is destroyed after it.
    std::unique_ptr<PluginProcess> other (static_cast<PluginProcess*> (createPluginFilter()));
    std::unique_ptr<UIEditor> second (static_cast<UIEditor*> (other->createEditor()));
    paintWhole (*second);
    EXPECT_EQ (decodedKnobFrames(), frames);
    EXPECT_EQ (decodedBackgrounds(), (std::array<bool, 4> { true, false, false, false }));

    auto& mine = static_cast<ScaledImagePanel&> (background());
    auto& theirs = static_cast<ScaledImagePanel&> (*second->findWidget (UIEditor::backgroundId));
    // Compares addresses, not colours: both panels must hold the same pixel data object.
    EXPECT_EQ (mine.getImageToPaint().getPixelData(), theirs.getImageToPaint().getPixelData());
}

TEST_F (PanelDecoding, ZoomingToTwoHundredPercentDecodesTheExtraLargeFramesAndDrawsThem)
{
    // This paint at 100 % decodes the "sm" background, which is why two backgrounds are expected
    // below.
    paintWhole (*editor);
    editor->setScale (2.0);
    const auto painted = paintWhole (*editor);
    EXPECT_GT (decodedKnobFrames()[3], 0);
    EXPECT_EQ (decodedBackgrounds(), (std::array<bool, 4> { true, true, false, false }));

    // The Feedback knob's frame is the packaged picture of its value, and
    // the painted knob shows it.
    auto* knob = dynamic_cast<ProductKnob*> (widget (20005));
    ASSERT_NE (knob, nullptr);
    ASSERT_EQ (knob->getChosenFilmstripSize(), 256);
    // Truncates: a value of 0.5 gives 127.5 and so frame 127.
    const int index = juce::jlimit (0, 255, int (knob->getValue() * 255.0f));
    const auto expected = juce::ImageFileFormat::loadFrom (
        testing_resources::resourceFile ("plugin", "rotary--xl/" + juce::String (index) + ".png"));
    ASSERT_TRUE (expected.isValid());
    const auto& frame = FilmstripFrames::of (knobStrip ("xl"))->getFrame (index);
    for (const auto& [x, y] : { std::pair { 128, 128 }, { 60, 200 }, { 200, 60 }, { 0, 0 } })
        EXPECT_EQ (frame.getPixelAt (x, y).getARGB(), expected.getPixelAt (x, y).getARGB()) << x << ", " << y;

    const auto area = editor->getLocalArea (knob, knob->getKnobBounds());
    // Fractions reach the same spot in both pictures whatever the painted size: 0.3 and 0.7 give
    // pixel 76, 179 of the 256-pixel frame.
    for (const auto& [fx, fy] : { std::pair { 0.5f, 0.5f }, { 0.3f, 0.7f }, { 0.75f, 0.25f } })
    {
        const auto shown = painted.getPixelAt (area.getX() + int (fx * float (area.getWidth())),
                                               area.getY() + int (fy * float (area.getHeight())));
        const auto drawn = expected.getPixelAt (int (fx * 256.0f), int (fy * 256.0f));
        // A translucent pixel would be blended with the plate beneath, so only opaque ones can be
        // compared.
        if (drawn.getAlpha() == 255)
        {
            EXPECT_TRUE (coloursNear (shown, drawn, 24)) << fx << ", " << fy;
        }
    }
}
}
