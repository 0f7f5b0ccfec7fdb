/*
 * Checks how the shared look draws and lays out trees, table headers, file browsers, combo boxes
 * and call-outs. Small helpers draw one column or one file row on a transparent image and give the
 * image back. The tests then compare exact pixels where a shape is solid, or search an area with
 * hasColour where text and arrow edges are blended and no single pixel can be relied on. Layout
 * tests build the real JUCE component and compare the bounds of its children.
 */
#include "framework/ui/theme/Theme.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"
#include "WexLook.h"
#include "support/UiTest.h"

namespace
{
// Looks for one pixel near the colour and stops at the first match. The area's right and bottom
// edges are exclusive, and it must lie where the caller expects the drawing. A wide tolerance lets
// thin, blended glyphs count as found; in a check that something is absent it makes the test
// stricter.
bool hasColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 2)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (coloursNear (image.getPixelAt (x, y), colour, tolerance))
                return true;
    return false;
}

// Draws column 1, neither hovered nor pressed, so that width and sort flags are all that changes
// between pictures.
juce::Image drawColumn (int width, int flags)
{
    juce::TableHeaderComponent header;
    juce::Image image (juce::Image::ARGB, width, 30, true);
    juce::Graphics g (image);
    look().drawTableHeaderColumn (g, header, "Name", 1, width, 30, false, false, flags);
    return image;
}

// A file list to draw rows for; its folder is never scanned.
struct FileList
{
    // The order of these three matters: the contents refer to the thread and the list refers to
    // the contents, so each must outlive the one below it.
    juce::TimeSliceThread thread { "file list" };
    juce::DirectoryContentsList contents { nullptr, thread };
    juce::FileListComponent list { contents };
};

// Draws an unselected row with no icon passed in, so an icon in the picture can come only from the
// look itself.
juce::Image drawRow (int width, bool isDirectory)
{
    FileList files;
    juce::Image image (juce::Image::ARGB, width, 30, true);
    juce::Graphics g (image);
    look().drawFileBrowserRow (g, width, 30, juce::File(), "name.xml", nullptr, "12 KB", "1 Jan 2024", isDirectory,
                               false, 0, files.list);
    return image;
}

using WexLists = UiTest;
using WexListsFocus = UiWindowTest;
} // namespace

TEST_F (WexLists, TreesAreIndented12WithoutLines)
{
    juce::TreeView tree;
    EXPECT_EQ (look().getTreeViewIndentSize (tree), 12);
    EXPECT_FALSE (look().areLinesDrawnForTreeView (tree));
}

TEST_F (WexLists, DisclosureTrianglePointsRightThenDown)
{
    const auto draw = [] (bool isOpen)
    {
        juce::Image image (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (image);
        look().drawTreeviewPlusMinusBox (g, { 0.0f, 0.0f, 20.0f, 20.0f }, juce::Colours::red, isOpen, true);
        return image;
    };
    // The triangle spans (7.5, 6.5) to (14.5, 13.5).
    const auto closed = draw (false);
    // Closed, the triangle is tall at its left edge and ends in a point on the right, so (8, 10)
    // is filled and (13, 7) is clear. Open, it is wide at the top, which swaps the result for the
    // upper right. Red is passed in as the background, and the exact comparison would show it if
    // it were used for the fill.
    EXPECT_EQ (closed.getPixelAt (8, 10), theme::getColour (9));
    EXPECT_EQ (closed.getPixelAt (13, 7).getAlpha(), 0);
    const auto open = draw (true);
    EXPECT_EQ (open.getPixelAt (13, 7), theme::getColour (9));
    EXPECT_EQ (open.getPixelAt (8, 12).getAlpha(), 0);
}

TEST_F (WexLists, TableHeaderColumnsFollowTheirWidth)
{
    const auto white = theme::getColour (5);
    // Unsorted: text only.
    auto image = drawColumn (100, 0);
    EXPECT_TRUE (hasColour (image, { 6, 1, 94, 28 }, white, 60));
    // Sorted forwards, wide: arrow up at 5..13, text from 18.
    image = drawColumn (100, juce::TableHeaderComponent::sortedForwards);
    EXPECT_TRUE (hasColour (image, { 5, 5, 8, 20 }, white));
    EXPECT_TRUE (hasColour (image, { 18, 1, 82, 28 }, white, 60));
    // 14 wide: an arrow 4 wide and no text.
    image = drawColumn (14, juce::TableHeaderComponent::sortedBackwards);
    EXPECT_TRUE (hasColour (image, { 5, 5, 4, 20 }, white, 60));
    EXPECT_FALSE (hasColour (image, { 10, 1, 3, 28 }, white, 60));
    // 10 wide: neither arrow nor text.
    image = drawColumn (10, juce::TableHeaderComponent::sortedForwards);
    // The search stops at x 8, because the last pixel column holds the dark divider checked below.
    // The tolerance of 120 makes even a faint trace of arrow or text fail.
    EXPECT_FALSE (hasColour (image, { 0, 1, 9, 28 }, white, 120));
    EXPECT_EQ (image.getPixelAt (4, 15), theme::getColour (1));
    EXPECT_EQ (image.getPixelAt (9, 15), juce::Colour (0xff101010));
}

TEST_F (WexLists, TableHeaderBackgroundAndHover)
{
    juce::TableHeaderComponent header;
    header.setSize (50, 20);
    juce::Image image (juce::Image::ARGB, 50, 20, true);
    {
        juce::Graphics g (image);
        look().drawTableHeaderBackground (g, header);
    }
    EXPECT_EQ (image.getPixelAt (25, 10), juce::Colour (0xff21232d));

    juce::Image column (juce::Image::ARGB, 50, 20, true);
    {
        juce::Graphics g (column);
        // The name is empty, so the middle pixel shows the hover fill and no glyph can cover it.
        look().drawTableHeaderColumn (g, header, {}, 1, 50, 20, true, false, 0);
    }
    EXPECT_EQ (column.getPixelAt (25, 10), juce::Colour (0xff30323d));
}

TEST_F (WexLists, FileRowsShowSizeAndDateFrom451Pixels)
{
    const juce::Colour detail (0xffb0b0b0);
    // 450 is the widest row without details and 451 the first with them. The searched areas begin
    // at about seven tenths of the width: 315 of 450, 316 of 451 and 420 of 600.
    const auto narrow = drawRow (450, false);
    EXPECT_FALSE (hasColour (narrow, { 315, 0, 135, 30 }, detail, 8));
    const auto wide = drawRow (451, false);
    EXPECT_TRUE (hasColour (wide, { 316, 0, 135, 30 }, detail, 8));
    // Folders never show them.
    EXPECT_FALSE (hasColour (drawRow (600, true), { 420, 0, 180, 30 }, detail, 8));
}

TEST_F (WexLists, FolderRowsDrawTheFolderIconAndFilesNone)
{
    EXPECT_TRUE (hasColour (drawRow (300, true), { 4, 4, 24, 22 }, theme::getColour (15)));
    // With no document image from the look and no icon passed to the row, the first 32 pixels of a
    // file row must stay clear.
    EXPECT_EQ (look().getDefaultDocumentFileImage(), nullptr);
    const auto file = drawRow (300, false);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ (file.getPixelAt (x, y).getAlpha(), 0);
}

TEST_F (WexLists, UpButtonIsAnArrowOnTheButtonBackground)
{
    // The look hands over a new button, which the test has to delete.
    const std::unique_ptr<juce::Button> button (look().createFileBrowserGoUpButton());
    auto* const drawable = dynamic_cast<juce::DrawableButton*> (button.get());
    ASSERT_NE (drawable, nullptr);
    EXPECT_EQ (drawable->getName(), "up");
    EXPECT_EQ (drawable->getStyle(), juce::DrawableButton::ImageOnButtonBackground);
    ASSERT_NE (drawable->getNormalImage(), nullptr);
}

TEST_F (WexLists, FileBrowserLayout)
{
    juce::FileBrowserComponent browser (juce::FileBrowserComponent::saveMode
                                            | juce::FileBrowserComponent::canSelectFiles,
                                        juce::File::getSpecialLocation (juce::File::tempDirectory), nullptr, nullptr);
    browser.setSize (500, 400);
    juce::ComboBox* pathBox = nullptr;
    juce::TextEditor* filenameBox = nullptr;
    juce::Label* label = nullptr;
    // Takes the first direct child of each type. The label inside the combo box is a grandchild,
    // so it cannot be mistaken for the file name's label.
    for (auto* child : browser.getChildren())
    {
        if (pathBox == nullptr)
            pathBox = dynamic_cast<juce::ComboBox*> (child);
        if (filenameBox == nullptr)
            filenameBox = dynamic_cast<juce::TextEditor*> (child);
        if (label == nullptr)
            label = dynamic_cast<juce::Label*> (child);
    }
    ASSERT_NE (pathBox, nullptr);
    ASSERT_NE (filenameBox, nullptr);
    ASSERT_NE (label, nullptr);
    // The path box ends at 464, which leaves 36 of the 500 pixels on its right. The name box ends
    // at 492 and 396, leaving margins of 8 and 4.
    EXPECT_EQ (pathBox->getBounds(), juce::Rectangle<int> (8, 4, 456, 22));
    EXPECT_FALSE (pathBox->isTextEditable());
    EXPECT_EQ (filenameBox->getBounds(), juce::Rectangle<int> (58, 374, 434, 22));
    EXPECT_EQ (label->getText(), "File:");
    EXPECT_EQ (label->getHeight(), 22);
}

TEST_F (WexLists, ComboArrowsAndText)
{
    juce::ComboBox box;
    box.setSize (120, 24);
    const std::unique_ptr<juce::Label> label (look().createComboBoxTextBox (box));
    look().positionComboBoxText (box, *label);
    // The text stops where a square arrow button as wide as the box is high begins: 120 - 24 = 96.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (0, 0, 96, 24));
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 14.5f);

    juce::Image image (juce::Image::ARGB, 120, 24, true);
    {
        juce::Graphics g (image);
        look().drawComboBox (g, 120, 24, false, 96, 0, 24, 24, box);
    }
    EXPECT_EQ (image.getPixelAt (50, 12), juce::Colour (0xff4a4a4a));
    // Arrows in (100, 4, 16, 16): their centre column at x 108.
    EXPECT_TRUE (coloursNear (image.getPixelAt (108, 9), theme::getColour (5), 60));
    // Half way down, between the two arrows, the plain background must show through.
    EXPECT_EQ (image.getPixelAt (108, 12), juce::Colour (0xff4a4a4a));
}

TEST_F (WexLists, ComboEditorsHaveNoHighlight)
{
    juce::ComboBox box;
    box.setEditableText (true);
    box.setSize (120, 24);
    box.showEditor();
    // The editor sits two levels down: the box's first child is its label, and the label holds the
    // editor while it is shown.
    auto* const editor = dynamic_cast<juce::TextEditor*> (box.getChildComponent (0)->getChildComponent (0));
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (editor->getProperties().contains ("has-no-highlight"));
}

// JUCE 7 takes the focus from a component that is disabled, so only the
// enabled case can be shown.
TEST_F (WexListsFocus, FocusedComboIsOutlined)
{
    juce::ComboBox box;
    box.setSize (120, 24);
    openWindow (box);
    ASSERT_TRUE (focus (box));
    juce::Image image (juce::Image::ARGB, 120, 24, true);
    {
        juce::Graphics g (image);
        look().drawComboBox (g, 120, 24, false, 96, 0, 24, 24, box);
    }
    // No argument of drawComboBox tells of the focus, so the light outline can come only from the
    // state of the box itself.
    EXPECT_TRUE (coloursNear (image.getPixelAt (50, 0), theme::getColour (4), 60));
}

TEST_F (WexLists, CallOutShadowIsDrawnOnce)
{
    if (! displayOpened())
        return;
    juce::Label content;
    content.setSize (100, 50);
    juce::CallOutBox box (content, { 0, 0, 10, 10 }, nullptr);
    juce::Path path;
    path.addRectangle (20.0f, 20.0f, 60.0f, 30.0f);
    // Empty at first: the opening call must fill it with the shadow, and the second call must use
    // it again.
    juce::Image cached;
    juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    {
        juce::Graphics g (image);
        look().drawCallOutBoxBackground (box, g, path, cached);
    }
    ASSERT_TRUE (cached.isValid());
    // Copying a juce::Image shares its pixels, and == compares that shared data by identity. The
    // check after the second call therefore fails if the shadow was rendered anew, even with equal
    // pixels.
    const auto shadow = cached;
    {
        juce::Graphics g (image);
        look().drawCallOutBoxBackground (box, g, path, cached);
    }
    EXPECT_EQ (cached, shadow);
    // The middle of the path, which spans 20 to 80 across and 20 to 50 down; a grey level of 0.23
    // is about 59 of 255.
    EXPECT_TRUE (coloursNear (image.getPixelAt (50, 35), juce::Colour::greyLevel (0.23f), 8));
}
