/*
 * Checks the heights FontHolder gives its fonts, the typefaces they share and the error for a face
 * that no package holds. The fixture packs one TrueType file from the machine under two names and
 * registers the package through ScopedUiResources, which empties the font cache around each test.
 * Tests on the fixture are skipped where that file cannot be read; the table of heights needs no
 * font.
 */
#include "tests/framework/ui/resources/ScopedUiResources.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/core/ErrorText.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <stdexcept>

namespace
{
// Any TrueType face serves; the packages' own faces may not be packed yet.
std::string someTypefaceFile()
{
    const juce::File face ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    juce::MemoryBlock bytes;
    if (! face.loadFileAsData (bytes))
        return {};
    // The length is passed because font data contains zero bytes, at which a plain C string would
    // end.
    return std::string (static_cast<const char*> (bytes.getData()), bytes.getSize());
}

class FontHolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (face.empty())
            GTEST_SKIP() << "no TrueType face on this machine";
    }

    // The order of these members matters: plugin is built from face and resources from plugin, and
    // on the way out resources goes first, while the package bytes and JUCE still exist.
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    const std::string face = someTypefaceFile();
    const PackageBytes plugin = packageOf ({ { "Font-Regular.ttf", face }, { "SourceSansPro-Semibold.ttf", face } });
    const ScopedUiResources resources { { embed ("plugin.bpk", plugin) } };
};
} // namespace

struct HeightStep
{
    int step;
    float height;
};

class ScaledFontHeight : public testing::TestWithParam<HeightStep>
{
};

// The values follow 14.5 * 2^(step / 13): step 13 gives 29, step -13 gives 7.25 and step 1 gives
// 14.5 * 1.05477 = 15.2941.
TEST_P (ScaledFontHeight, DoublesEveryThirteenSteps)
{
    EXPECT_NEAR (scaledFontHeight (GetParam().step), GetParam().height, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P (Steps, ScaledFontHeight,
                          testing::Values (HeightStep { 0, 14.5f }, HeightStep { 13, 29.0f }, HeightStep { -13, 7.25f },
                                           HeightStep { 1, 15.294108f }, HeightStep { 26, 58.0f }));

TEST_F (FontHolderTest, DefaultAndRegularShareOneTypefaceAtTheBaseHeight)
{
    auto* fonts = FontHolder::getInstance();
    const auto regular = fonts->getRegularFont();
    const auto byDefault = fonts->getDefaultFont();
    ASSERT_NE (regular.getTypefacePtr(), nullptr);
    EXPECT_EQ (byDefault.getTypefacePtr(), regular.getTypefacePtr());
    EXPECT_EQ (regular.getHeight(), 14.5f);
    EXPECT_EQ (byDefault.getHeight(), 14.5f);
}

TEST_F (FontHolderTest, NamedFacesLoadOnceAndTheLabelFontIsTen)
{
    auto* fonts = FontHolder::getInstance();
    const auto first = fonts->getFont ("SourceSansPro-Semibold");
    EXPECT_EQ (fonts->getFont ("SourceSansPro-Semibold").getTypefacePtr(), first.getTypefacePtr());
    EXPECT_EQ (first.getHeight(), 14.5f);

    const auto label = getPanelLabelFont();
    EXPECT_EQ (label.getHeight(), 10.0f);
    EXPECT_EQ (label.getTypefacePtr(), first.getTypefacePtr());
}

TEST_F (FontHolderTest, AMissingFaceThrowsEveryTime)
{
    auto* fonts = FontHolder::getInstance();
    // The second round shows that a failed load leaves nothing behind that a later request would
    // get instead of the error.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_EQ (errorOf ([&] { fonts->getFont ("NoSuchFace"); }), "Could not find file NoSuchFace.ttf");
        EXPECT_EQ (errorOf ([&] { fonts->getBoldFont(); }), "Could not find file Font-Bold.ttf");
    }
}
