/*
 * Checks colours, fonts, caret placement, text editor backgrounds and alert boxes of the look and
 * feel by reading back single pixels, bounds and font data. The focus tests go through
 * WexTextFocus, which puts an editor in a real window, since the outline under test depends on
 * keyboard focus. The WexText tests call the methods of look() directly and hand them an image or
 * a component of their own. Expected colours come partly from the theme by index and partly as
 * fixed values, so a change of scheme has to be made here too.
 */
#include "framework/ui/lookandfeel/TheCaretComponent.h"
#include "framework/ui/theme/Theme.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"
#include "WexLook.h"
#include "support/UiTest.h"

namespace
{
using WexText = UiTest;

class WexTextFocus : public UiWindowTest
{
protected:
    // A focused editor painted on its own.
    juce::Image paintFocused (juce::TextEditor& editor)
    {
        // The size fixes the sample points of the tests: (60, 0) is the middle of the top edge,
        // (60, 12) the centre and (0, 0) a corner.
        editor.setSize (120, 24);
        openWindow (editor);
        // An ASSERT would not compile in a method that returns a value, so a failed focus is
        // recorded and the editor is painted all the same.
        EXPECT_TRUE (focus (editor));
        return paint (editor);
    }

    const juce::Colour background { 0xff4a4a4a };
};
} // namespace

TEST_F (WexTextFocus, FocusedEditorIsOutlined)
{
    juce::TextEditor editor;
    const auto image = paintFocused (editor);
    EXPECT_TRUE (coloursNear (image.getPixelAt (60, 0), theme::getColour (4), 40));
    EXPECT_TRUE (coloursNear (image.getPixelAt (60, 12), background));
    // The rounded background leaves the corner pixel partly empty.
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255);
}

TEST_F (WexTextFocus, HasNoHighlightIsSquareWithoutOutline)
{
    juce::TextEditor editor;
    editor.getProperties().set ("has-no-highlight", true);
    const auto image = paintFocused (editor);
    // A corner in the full background colour is the proof of a square shape: with rounding this
    // same pixel is partly transparent.
    EXPECT_TRUE (coloursNear (image.getPixelAt (0, 0), background));
    EXPECT_TRUE (coloursNear (image.getPixelAt (60, 0), background));
}

TEST_F (WexTextFocus, ReadOnlyFocusedEditorHasNoOutline)
{
    juce::TextEditor editor;
    editor.setReadOnly (true);
    // The editor is still focused here, so a missing outline is due to the read-only state and not
    // to missing focus.
    const auto image = paintFocused (editor);
    EXPECT_TRUE (coloursNear (image.getPixelAt (60, 0), background));
}

TEST_F (WexText, TransparentBackgroundDrawsNothing)
{
    juce::TextEditor editor;
    editor.setSize (50, 20);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    // The image starts cleared, so an alpha of 0 at the centre means that the fill left no trace.
    juce::Image image (juce::Image::ARGB, 50, 20, true);
    juce::Graphics g (image);
    look().fillTextEditorBackground (g, 50, 20, editor);
    EXPECT_EQ (image.getPixelAt (25, 10).getAlpha(), 0);
}

TEST_F (WexText, CaretIsOnePixelLeftOfTheCharacter)
{
    juce::TextEditor editor;
    // The look hands over a new component that the caller must delete, hence the unique_ptr.
    const std::unique_ptr<juce::CaretComponent> caret (look().createCaretComponent (&editor));
    ASSERT_NE (dynamic_cast<TheCaretComponent*> (caret.get()), nullptr);
    caret->setCaretPosition ({ 10, 5, 2, 14 });
    // From x 10 the caret moves to 9 and its width of 2 becomes 1, while y and height are kept.
    EXPECT_EQ (caret->getBounds(), juce::Rectangle<int> (9, 5, 1, 14));
    EXPECT_EQ (caret->findColour (juce::CaretComponent::caretColourId), juce::Colours::white);
}

TEST_F (WexText, SchemeColours)
{
    EXPECT_EQ (look().findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff272731));
    EXPECT_EQ (look().findColour (juce::TextButton::buttonOnColourId), theme::getColour (4));
    EXPECT_EQ (look().findColour (juce::ListBox::backgroundColourId), theme::getColour (1));
    // Kept from JUCE's V2 scheme, and drawn with below.
    EXPECT_EQ (look().findColour (juce::AlertWindow::outlineColourId), juce::Colour (0xff666666));
    EXPECT_FALSE (look().isUsingNativeAlertWindows());
    // JUCE 7's own colours for the file browser's boxes follow the scheme.
    EXPECT_EQ (look().findColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId),
               juce::Colour (0xff4a4a4a));
    EXPECT_EQ (look().findColour (juce::FileBrowserComponent::currentPathBoxTextColourId), theme::getColour (5));
}

struct FontCase
{
    const char* where;
    std::function<juce::Font()> font;
    float height;
    bool bold;
};

TEST_F (WexText, FontsComeFromTheHolderAtTheirSteps)
{
    juce::ComboBox box;
    // The combo box entry captures box by reference, so box has to outlive the table.
    const std::vector<FontCase> cases {
        { "alert title", [] { return look().getAlertWindowTitleFont(); }, 16.13f, true },
        { "alert message", [] { return look().getAlertWindowMessageFont(); }, 14.5f, false },
        { "alert", [] { return look().getAlertWindowFont(); }, 14.5f, false },
        { "popup menu", [] { return look().getPopupMenuFont(); }, 15.29f, false },
        { "combo box", [&box] { return look().getComboBoxFont (box); }, 14.5f, false },
    };
    for (const auto& c : cases)
    {
        const auto font = c.font();
        EXPECT_NEAR (font.getHeight(), c.height, 0.01f) << c.where;
        const auto expected = c.bold ? theme::boldFont() : theme::regularFont();
        // Equal pointers mean the very same typeface, which a comparison of names or heights would
        // not show.
        EXPECT_EQ (font.getTypefacePtr(), expected.getTypefacePtr()) << c.where;
    }
}

TEST_F (WexText, AlertBoxIsFlatWithAGreyOutline)
{
    if (! displayOpened())
        return;
    const std::unique_ptr<juce::AlertWindow> alert (
        look().createAlertWindow ("Title", "Message", "OK", {}, {}, juce::MessageBoxIconType::WarningIcon, 1, nullptr));
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (look().getAlertWindowButtonHeight(), 24);
    alert->setSize (200, 100);
    juce::Image image (juce::Image::ARGB, 200, 100, true);
    {
        // The inner scope destroys the Graphics before the pixels are read, so that drawing is
        // complete by then.
        juce::Graphics g (image);
        juce::TextLayout layout;
        look().drawAlertBox (g, *alert, { 10, 10, 100, 20 }, layout);
    }
    EXPECT_EQ (image.getPixelAt (0, 50), juce::Colour (0xff666666));
    // This point lies outside the text area, which spans x 10 to 110 and y 10 to 30, so it shows
    // the plain fill.
    EXPECT_EQ (image.getPixelAt (150, 80), theme::getColour (0));
}
