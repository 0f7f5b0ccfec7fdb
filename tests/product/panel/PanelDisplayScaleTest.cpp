#include "PanelFixture.h"

#include "framework/ui/panels/ScaledImagePanel.h"
#include "framework/ui/resources/ImageResourceHolder.h"
#include "product/panel/ProductKnob.h"

// The panel's pictures on a display that draws every window at twice its
// size, as a HiDPI desktop does: JUCE's global scale, which a window on the
// desktop takes for its own. Each picture is the one for the pixels it
// covers on the screen, so the panel at full size there is the panel at
// 200 % on a plain display.
namespace
{
struct ScaleCase
{
    float displayScale;
    double zoom;
    const char* background;
    int knobStrip;
};

class PanelDisplayScale : public PanelFixture<UiWindowTest>, public testing::WithParamInterface<ScaleCase>
{
protected:
    void SetUp() override
    {
        PanelFixture<UiWindowTest>::SetUp();
        juce::Desktop::getInstance().setGlobalScaleFactor (GetParam().displayScale);
    }

    void TearDown() override
    {
        editor.reset();
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        PanelFixture<UiWindowTest>::TearDown();
    }
};

class PanelOnTwiceThePixels : public PanelFixture<UiWindowTest>
{
protected:
    void TearDown() override
    {
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        PanelFixture<UiWindowTest>::TearDown();
    }
};

TEST_P (PanelDisplayScale, EveryPictureIsChosenForThePixelsItCoversOnTheScreen)
{
    const auto& c = GetParam();
    editor->setScale (c.zoom);
    openWindow (*editor);

    // The knob is 48 units high in a body drawn 1.584 times larger: 76 pixels
    // at full size, which the 128-pixel strip covers, and 152 at twice that.
    // The plate is 158 units high: 250 pixels, or 500.
    auto& plate = static_cast<ScaledImagePanel&> (background());
    EXPECT_EQ (plate.getImageToPaint(), ImageResourceHolder::getInstance()->getImage (
                                            "plugin/background--" + juce::String (c.background) + ".png"));
    for (const int id : { 20012, 20005, 20009 })
    {
        auto* knob = dynamic_cast<ProductKnob*> (widget (id));
        ASSERT_NE (knob, nullptr);
        EXPECT_EQ (knob->getChosenFilmstripSize(), c.knobStrip) << id;
    }
}

// Full size on the display of twice the pixels, painted as that display
// shows it, against 200 % painted at its own size on a plain one: the same
// pictures at the same scale give the same pixels, where pictures of half
// the size stretched drew soft edges on every knob and screw.
TEST_F (PanelOnTwiceThePixels, AtFullSizeThePanelIsAsSharpAsAtTwoHundredPercent)
{
    juce::Desktop::getInstance().setGlobalScaleFactor (2.0f);
    openWindow (*editor);
    const auto hiDpi = paint (*editor, 2.0f);
    juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
    editor->setScale (2.0);
    const auto plain = paint (*editor);
    saveScreenshot (hiDpi, "panel-hidpi-100");
    saveScreenshot (plain, "panel-plain-200");

    const auto plate = editor->getLocalArea (&background(), background().getLocalBounds());
    ASSERT_EQ (hiDpi.getBounds(), plain.getBounds());
    int differing = 0;
    for (int y = plate.getY(); y < plate.getBottom(); ++y)
        for (int x = plate.getX(); x < plate.getRight(); ++x)
            if (! coloursNear (hiDpi.getPixelAt (x, y), plain.getPixelAt (x, y), 8))
                ++differing;
    EXPECT_LT (differing, plate.getWidth() * plate.getHeight() / 1000) << differing << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P (Displays, PanelDisplayScale,
                          testing::Values (ScaleCase { 1.0f, 1.0, "sm", 128 }, ScaleCase { 2.0f, 1.0, "md", 256 },
                                           ScaleCase { 1.0f, 2.0, "md", 256 }, ScaleCase { 2.0f, 0.5, "sm", 128 }));
} // namespace
