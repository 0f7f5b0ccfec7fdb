/*
 * Tests a tiled list's column layout, selection, keys, drags and repaints through a model that
 * records painted tiles and a listener that records events. The first fixture calls the list's
 * handlers directly, without a window. The second opens a real window for what needs one: drags
 * that go through the peer and repaints caused by focus changes. Changes to the model's count
 * reach the list through a broadcast, so tests set the count first and broadcast after it.
 */
#include "framework/core/commands/Shortcuts.h"
#include "framework/ui/tiles/TiledListParts.h"

#include "support/UiTest.h"

#include <functional>
#include <set>
#include <vector>

namespace
{
// Paints nothing, remembers which tiles it was asked to paint.
class RecordingModel : public TiledList::Model
{
public:
    int getNumItems() override { return count; }
    void paintTile (juce::Graphics& g, int index, bool selected, juce::Rectangle<int> area) override
    {
        // A set, so a tile painted several times counts once; the repaint test compares which
        // tiles were drawn, not how often.
        painted.insert (index);
        g.setColour (selected ? juce::Colours::white : juce::Colours::grey);
        g.fillRect (area.reduced (1));
    }
    juce::var getDragSourceDescription (const TiledList::Indices& indices) override
    {
        // A void description stays void, which starts no drag. Otherwise the number of dragged
        // tiles is appended, so "presets:" with two tiles becomes "presets:2".
        return description.isVoid() ? description
                                    : juce::var (description.toString() + juce::String ((int) indices.size()));
    }

    int count = 10;
    juce::var description;
    std::set<int> painted;
};

class TiledListRecorder : public TiledList::Listener
{
public:
    void tileClicked (TiledList&, int index, const juce::MouseEvent&) override
    {
        events.add ("click " + juce::String (index));
    }
    void tileDoubleClicked (TiledList&, int index, const juce::MouseEvent&) override
    {
        events.add ("double " + juce::String (index));
    }
    void returnKeyPressed (TiledList&, const juce::KeyPress&) override { events.add ("return"); }
    void deleteKeyPressed (TiledList&, const juce::KeyPress&) override { events.add ("delete"); }
    void selectionChanged (TiledList&) override { ++selectionChanges; }

    juce::StringArray events;
    int selectionChanges = 0;
};

// The edit commands the list reads from the editor's table.
struct EditCommands : keyboard::Shortcuts
{
    // The list is handed this table, so the delete and select-all keys the tests press are the
    // ones registered here.
    EditCommands()
    {
        auto& shortcuts = *this;
        const auto edit = shortcuts.addCategory ("Edit");
        shortcuts.addCommand ("edit--delete", "Delete", { juce::KeyPress (juce::KeyPress::deleteKey) }, edit, 0);
        shortcuts.addCommand ("edit--select-all", "Select all",
                              { juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0) }, edit, 0);
    }
};

class Tiles : public UiTest
{
protected:
    Tiles()
    {
        list.setMultipleSelectionEnabled (true);
        list.setSize (400, 300);
        list.addListener (&recorder);
    }

    // Keeps the order in which the list reports its selection, so comparisons with it check the
    // order as well.
    std::vector<int> selected() const
    {
        std::vector<int> result;
        for (int i = 0; i < list.getNumSelected(); ++i)
            result.push_back (list.getSelected (i));
        return result;
    }

    juce::Point<float> centreOf (int index) { return list.getTileBounds (index).getCentre().toFloat(); }
    void press (int index, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        // Goes straight to the content component, so no window, peer or focus is involved.
        list.getContent().mouseDown (mouseEvent (list.getContent(), centreOf (index), mods));
    }
    void release (int index, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        list.getContent().mouseUp (mouseEvent (list.getContent(), centreOf (index), mods));
    }
    void click (int index, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        press (index, mods);
        release (index, mods);
    }
    void clickAt (juce::Point<float> point)
    {
        // Press and release share one event at a free point, which allows clicks where there is no
        // tile.
        const auto event = mouseEvent (list.getContent(), point, juce::ModifierKeys::leftButtonModifier);
        list.getContent().mouseDown (event);
        list.getContent().mouseUp (event);
    }

    RecordingModel model;
    EditCommands shortcuts;
    TiledList list { model, shortcuts };
    TiledListRecorder recorder;
};

TEST_F (Tiles, SharesTheWidthAmongWholeColumns)
{
    struct Case
    {
        int width, columns, columnWidth;
    };
    // The width is divided among whole columns: 640 / 6 gives 106 and leaves 4 px over. A list of
    // 50 px still keeps one column, as wide as itself.
    for (const auto& c : { Case { 640, 6, 106 }, Case { 50, 1, 50 }, Case { 400, 4, 100 } })
    {
        list.setSize (c.width, 300);
        SCOPED_TRACE (c.width);
        EXPECT_EQ (list.getNumColumns(), c.columns);
        EXPECT_EQ (list.getColumnWidth(), c.columnWidth);
        EXPECT_EQ (list.getContent().getWidth(), c.width);
    }

    list.setSize (640, 300);
    // Six columns of 106 end at 636, so 637 hits no tile. The answer is then the item count, 10,
    // and not -1.
    EXPECT_EQ (list.getTileIndexAt (637, 5), 10) << "the strip right of the last column";
    // x = 107 is in column 1 and y = 31 in row 1, so the index is 1 * 6 + 1 = 7.
    EXPECT_EQ (list.getTileIndexAt (107, 31), 7);
    // Column 2 covers 212 to 317, so the index is 1 * 6 + 2 = 8.
    EXPECT_EQ (list.getTileIndexAt (300, 31), 8);
    EXPECT_EQ (list.getTileIndexAt (5, 61), 10) << "below the last row";
}

TEST_F (Tiles, LaysOutAgainWhenTheScrollBarComes)
{
    model.count = 100;
    // With a hundred tiles the content outgrows the 300 px height. The scroll bar then takes some
    // width, and the columns must be worked out again from what remains.
    model.broadcast();
    EXPECT_TRUE (list.getViewport().isVerticalScrollBarShown());
    EXPECT_EQ (list.getContent().getWidth(), list.getViewport().getMaximumVisibleWidth());
    EXPECT_EQ (list.getNumColumns() * list.getColumnWidth() <= list.getViewport().getMaximumVisibleWidth(), true);
}

TEST_F (Tiles, SelectsAsTheEdgeCasesSay)
{
    struct Case
    {
        const char* what;
        // Only what act does is counted; setUp prepares the selection beforehand.
        std::function<void()> setUp, act;
        std::vector<int> selected;
        // An anchor of -1 means there is none.
        int anchor, selectionChanges;
    };
    const auto key = [this] (int code, juce::ModifierKeys mods = {})
    { return list.keyPressed (juce::KeyPress (code, mods, 0)); };
    // The list is 400 px wide here, so it has four columns. Shift-click from 3 (row 0, column 3)
    // to 8 (row 2, column 0) spans columns 0 to 3 and rows 0 to 2, which takes all ten tiles.
    // Shift-end from 6 to 9 spans rows 1 and 2 and columns 1 and 2: 5, 6 and 9, as tile 10 does
    // not exist. Down from 1 adds four and lands on 5.
    const Case cases[] = {
        { "shift-click selects a block of rows and columns",
          [&] { list.addToSelection (3, false); },
          [&] { click (8, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier); },
          { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 },
          8,
          1 },
        { "right from the last tile stays and still tells",
          [&] { list.addToSelection (9, false); },
          [&] { EXPECT_TRUE (key (juce::KeyPress::rightKey)); },
          { 9 },
          9,
          1 },
        { "down moves a row",
          [&] { list.addToSelection (1, false); },
          [&] { key (juce::KeyPress::downKey); },
          { 5 },
          5,
          1 },
        { "left without an anchor goes to the last tile", [] {}, [&] { key (juce::KeyPress::leftKey); }, { 9 }, 9, 1 },
        { "shift-end extends to a block",
          [&] { list.addToSelection (6, false); },
          [&] { key (juce::KeyPress::endKey, juce::ModifierKeys::shiftModifier); },
          { 5, 6, 9 },
          9,
          1 },
        { "ctrl-click toggles a selected tile off",
          [&]
          {
              // Tile 4 is added last and so is the anchor; toggling it off must leave no anchor
              // rather than fall back to 2.
              list.addToSelection (2, false);
              list.addToSelection (4, false);
          },
          [&] { click (4, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier); },
          { 2 },
          -1,
          1 },
        { "shrinking below the anchor drops it once",
          [&]
          {
              // Tile 7 becomes the anchor and then falls outside the five remaining tiles, while 2
              // survives. Losing both the tile and the anchor must be told once, not twice.
              list.addToSelection (2, false);
              list.addToSelection (7, false);
          },
          [&]
          {
              model.count = 5;
              model.broadcast();
          },
          { 2 },
          -1,
          1 },
        { "a press below the last row clears",
          [&] { list.addToSelection (2, false); },
          [&] {
              // Ten tiles in four columns fill three rows, which end well above y = 200.
              clickAt ({ 5.0f, 200.0f });
          },
          {},
          -1,
          1 },
        { "a press below the last row with nothing selected changes nothing",
          [] {},
          [&] {
              clickAt ({ 5.0f, 200.0f });
          },
          {},
          -1,
          0 },
        { "select-all takes every tile",
          [] {},
          [&] { EXPECT_TRUE (key ('a', juce::ModifierKeys::commandModifier)); },
          { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 },
          9,
          1 },
        { "select-all on an empty list",
          [&]
          {
              // The list is emptied before the counter is reset, so the expected 0 covers the key
              // alone. The key still counts as handled.
              model.count = 0;
              model.broadcast();
          },
          [&] { EXPECT_TRUE (key ('a', juce::ModifierKeys::commandModifier)); },
          {},
          -1,
          0 },
        { "selecting the only selected tile again still tells",
          [&] { list.selectOnly (3); },
          [&] { list.selectOnly (3); },
          { 3 },
          3,
          1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Cases share one list, so each starts without selection or anchor and with ten tiles
        // again, even after a case that shrank the model.
        list.clearSelection (false);
        model.count = 10;
        model.broadcast();
        c.setUp();
        // Reset after setUp, so notifications from preparing the case do not count.
        recorder.selectionChanges = 0;
        c.act();
        EXPECT_EQ (selected(), c.selected);
        EXPECT_EQ (list.getAnchor(), c.anchor);
        EXPECT_EQ (recorder.selectionChanges, c.selectionChanges);
    }
}

TEST_F (Tiles, APressOnASelectedTileActsAtRelease)
{
    list.addToSelection (1, false);
    list.addToSelection (2, false);

    // Tile 2 is one of two selected tiles, and a right click on it reports the click but leaves
    // both selected.
    press (2, juce::ModifierKeys::rightButtonModifier);
    release (2, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (selected(), (std::vector<int> { 1, 2 })) << "a right click keeps the selection";
    EXPECT_EQ (recorder.events.joinIntoString (", "), "click 2");

    // A left press on a selected tile changes nothing yet, so a drag could still carry both tiles.
    // The release without a drag narrows the selection to the clicked one.
    press (2);
    EXPECT_EQ (selected(), (std::vector<int> { 1, 2 }));
    release (2);
    EXPECT_EQ (selected(), (std::vector<int> { 2 }));
    EXPECT_EQ (recorder.events.joinIntoString (", "), "click 2, click 2");
}

TEST_F (Tiles, KeysTheListDoesNotKnowPassOn)
{
    EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    // Returning false lets the key travel on to other components.
    EXPECT_FALSE (list.keyPressed (juce::KeyPress ('x')));
    EXPECT_EQ (recorder.events.joinIntoString (", "), "return, delete");
}

// A drag needs a container among the parents of the component it starts from, so the window's
// content is one.
class DragHost : public juce::Component, public juce::DragAndDropContainer
{
};

class TileWindow : public UiWindowTest
{
protected:
    // The window opens once the base has made sure there is a display.
    void SetUp() override
    {
        UiWindowTest::SetUp();
        // A skip or failure in the base only returns from the base's SetUp, so it has to be
        // checked here before a window is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        list.setMultipleSelectionEnabled (true);
        host.setSize (400, 300);
        list.setBounds (host.getLocalBounds());
        host.addAndMakeVisible (list);
        list.addListener (&recorder);
        // Both window tests build on tiles 1 and 2 being selected.
        list.addToSelection (1, false);
        list.addToSelection (2, false);
        openWindow (host);
    }

    juce::Point<float> centreOf (int index) { return list.getTileBounds (index).getCentre().toFloat(); }

    RecordingModel model;
    EditCommands shortcuts;
    DragHost host;
    TiledList list { model, shortcuts };
    TiledListRecorder recorder;
};

TEST_F (TileWindow, DragsOutOnlyPastFourPixelsWithADescription)
{
    // Tile 2 is selected, so the press leaves the selection alone and a drag carries both tiles.
    const auto start = centreOf (2);
    mouseDown (start);
    // Exactly four pixels is still within the click tolerance.
    mouseDrag (start + juce::Point<float> (4.0f, 0.0f));
    EXPECT_FALSE (host.isDragAndDropActive());
    mouseDrag (start + juce::Point<float> (20.0f, 0.0f));
    EXPECT_FALSE (host.isDragAndDropActive()) << "a void description starts nothing";
    EXPECT_FALSE (list.getContent().hasDragStarted());

    // Set in the middle of the gesture: the earlier attempt with a void description must not use
    // up the drag, so the next move asks the model again.
    model.description = "presets:";
    mouseDrag (start + juce::Point<float> (24.0f, 0.0f));
    EXPECT_TRUE (host.isDragAndDropActive());
    EXPECT_EQ (host.getCurrentDragDescription().toString(), "presets:2");
    mouseUp (start + juce::Point<float> (24.0f, 0.0f));

    EXPECT_TRUE (recorder.events.isEmpty()) << "a drag from a selected tile is no click";
    EXPECT_EQ (list.getNumSelected(), 2);
}

TEST_F (TileWindow, AFocusFlipRepaintsOnlyTheSelectedTiles)
{
    // The window's first paint draws every tile; a slow build (the
    // sanitizers) may deliver it late, so it is awaited before counting.
    ASSERT_TRUE (pumpUntil ([this] { return model.painted.size() == 10; }));
    list.addToSelection (7, false);
    juce::Component elsewhere;
    elsewhere.setWantsKeyboardFocus (true);
    host.addAndMakeVisible (elsewhere);

    // The X server's expose events repaint the whole window when a loaded
    // machine lets them through, which no test can time: a flip that repaints
    // only the selected tiles shows so within a few tries, one that repaints
    // every tile never does.
    const std::set<int> selectedTiles { 1, 2, 7 };
    std::set<int> painted;
    for (int attempt = 0; attempt < 5 && painted != selectedTiles; ++attempt)
    {
        ASSERT_TRUE (focus (elsewhere));
        // Waits out the time without a condition, so repaints from losing the focus arrive before
        // the record is cleared.
        pumpUntil ([] { return false; }, 100);

        model.painted.clear();
        ASSERT_TRUE (focus (list.getViewport()));
        ASSERT_TRUE (pumpUntil ([this] { return ! model.painted.empty(); }));
        // The first painted tile ends the wait above; this further pause collects the others,
        // including any that should not be painted.
        pumpUntil ([] { return false; }, 50);
        painted = model.painted;
    }
    EXPECT_EQ (painted, selectedTiles);
    host.removeChildComponent (&elsewhere);
}
} // namespace
