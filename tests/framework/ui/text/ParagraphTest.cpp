/*
 * Checks how Paragraph sizes itself: fitToWidth takes the asked width as an upper limit and sets
 * the bounds from the wrapped text, measured here against the regular font.
 */
#include "framework/ui/text/Paragraph.h"

#include "framework/ui/resources/FontHolder.h"
#include "support/UiTest.h"

#include <cmath>

using ParagraphTest = UiTest;

TEST_F (ParagraphTest, ShortTextTakesItsOwnWidthAndOneLine)
{
    const auto font = FontHolder::getInstance()->getRegularFont();
    Paragraph paragraph;
    paragraph.setText ("Short help");

    // The text is far narrower than 300, so the width shrinks to the text, rounded up to whole
    // pixels.
    paragraph.fitToWidth (300);

    EXPECT_NEAR (paragraph.getWidth(), std::ceil (font.getStringWidthFloat ("Short help")), 1.0);
    EXPECT_EQ (paragraph.getHeight(), int (std::ceil (font.getHeight())));
}

TEST_F (ParagraphTest, LongTextWrapsIntoSeveralLinesNoWiderThanAsked)
{
    const auto font = FontHolder::getInstance()->getRegularFont();
    Paragraph paragraph;
    paragraph.setText ("A key binding runs its command wherever the focus is in the editor, "
                       "unless a text field has the focus and takes the key for itself.");

    paragraph.fitToWidth (300);

    // A wrapped line's trailing space counts in the width.
    EXPECT_LE (paragraph.getWidth(), 300 + int (std::ceil (font.getStringWidthFloat (" "))));
    // Two line heights are the least that proves a wrap.
    EXPECT_GE (paragraph.getHeight(), int (std::ceil (2 * font.getHeight())));
}

TEST_F (ParagraphTest, SetTextAloneKeepsTheSize)
{
    Paragraph paragraph;
    paragraph.setText ("One");
    paragraph.fitToWidth (300);
    const auto size = paragraph.getBounds();

    // Only fitToWidth resizes, so callers must run it again after changing the text.
    paragraph.setText ("A much longer text than before");

    EXPECT_EQ (paragraph.getBounds(), size);
}
