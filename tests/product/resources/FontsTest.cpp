/*
 * Loads each packaged font from its bytes and checks that it reports the expected family and style
 * and can measure text, then checks that the readme names the licence and both families.
 */
#include "tests/support/ResourceFiles.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

using namespace testing_resources;

namespace
{
struct FontCase
{
    const char* file;
    const char* family;
    const char* style;
};

class PackagedFont : public ::testing::TestWithParam<FontCase>
{
    // Keeps JUCE initialised while a case runs, since each case builds its own fixture.
    juce::ScopedJuceInitialiser_GUI gui;
};

TEST_P (PackagedFont, LoadsAsTheTypefaceItIsNamedFor)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (resourceFile ("plugin", GetParam().file).loadFileAsData (bytes)) << GetParam().file;
    const auto typeface = juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());
    ASSERT_NE (typeface, nullptr) << GetParam().file;
    // The names come from the font's own data, not from its file: Font-Light.ttf has to report
    // Lato. The comparison minds capitals, so the styles Semibold and SemiBold in the list below
    // are not interchangeable.
    EXPECT_EQ (typeface->getName(), juce::String (GetParam().family));
    EXPECT_EQ (typeface->getStyle(), juce::String (GetParam().style));

    const juce::Font font (typeface);
    // A width above zero shows that the typeface yields glyph measurements for letters, digits and
    // signs like those of the panel.
    EXPECT_GT (font.getStringWidthFloat ("FEEDBACK 1/8."), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (AllFonts, PackagedFont,
                          ::testing::Values (FontCase { "Font-Light.ttf", "Lato", "Light" },
                                             FontCase { "Font-Regular.ttf", "Lato", "Regular" },
                                             FontCase { "Font-Semibold.ttf", "Lato", "Semibold" },
                                             FontCase { "Font-Bold.ttf", "Lato", "Bold" },
                                             FontCase { "SourceSansPro-Regular.ttf", "Source Sans Pro", "Regular" },
                                             FontCase { "SourceSansPro-Semibold.ttf", "Source Sans Pro", "SemiBold" }));

TEST (PackagedFonts, TheirLicenceTravelsWithThem)
{
    const auto text = resourceFile ("plugin", "readme.txt").loadFileAsString();
    EXPECT_TRUE (text.contains ("SIL OPEN FONT LICENSE Version 1.1"));
    EXPECT_TRUE (text.contains ("Lato"));
    EXPECT_TRUE (text.contains ("Source Sans Pro"));
}
}
