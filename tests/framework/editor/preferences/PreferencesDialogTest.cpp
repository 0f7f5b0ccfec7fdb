/*
 * Tests the preferences dialog by itself, with pages that only log when they are made and deleted.
 * Each test hands the dialog a list of titles with factories, then works its tabs and reads the
 * shared log to see which pages existed and in what order. Further tests paint the dialog into an
 * image and probe single pixels for the tab bars, the titles and the background.
 */
#include "framework/editor/preferences/PreferencesDialog.h"
#include "framework/ui/theme/Theme.h"
#include "support/UiTest.h"

#include <memory>
#include <vector>

namespace
{
// Pages that write down when they are built and deleted, as the real pages
// read and store their settings then.
struct PageLog
{
    // In order of occurrence, as "made " or "deleted " with the title. Tests clear it to look only
    // at what comes next.
    std::vector<juce::String> events;
};

// Holds the log by reference, so the log must outlive the page. The fixture sees to that: its log
// outlives the dialogs, which are locals of the tests.
class LoggingPage : public juce::Component
{
public:
    LoggingPage (PageLog& pageLog, const juce::String& pageTitle)
        : log (pageLog),
          title (pageTitle)
    {
        // Without this the page could not take the focus that the dialog gives it after a change
        // of tab.
        setWantsKeyboardFocus (true);
        log.events.push_back ("made " + title);
    }
    ~LoggingPage() override { log.events.push_back ("deleted " + title); }

    PageLog& log;
    juce::String title;
};

// Each factory refers to the shared log but keeps its own copy of the title. It returns a new page
// that the dialog then owns, as the "deleted" entries show.
std::vector<PreferencesPage> loggingPages (PageLog& log, std::initializer_list<const char*> titles)
{
    std::vector<PreferencesPage> pages;
    for (const auto* title : titles)
        pages.push_back ({ title, [&log, t = juce::String (title)] { return new LoggingPage (log, t); } });
    return pages;
}

// Gives an empty string if no page is shown or the page is no LoggingPage.
juce::String shownTitle (const PreferencesDialog& dialog)
{
    auto* page = dynamic_cast<LoggingPage*> (dialog.getPage());
    return page != nullptr ? page->title : juce::String();
}

class PreferencesDialogTest : public UiWindowTest
{
protected:
    PageLog log;
};

// A title that matches no page, the empty one included, falls back to the first page. The dialog
// dies at the end of each round, so each case leaves one "made" and one "deleted" entry.
TEST_F (PreferencesDialogTest, OpensOnTheNamedPageOrElseTheFirst)
{
    struct Case
    {
        const char* initial;
        const char* shown;
    };
    for (const auto& c : { Case { "Devices", "Devices" }, Case { "Author", "Author" }, Case { "Nowhere", "Devices" },
                           Case { "", "Devices" } })
    {
        PreferencesDialog dialog (loggingPages (log, { "Devices", "Appearance", "Author" }), c.initial);
        EXPECT_EQ (shownTitle (dialog), c.shown) << c.initial;
        // Checks every tab, so that a second selected tab would show up too.
        for (int i = 0; i < dialog.getNumTabs(); ++i)
            EXPECT_EQ (dialog.getTab (i).isSelected(), dialog.getTab (i).getName() == c.shown) << c.initial << i;
    }
    // Only the shown page was ever built.
    EXPECT_EQ (log.events,
               (std::vector<juce::String> { "made Devices", "deleted Devices", "made Author", "deleted Author",
                                            "made Devices", "deleted Devices", "made Devices", "deleted Devices" }));
}

// Four tabs of 28 pixels start 4 pixels from the top, so the last one begins at 4 + 28 * 3 = 88.
// They are 120 wide, and 12 pixels on the container begins: 600 - 132 leaves it 468.
TEST_F (PreferencesDialogTest, LaysOutTheTabsDownTheLeftAndThePageBesideThem)
{
    PreferencesDialog dialog (loggingPages (log, { "Appearance", "Key Bindings", "Author", "MIDI Learn" }), {});
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (600, 640));
    ASSERT_EQ (dialog.getNumTabs(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (dialog.getTab (i).getBounds(), juce::Rectangle<int> (0, 4 + 28 * i, 120, 28));
        // The id is the index of the page, which is how the dialog knows what to show when a tab
        // is selected.
        EXPECT_EQ (dialog.getTab (i).getId(), i);
        EXPECT_EQ (dialog.getTab (i).getGroupId(), 23);
    }
    EXPECT_EQ (dialog.getContainer().getBounds(), juce::Rectangle<int> (132, 0, 468, 640));
    ASSERT_NE (dialog.getPage(), nullptr);
    // Relative to the container, which the page fills.
    EXPECT_EQ (dialog.getPage()->getBounds(), juce::Rectangle<int> (468, 640));
}

TEST_F (PreferencesDialogTest, AnotherTabBuildsItsPageBeforeTheOldOneGoesAndFocusesIt)
{
    // On the heap, so that the test can delete the dialog and still read the log afterwards.
    auto dialog = std::make_unique<PreferencesDialog> (loggingPages (log, { "Appearance", "Author" }), "Appearance");
    openWindow (*dialog);
    log.events.clear();

    dialog->getTab (1).select (true);
    // The order is the point: the new page is built while the old one still exists.
    EXPECT_EQ (log.events, (std::vector<juce::String> { "made Author", "deleted Appearance" }));
    EXPECT_EQ (shownTitle (*dialog), "Author");
    EXPECT_EQ (dialog->getShownIndex(), 1);
    ASSERT_NE (dialog->getPage(), nullptr);
    EXPECT_EQ (dialog->getPage()->getParentComponent(), &dialog->getContainer());
    EXPECT_EQ (dialog->getPage()->getBounds(), juce::Rectangle<int> (468, 640));
    // The focus may arrive only once the message loop has run.
    EXPECT_TRUE (pumpUntil ([&dialog] { return dialog->getPage()->hasKeyboardFocus (false); }));

    log.events.clear();
    dialog.reset();
    EXPECT_EQ (log.events, (std::vector<juce::String> { "deleted Author" }));
}

TEST_F (PreferencesDialogTest, ATabOutsideThePagesAndAnEmptyListChangeNothing)
{
    PreferencesDialog dialog (loggingPages (log, { "Appearance" }), {});
    log.events.clear();
    // The callback is called directly, since no tab here has such an id: one below the range, one
    // just past its end and one far off.
    for (const auto id : { -1, 1, 99 })
        dialog.radioButtonSelected (&dialog.getTab (0), 23, id);
    EXPECT_TRUE (log.events.empty());
    EXPECT_EQ (shownTitle (dialog), "Appearance");

    // Without pages there is nothing to fall back on: no tab, no page and an index of -1, but the
    // usual size.
    PreferencesDialog empty ({}, "Devices");
    EXPECT_EQ (empty.getNumTabs(), 0);
    EXPECT_EQ (empty.getPage(), nullptr);
    EXPECT_EQ (empty.getShownIndex(), -1);
    EXPECT_EQ (empty.getBounds(), juce::Rectangle<int> (600, 640));
}

TEST_F (PreferencesDialogTest, TabsDrawTheirTitleAndTheSelectionBar)
{
    PreferencesDialog dialog (loggingPages (log, { "Appearance", "Author" }), {});
    // The first tab covers y from 4 to 32, the second from 32 to 60. Adding 14 gives the middle of
    // a tab.
    const auto image = paint (dialog);
    const auto barColour = theme::getColour (4);
    // The selected tab's bar is 3 pixels wide, from 4 pixels below its top
    // to 4 above its bottom; the other tab has none.
    EXPECT_TRUE (coloursNear (image.getPixelAt (1, 4 + 14), barColour));
    // x = 3 is the first pixel beside the bar, and the next check, at y = 6, lies above the bar's
    // start at 8.
    EXPECT_FALSE (coloursNear (image.getPixelAt (3, 4 + 14), barColour));
    EXPECT_FALSE (coloursNear (image.getPixelAt (1, 4 + 2), barColour));
    EXPECT_FALSE (coloursNear (image.getPixelAt (1, 32 + 14), barColour));

    // The titles lie right-aligned against the page: some pixel in the
    // right part of each tab is drawn in the title colour, none at the left.
    const auto inkIn = [&image] (juce::Rectangle<int> area, juce::Colour colour)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (coloursNear (image.getPixelAt (x, y), colour, 40))
                    return true;
        return false;
    };
    // The selected tab's title is drawn in colour 5, the other one's in colour 7.
    EXPECT_TRUE (inkIn ({ 60, 8, 60, 20 }, theme::getColour (5)));
    EXPECT_TRUE (inkIn ({ 80, 36, 40, 20 }, theme::getColour (7)));
    EXPECT_FALSE (inkIn ({ 4, 36, 20, 20 }, theme::getColour (7)));

    // The page area is the background colour, a little greyer.
    const auto background = theme::getColour (0);
    // This point lies right of x = 132, inside the page area. LoggingPage paints nothing of its
    // own, so the background shows through.
    EXPECT_TRUE (
        coloursNear (image.getPixelAt (300, 600), background.withSaturation (background.getSaturation() * 0.85f)));
}

// The focus moves to the second tab without selecting it. Its bar then appears in colour 3, while
// the first tab, still selected, keeps its bar in colour 4.
TEST_F (PreferencesDialogTest, ATabFocusedByTheKeyboardShowsItsBarInTheFocusColour)
{
    PreferencesDialog dialog (loggingPages (log, { "Appearance", "Author" }), {});
    openWindow (dialog);
    ASSERT_TRUE (tabFocus (dialog.getTab (0), dialog.getTab (1)));
    const auto image = paint (dialog);
    EXPECT_TRUE (coloursNear (image.getPixelAt (1, 32 + 14), theme::getColour (3)));
    EXPECT_TRUE (coloursNear (image.getPixelAt (1, 4 + 14), theme::getColour (4)));
}
} // namespace
