/*
 * Tests the sorted copy of the found presets, first by itself and then through the table view that
 * shows it. Batches are added to the found list and announced with a broadcast; the copy sorts
 * them in and notifies its own listeners, and the view carries its selection over to the new rows.
 * A header click reaches the copy asynchronously, so tests pump the message loop before reading an
 * order. Other tests cover the layout kept in the preferences across reopening, painting, clicks,
 * scrolling, and batches arriving from a second thread.
 */
#include "framework/editor/presetmanager/PresetListView.h"
#include "framework/editor/presetmanager/PresetManagerUiState.h"
#include "framework/editor/presetmanager/PresetTableListBox.h"
#include "framework/presets/presetfinder/Presets.h"
#include "framework/core/util/TextFormatting.h"
#include "framework/ui/helpers/BadgeImage.h"
#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"
#include "tests/framework/editor/presetmanager/PresetManagerFixture.h"
#include "tests/framework/presets/HostileXml.h"

#include <thread>

namespace
{
PresetDescriptor describe (const juce::String& url, const juce::String& name, const juce::String& author,
                           juce::int64 time)
{
    PresetDescriptor preset;
    preset.url = url;
    // Everything before the last slash: "[User]/b.xml" gives "[User]".
    preset.parentUrl = url.upToLastOccurrenceOf ("/", false, false);
    preset.name = name;
    preset.author = author;
    preset.kind = url.startsWith ("[Fact]") ? PresetDescriptor::factoryProgram : PresetDescriptor::userProgram;
    // A time of 0 stands for a preset without a file time, as with the factory program in the sort
    // cases.
    preset.hasFileTime = time != 0;
    preset.fileTime = time;
    return preset;
}

juce::StringArray shownUrls (const SortedPresets& sorted)
{
    juce::StringArray urls;
    for (int i = 0; i < sorted.size(); ++i)
        urls.add (sorted.get (i).url);
    return urls;
}

struct SortCase
{
    int column;
    bool forwards;
    juce::StringArray expected;
};

struct CountingListener : Broadcaster::Listener
{
    void broadcasterChanged (Broadcaster&) override { ++calls; }
    int calls = 0;
};

// Records what a view reports.
struct ViewRecorder : PresetView::Listener
{
    void selectionChanged (PresetView&, const PresetDescriptor& preset) override { selected.add (preset.url); }
    void presetClicked (PresetView&, const PresetDescriptor& preset, const juce::MouseEvent&) override
    {
        clicked.add (preset.url);
    }
    void presetDoubleClicked (PresetView&, const PresetDescriptor&, const juce::MouseEvent&) override {}
    void returnKeyPressed (PresetView&) override {}
    void deleteKeyPressed (PresetView&) override {}
    juce::StringArray selected, clicked;
};

// A manager over five user presets that opens in the list view.
class PresetList : public PresetManagerFixture
{
protected:
    PresetList()
    {
        // Capitals and small letters are mixed because a plain character comparison would put
        // "Bravo" before "alpha", while the list is expected to ignore case.
        for (auto name : { "Bravo", "alpha", "Echo", "Delta", "charlie" })
            writePreset (juce::String (name) + ".xml", name);
        core.getDocumentState().setFolderUrl ("[User]");
    }

    void openList (bool withPreferences = true)
    {
        // The stored value 1 opens the browser in the list view. Without preferences that value
        // has no effect, so the mode is set on the open manager instead.
        core.getProperties()->setValue (PresetManagerComponent::UiState::preferenceKey, 1);
        open (PresetManagerComponent::kBrowse, {}, withPreferences);
        if (! withPreferences)
            manager->getUiState().setViewMode (1);
    }

    PresetListView& listView()
    {
        auto* list = dynamic_cast<PresetListView*> (&view());
        // Throwing lets callers work with a reference; googletest reports the exception as a
        // failure of the test.
        if (list == nullptr)
            throw std::runtime_error ("not a list view");
        return *list;
    }

    PresetTableListBox& table() { return listView().getTable(); }

    // The header tells the table asynchronously.
    void sortBy (int column, bool forwards)
    {
        table().getHeader().setSortColumnId (column, forwards);
        // Waits for both the column and the direction, since either may still be the old one until
        // the header's message has been handled.
        pumpUntil (
            [&]
            {
                const auto& sorted = listView().getSortedPresets();
                return sorted.getSortColumn() == column && sorted.isSortedForwards() == forwards;
            });
    }

    juce::StringArray selectedUrls()
    {
        // Collected in the order the view reports them, which the tests compare along with the
        // content.
        juce::StringArray urls;
        for (int i = 0; i < view().getNumSelected(); ++i)
            urls.add (view().getSelected (i).url);
        return urls;
    }

    juce::StringArray shown() { return shownUrls (listView().getSortedPresets()); }
};
} // namespace

TEST (SortedPresetsOrder, EachColumnSortsBothWays)
{
    presetfinder::Presets found;
    found.add ({ describe ("[User]/b.xml", "banana", "Zed", 2000), describe ("[User]/A.xml", "Apple", "mike", 1000),
                 describe ("[Fact]/1", "apricot", "Bob", 0), describe ("[User]/C.xml", "Cherry", "anna", 3000) });
    // Column 0 keeps the order in which presets were found. Names and authors sort without regard
    // to case, so column 2 gives anna, Bob, mike, Zed. In column 3 the times run 1000, 2000, 3000,
    // and the factory program, which has no time, comes after them, or first when sorting
    // backwards.
    const SortCase cases[] = {
        { 0, true, { "[User]/b.xml", "[User]/A.xml", "[Fact]/1", "[User]/C.xml" } },
        { 1, true, { "[User]/A.xml", "[Fact]/1", "[User]/b.xml", "[User]/C.xml" } },
        { 1, false, { "[User]/C.xml", "[User]/b.xml", "[Fact]/1", "[User]/A.xml" } },
        { 2, true, { "[User]/C.xml", "[Fact]/1", "[User]/A.xml", "[User]/b.xml" } },
        { 3, true, { "[User]/A.xml", "[User]/b.xml", "[User]/C.xml", "[Fact]/1" } },
        { 3, false, { "[Fact]/1", "[User]/C.xml", "[User]/b.xml", "[User]/A.xml" } },
    };
    for (const auto& c : cases)
    {
        SortedPresets sorted (found);
        sorted.setSortOrder (c.column, c.forwards);
        sorted.rebuild();
        EXPECT_EQ (shownUrls (sorted), c.expected) << c.column << " " << c.forwards;
    }
}

TEST (SortedPresetsOrder, EachBatchIsSortedInAndPassedOn)
{
    presetfinder::Presets found;
    found.add (describe ("[User]/m.xml", "m", "", 0));
    SortedPresets sorted (found);
    // The copy takes in the presets already found when it is constructed; no broadcast is needed
    // for that.
    EXPECT_EQ (shownUrls (sorted), juce::StringArray { "[User]/m.xml" });
    sorted.setSortOrder (SortedPresets::nameColumn, true);
    CountingListener listener;
    sorted.addListener (&listener);

    found.add ({ describe ("[User]/z.xml", "z", "", 0), describe ("[User]/a.xml", "a", "", 0) });
    // The sorted copy picks up the batch on this broadcast. Both presets arrive together, so its
    // own listeners are called once.
    found.broadcast();
    EXPECT_EQ (shownUrls (sorted), (juce::StringArray { "[User]/a.xml", "[User]/m.xml", "[User]/z.xml" }));
    EXPECT_EQ (listener.calls, 1);
    sorted.removeListener (&listener);
}

TEST_F (PresetList, SelectionFollowsThePresetsThroughResortsAndBatches)
{
    openList();
    sortBy (SortedPresets::nameColumn, true);
    EXPECT_EQ (shown(), (juce::StringArray { "[User]/alpha.xml", "[User]/Bravo.xml", "[User]/charlie.xml",
                                             "[User]/Delta.xml", "[User]/Echo.xml" }));
    selectFound ({ "[User]/Bravo.xml", "[User]/Delta.xml" });

    sortBy (SortedPresets::nameColumn, false);
    // Backwards the rows are Echo, Delta, charlie, Bravo, alpha. Delta is now row 1 and Bravo row
    // 3, and the selection is reported in that order.
    EXPECT_EQ (selectedUrls(), (juce::StringArray { "[User]/Delta.xml", "[User]/Bravo.xml" }));
    EXPECT_TRUE (table().isRowSelected (1));
    EXPECT_TRUE (table().isRowSelected (3));

    // Foxtrot sorts to the top in this direction and pushes the others down by one, so the
    // selected rows 1 and 3 become 2 and 4.
    manager->getPresets().add (describe ("[User]/Foxtrot.xml", "Foxtrot", "", 0));
    manager->getPresets().broadcast();
    EXPECT_EQ (selectedUrls(), (juce::StringArray { "[User]/Delta.xml", "[User]/Bravo.xml" }));
    EXPECT_TRUE (table().isRowSelected (2));
    EXPECT_TRUE (table().isRowSelected (4));

    // Switching to the other view keeps both presets selected; view() now returns that view.
    manager->getUiState().setViewMode (0);
    EXPECT_EQ (view().getNumSelected(), 2);
}

TEST_F (PresetList, TheSortOrderSurvivesReopening)
{
    openList();
    sortBy (SortedPresets::authorColumn, false);
    // The layout is looked up only once the manager is gone, so closing the browser must have
    // stored it.
    manager.reset();
    const auto layout = core.getProperties()->getValue (PresetListView::layoutPreference);
    EXPECT_TRUE (layout.contains ("sortedCol=\"2\"")) << layout;
    EXPECT_TRUE (layout.contains ("sortForwards=\"0\"")) << layout;

    openList();
    // The header shows the restored order, but the sorted copy learns of it through a later
    // message, hence the pumping.
    EXPECT_TRUE (pumpUntil ([&] { return listView().getSortedPresets().getSortColumn() == 2; }));
    EXPECT_FALSE (listView().getSortedPresets().isSortedForwards());
    EXPECT_EQ (table().getHeader().getSortColumnId(), 2);
}

TEST_F (PresetList, ColumnOrderAndVisibilitySurviveReopening)
{
    openList();
    auto& header = table().getHeader();
    header.moveColumn (SortedPresets::modifiedColumn, 0);
    header.setColumnVisible (SortedPresets::authorColumn, false);
    manager.reset();

    openList();
    auto& reopened = table().getHeader();
    // Passing false counts hidden columns too, so the hidden author column cannot shift the index.
    EXPECT_EQ (reopened.getColumnIdOfIndex (0, false), SortedPresets::modifiedColumn);
    EXPECT_FALSE (reopened.isColumnVisible (SortedPresets::authorColumn));
    EXPECT_TRUE (reopened.isColumnVisible (SortedPresets::nameColumn));
}

// The stored layout is read by the framework's reader: on this text JUCE's
// own parser overflows its stack. The list opens with its own layout.
TEST_F (PresetList, AStoredLayoutThatIsNoLayoutLeavesTheDefault)
{
    const juce::String hostile =
        "<TABLELAYOUT sortedCol=\"2\">" + juce::String (hostilexml::nested (30000)) + "</TABLELAYOUT>";
    // Deeply nested XML, well-formed XML with a different root tag, and text that is no XML at
    // all.
    for (const auto& stored : { hostile, juce::String ("<OTHER sortedCol=\"2\"/>"), juce::String ("2") })
    {
        core.getProperties()->setValue (PresetListView::layoutPreference, stored);
        openList();
        // Column 0 means unsorted, so the sortedCol of 2 in the stored text was not taken over.
        EXPECT_EQ (table().getHeader().getSortColumnId(), 0) << stored.substring (0, 40);
        EXPECT_EQ (table().getHeader().getColumnIdOfIndex (0, false), SortedPresets::nameColumn);
        manager.reset();
    }
}

TEST_F (PresetList, WithoutPreferencesNothingIsWritten)
{
    openList (false);
    // Changes the layout, so that there would be something to store on closing.
    sortBy (SortedPresets::nameColumn, false);
    manager.reset();
    EXPECT_FALSE (core.getProperties()->containsKey (PresetListView::layoutPreference));
}

TEST_F (PresetList, FoundUrlsAndDragsFollowTheSortedRows)
{
    openList();
    sortBy (SortedPresets::nameColumn, false);
    EXPECT_EQ (manager->getFoundUrls().joinWithCommas(),
               "[User]/Echo.xml,[User]/Delta.xml,[User]/charlie.xml,[User]/Bravo.xml,[User]/alpha.xml");

    juce::SparseSet<int> rows;
    // The end of a range is exclusive: these are rows 3 and 4, then row 0. They are added out of
    // order, yet the drag text follows the rows: Echo, Bravo, alpha.
    rows.addRange ({ 3, 5 });
    rows.addRange ({ 0, 1 });
    EXPECT_EQ (listView().getDragSourceDescription (rows).toString(),
               "[User]\n[User]/Echo.xml\nmove\n[User]/Bravo.xml\nmove\n[User]/alpha.xml\nmove\n");

    juce::SparseSet<int> one;
    // Row 1 is Delta. A single dragged row gets a badge with the preset's name, several rows get
    // one with their number, here 3. Only the image bounds are compared.
    one.addRange ({ 1, 2 });
    int x = 0, y = 0;
    const auto badge = table().createSnapshotOfRows (one, x, y);
    const auto expected = makeBadgeImage ("Delta", (float) badge.getScale());
    EXPECT_EQ (badge.getImage().getBounds(), expected.getBounds());
    EXPECT_EQ (table().createSnapshotOfRows (rows, x, y).getImage().getBounds(),
               makeBadgeImage ("3", (float) badge.getScale()).getBounds());
}

// The found position of a late preset differs from its sorted row: the
// pending selection must scroll to the row, after the sorted copy took the
// batch in (also after a switch from the grid, which registers the view
// after the found-preset list).
TEST_F (PresetList, APendingPresetScrollsToItsSortedRow)
{
    for (int i = 0; i < 40; ++i)
        writePreset ("P" + juce::String (i).paddedLeft ('0', 2) + ".xml", "P" + juce::String (i).paddedLeft ('0', 2));
    open (PresetManagerComponent::kBrowse);
    manager->getUiState().setViewMode (1);
    // 45 rows of 22 pixels need 990, far more than this height, so the table has to scroll.
    listView().setSize (400, 200);
    sortBy (SortedPresets::nameColumn, true);
    // Starts from the bottom; the view position of 0 at the end then proves that the table
    // scrolled up to the new row.
    table().scrollToEnsureRowIsOnscreen (listView().getSortedPresets().size() - 1);
    ASSERT_GT (table().getViewport()->getViewPositionY(), 0);

    // The URL is remembered before the preset exists and is selected once the broadcast brings it
    // in. It is the last one found, but "0first" sorts before every letter and so belongs in row
    // 0.
    manager->getFoundPresetsList().selectWhenFound ("[User]/0first.xml");
    manager->getPresets().add (describe ("[User]/0first.xml", "0first", "", 0));
    manager->getPresets().broadcast();

    EXPECT_EQ (selectedUrls(), juce::StringArray { "[User]/0first.xml" });
    EXPECT_TRUE (table().isRowSelected (0));
    EXPECT_EQ (table().getViewport()->getViewPositionY(), 0);
}

TEST_F (PresetList, TheSelectionColourFollowsTheFocus)
{
    openList();
    selectFound ({ manager->getPresets().getPreset (0).url });
    const auto row = table().getRowPosition (0, true);
    const auto pixel = [&]
    {
        const auto image = paint (table());
        // Ten pixels inside the right edge of the name column, clear of the short name, so the
        // row's fill is what gets sampled.
        return image.getPixelAt (table().getHeader().getColumnWidth (1) - 10, row.getCentreY());
    };
    // The window is not shown yet and cannot have the focus, so the selection is grey; once the
    // table is focused it turns blue.
    EXPECT_TRUE (coloursNear (pixel(), juce::Colour (0xff484848)));

    show();
    ASSERT_TRUE (focus (table()));
    EXPECT_TRUE (coloursNear (pixel(), juce::Colour (0xff1565c0)));
}

TEST_F (PresetList, ANarrowModifiedColumnShowsTheShortDate)
{
    // juce::Time counts months from 0, so 5 is June, as in the long date expected below.
    const auto when = juce::Time (2020, 5, 15, 9, 4);
    presetsFolder().getChildFile ("Echo.xml").setLastModificationTime (when);
    openList();
    // The other files were written just now, so the one dated 2020 comes first in ascending order.
    sortBy (SortedPresets::modifiedColumn, true);
    const auto row = 0;
    ASSERT_EQ (listView().getSortedPresets().get (row).url, "[User]/Echo.xml");

    // With no text given, the view paints the cell itself; otherwise the given text is drawn with
    // the font, colour and 4-pixel indent expected of it. The two images can then be compared
    // pixel by pixel.
    const auto cell = [&] (int width, const juce::String* text)
    {
        juce::Image image (juce::Image::ARGB, width, 22, true);
        juce::Graphics g (image);
        if (text == nullptr)
            listView().paintCell (g, row, SortedPresets::modifiedColumn, width, 22, false);
        else
        {
            g.setColour (theme::getColour (5));
            g.setFont (FontHolder::getInstance()->getDefaultFont());
            g.drawText (*text, 4, 0, width - 4, 22, juce::Justification::centredLeft, true);
        }
        return image;
    };
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    const juce::String shortDate = when.formatted ("%x"), longDate = "15 Jun 2020, 09:04";
    // The switch lies between these widths: 115 pixels still get the short date, 116 the long one.
    // The last check shows that the two texts really look different, without which the comparisons
    // would prove little.
    EXPECT_TRUE (same (cell (115, nullptr), cell (115, &shortDate)));
    EXPECT_TRUE (same (cell (116, nullptr), cell (116, &longDate)));
    EXPECT_FALSE (same (cell (116, nullptr), cell (116, &shortDate)));
}

TEST_F (PresetList, AClickBelowTheLastRowReportsNoPreset)
{
    openList();
    show();
    ViewRecorder recorder;
    view().addListener (&recorder);
    const auto inManager = [&] (int row)
    {
        // The middle of a 22-pixel row, counted from the top of row 0. With five presets the rows
        // end at 4, so row 7 falls in the empty space below them.
        const auto y = table().getRowPosition (0, true).getY() + row * 22 + 11;
        return manager->getLocalPoint (&table(), juce::Point<int> (40, y)).toFloat();
    };
    click (inManager (1));
    click (inManager (7));
    // The recorder is a local object, so it must be taken off the view before it goes out of
    // scope.
    view().removeListener (&recorder);

    const auto second = listView().getSortedPresets().get (1).url;
    EXPECT_EQ (recorder.clicked, juce::StringArray { second });
    EXPECT_EQ (recorder.selected, juce::StringArray { second });
}

// Narrower than the columns' least widths, the list scrolls sideways, as it
// does once its columns are made wider than it is.
TEST_F (PresetList, ColumnsThatCannotFitScrollSideways)
{
    openList();
    show();
    auto& header = table().getHeader();
    table().setSize (150, table().getHeight());
    EXPECT_TRUE (table().getHorizontalScrollBar().isVisible());

    table().setSize (400, table().getHeight());
    EXPECT_FALSE (table().getHorizontalScrollBar().isVisible());
    // While stretching is active the header fits its columns to the table's width. Only with it
    // off can a 500-pixel column stand in a 400-pixel table.
    header.setStretchToFitActive (false);
    header.setColumnWidth (SortedPresets::nameColumn, 500);
    // The header tells the table asynchronously.
    EXPECT_TRUE (pumpUntil ([this] { return table().getHorizontalScrollBar().isVisible(); }));
}

// Batches arrive on another thread, under the message-manager lock, while
// the message thread switches views and re-sorts.
TEST_F (PresetList, ConcurrencyBatchesWhileViewsSwitch)
{
    openList();
    auto& found = manager->getPresets();
    const auto before = found.size();
    std::atomic<bool> done { false };
    std::thread search (
        [&]
        {
            for (int batch = 0; batch < 30; ++batch)
            {
                std::vector<PresetDescriptor> presets;
                for (int i = 0; i < 10; ++i)
                    presets.push_back (describe ("[User]/x" + juce::String (batch * 10 + i) + ".xml",
                                                 "x" + juce::String ((batch * 37 + i * 11) % 300), "", 0));
                // Taken only after the batch has been built and released at the end of each pass,
                // so the message thread gets its turn between batches. It covers the broadcast
                // too, because that reaches the views.
                const juce::MessageManagerLock lock;
                found.add (presets);
                found.broadcast();
            }
            done = true;
        });
    // The loop must keep dispatching until the thread has finished: the lock is granted by the
    // message thread, so joining earlier could leave each waiting for the other.
    for (int round = 0; ! done; ++round)
    {
        // Every third round shows the grid. The other rounds show the list, sorted by column 2 or
        // 3, with the direction changing from round to round.
        manager->getUiState().setViewMode (round % 3 == 0 ? 0 : 1);
        if (auto* list = dynamic_cast<PresetListView*> (&view()))
            list->getTable().getHeader().setSortColumnId (1 + round % 3, round % 2 == 0);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    search.join();

    manager->getUiState().setViewMode (1);
    sortBy (SortedPresets::nameColumn, true);
    const auto& sorted = listView().getSortedPresets();
    // 30 batches of 10 make 300 additions; none may be lost or taken in twice.
    ASSERT_EQ (sorted.size(), before + 300);
    // Neighbours are compared in lower case, and equality is allowed because names repeat.
    for (int i = 1; i < sorted.size(); ++i)
        EXPECT_LE (sorted.get (i - 1).name.toLowerCase().compare (sorted.get (i).name.toLowerCase()), 0);
}
