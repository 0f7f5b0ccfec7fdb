/*
 * Exercises the list of 128 MIDI program rows, each of which may hold a link made of a name and a
 * preset URL. The fixture builds the list over a recording owner and a small shortcut table, so no
 * preset manager is involved. Tests call the link, key, menu and drag entry points directly, then
 * read back the links, the owner's counter or pixels of a freshly painted image. Pointer positions
 * are computed from the list's own row positions, so a drag and the pixel check that follows it
 * refer to the same row.
 */
#include "framework/core/commands/Shortcuts.h"
#include "framework/editor/presetmanager/MidiProgramsListBox.h"
#include "framework/ui/theme/Theme.h"

#include "support/UiTest.h"

#include <stdexcept>

namespace
{
class RecordingOwner : public MidiProgramsListBox::Owner
{
public:
    // The answer ignores the drag's details, so a test switches it through acceptsDrags alone.
    bool isOwnPresetDrag (const juce::DragAndDropTarget::SourceDetails&) override { return acceptsDrags; }
    void assignSelectedToPrograms() override { ++assignments; }

    bool acceptsDrags = true;
    int assignments = 0;
};

juce::DragAndDropTarget::SourceDetails dragAt (juce::Point<int> position)
{
    // The text is an origin line, a URL line and an action line, each ended by a newline. The
    // source component is null, so the position is the only thing that varies.
    return { "[Fact]\n[Fact]/1\ncopy\n", nullptr, position };
}

class ProgramList : public UiTest
{
protected:
    ProgramList()
    {
        const auto edit = shortcuts.addCategory ("Edit");
        shortcuts.addCommand ("edit--delete", "Delete", { juce::KeyPress (juce::KeyPress::deleteKey) }, edit, 0);
        // Paint and drag tests use rows 0 to 6, which at 22 pixels each end at 154 and are
        // therefore in view without scrolling.
        list.setBounds (0, 0, 240, 220);
    }

    juce::Colour pixelInRow (int row, int x = 200)
    {
        // Paints anew on each call, so a colour kept from an earlier call can be compared with the
        // state after a drag event.
        const auto image = paint (list);
        return image.getPixelAt (x, list.getRowPosition (row, true).getCentreY());
    }

    // The list takes the owner and the shortcuts in its constructor, and members are built in
    // declaration order, so both must stay above it.
    keyboard::Shortcuts shortcuts;
    RecordingOwner owner;
    MidiProgramsListBox list { owner, shortcuts };
};
} // namespace

TEST_F (ProgramList, AlwaysHas128RowsStartingEmpty)
{
    EXPECT_EQ (list.getNumRows(), 128);
    EXPECT_EQ (list.getModel()->getNumRows(), 128);
    // A link is set first so that the loop below proves clearAll removed something.
    list.setLink (5, "Warm", "[User]/Warm.xml");
    list.clearAll();
    EXPECT_EQ (list.getNumRows(), 128);
    for (int row = 0; row < 128; ++row)
        EXPECT_FALSE (list.hasLink (row)) << row;
    EXPECT_EQ (list.getName(), "MIDI Program Change List");
}

TEST_F (ProgramList, LinksReadBackAndClear)
{
    list.setLink (5, "Warm", "[User]/Pads/Warm.xml");
    list.setLink (5, "Dub", "[Fact]/3");
    EXPECT_TRUE (list.hasLink (5));
    EXPECT_EQ (list.getLinkName (5), "Dub");
    EXPECT_EQ (list.getLinkUrl (5), "[Fact]/3");

    EXPECT_FALSE (list.hasLink (6));
    EXPECT_EQ (list.getLinkName (6), "");
    EXPECT_EQ (list.getLinkUrl (6), "");

    list.clearLink (5);
    EXPECT_FALSE (list.hasLink (5));
    EXPECT_EQ (list.getLinkUrl (5), "");
}

TEST_F (ProgramList, RowsOutsideTheProgramsThrow)
{
    // The nearest invalid rows on either side of the valid range 0 to 127.
    for (auto row : { -1, 128 })
    {
        EXPECT_THROW (list.setLink (row, "a", "b"), std::out_of_range) << row;
        EXPECT_THROW (list.hasLink (row), std::out_of_range) << row;
        EXPECT_THROW (list.clearLink (row), std::out_of_range) << row;
    }
    list.setLink (127, "Last", "[Fact]/9");
    EXPECT_TRUE (list.hasLink (127));
}

TEST_F (ProgramList, DeleteKeyEmptiesEverySelectedRow)
{
    for (auto row : { 2, 3, 7 })
        list.setLink (row, "P" + juce::String (row), "[Fact]/" + juce::String (row));
    list.selectRow (3);
    // The last argument keeps row 3 selected; row 2 stays linked but unselected as the control.
    list.selectRow (7, false, false);

    // Only row 7 is passed, yet row 3 must be emptied too: the key acts on the whole selection,
    // not on its argument.
    list.deleteKeyPressed (list.getLastRowSelected());

    EXPECT_FALSE (list.hasLink (3));
    EXPECT_FALSE (list.hasLink (7));
    EXPECT_TRUE (list.hasLink (2));
}

TEST_F (ProgramList, DeleteKeyWithoutSelectionRemovesNothing)
{
    list.setLink (0, "P", "[Fact]/1");
    // A ListBox reports -1 as its last selected row when nothing is selected.
    list.deleteKeyPressed (-1);
    EXPECT_TRUE (list.hasLink (0));
}

TEST_F (ProgramList, RowMenuOffersRemoveWithTheDeleteKeys)
{
    const auto menu = list.createRowMenu();
    juce::PopupMenu::MenuItemIterator items (menu);
    ASSERT_TRUE (items.next());
    EXPECT_EQ (items.getItem().itemID, 1);
    EXPECT_EQ (items.getItem().text, "Remove");
    EXPECT_TRUE (items.getItem().isEnabled);
    EXPECT_EQ (items.getItem().shortcutKeyDescription, shortcuts.getKeysDescription ("edit--delete"));
    EXPECT_FALSE (items.next());
}

TEST_F (ProgramList, PaintsNumberAndLinkedNameInTheirColumns)
{
    list.setLink (1, "WWWWWWWWWWWWWWWW", "[Fact]/1");
    const auto image = paint (list);
    // Counts the pixels of a row, from x up to but not including the end, that differ from the
    // background colour.
    const auto countNonBackground = [&image, this] (int row, int from, int to)
    {
        int count = 0;
        const auto y0 = list.getRowPosition (row, true).getY();
        for (int y = y0; y < y0 + 22; ++y)
            for (int x = from; x < to; ++x)
                count += image.getPixelAt (x, y) != theme::getColour (1) ? 1 : 0;
        return count;
    };
    // Row 0 has no link, so its number is drawn and its name column stays blank; row 1 has ink in
    // the name column.
    EXPECT_GT (countNonBackground (0, 4, 24), 0);
    EXPECT_EQ (countNonBackground (0, 26, 200), 0);
    EXPECT_GT (countNonBackground (1, 26, 200), 0);
}

TEST_F (ProgramList, DragHighlightsTheRowUnderThePointerUntilItLeaves)
{
    const auto background = pixelInRow (2);
    list.itemDragEnter (dragAt ({ 100, list.getRowPosition (2, true).getCentreY() }));
    EXPECT_EQ (list.getDropRow(), 2);
    const auto highlighted = pixelInRow (2);
    // The highlight's alpha is 0x40, about a quarter, so the expected colour is the blend over the
    // background taken before the drag.
    EXPECT_TRUE (coloursNear (highlighted, background.overlaidWith (juce::Colour (0x4080e080))));
    // At x = 0 the pixel belongs to the highlight's edge, which is darker and opaque.
    EXPECT_TRUE (coloursNear (pixelInRow (2, 0), juce::Colour (0x4080e080).darker (0.5f).withAlpha (1.0f)));

    list.itemDragExit (dragAt ({}));
    EXPECT_EQ (list.getDropRow(), -1);
    EXPECT_TRUE (coloursNear (pixelInRow (2), background));
}

TEST_F (ProgramList, DropSelectsTheRowAndAsksTheOwnerToLink)
{
    // Selecting another row first shows that the drop replaces the selection instead of adding to
    // it.
    list.selectRow (4);
    list.itemDragMove (dragAt ({ 50, list.getRowPosition (6, true).getCentreY() }));
    list.itemDropped (dragAt ({ 50, list.getRowPosition (6, true).getCentreY() }));

    EXPECT_EQ (list.getNumSelectedRows(), 1);
    EXPECT_EQ (list.getSelectedRow(), 6);
    EXPECT_EQ (list.getDropRow(), -1);
    // The list itself only selects the row; linking is left to the owner, so one recorded call is
    // the whole result.
    EXPECT_EQ (owner.assignments, 1);
}

TEST_F (ProgramList, OnlyTheOwnersPresetDragsAreWelcome)
{
    owner.acceptsDrags = false;
    EXPECT_FALSE (list.isInterestedInDragSource (dragAt ({ 10, 10 })));
    owner.acceptsDrags = true;
    EXPECT_TRUE (list.isInterestedInDragSource (dragAt ({ 10, 10 })));
}
