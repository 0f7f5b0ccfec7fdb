/*
 * Checks a form of named rows, loose or in groups that open and close, through the positions and
 * parents of its components. Rows and headers are stacked in a scrolling content component, and
 * whatever is filtered out or closed is taken out of it rather than hidden. Rows are created with
 * new and handed to the form. Most cases call refresh() after adding rows, while size, filter and
 * openness changes take effect by themselves. The window cases use real keyboard focus to test
 * scrolling.
 */
#include "framework/ui/properties/HeaderComp.h"
#include "framework/ui/properties/PropertiesDisplay.h"
#include "framework/ui/properties/PropertiesDisplayGroup.h"
#include "framework/ui/theme/PropertiesDisplayStyle.h"
#include "framework/ui/theme/Theme.h"

#include "support/UiTest.h"
#include "tests/framework/ui/properties/TextRow.h"

#include <boost/ptr_container/exception.hpp>

#include <functional>
#include <memory>

namespace
{
using PropertyEditorTest = UiTest;

TEST_F (PropertyEditorTest, TellsOnlyOfRealChanges)
{
    TextRow row ("Name");
    // The first call changes the bounds and is counted; the second passes the same rectangle and
    // must not notify again.
    row.setEditorBounds ({ 10, 0, 50, 20 });
    row.setEditorBounds ({ 10, 0, 50, 20 });
    EXPECT_EQ (row.boundsChanges, 1);
    EXPECT_EQ (row.getComponent (0)->getBounds(), juce::Rectangle<int> (10, 0, 50, 20));
}

class Form : public UiTest
{
protected:
    Form() { display.setSize (300, 200); }

    // A row counts as shown when its first component is a child of the content, which holds for
    // filtering and closed groups alike.
    static bool inContent (PropertiesDisplay& d, const PropertyEditor& row)
    {
        return row.getComponent (0)->getParentComponent() == &d.getContent();
    }

    PropertiesDisplay display { theme::createPropertiesDisplayStyle() };
};

TEST_F (Form, StacksRowsOneApartAndGrowsToTheTallestRow)
{
    auto* name = new TextRow ("Name", 100, 20);
    auto* notes = new TextRow ("Notes", 100, 40);
    display.addProperty (name);
    display.addProperty (notes);
    display.refresh();

    // A row of 20 is raised to 24, while one of 40 keeps its height. The second starts at 24 plus
    // a gap of one.
    EXPECT_EQ (name->getBounds(), juce::Rectangle<int> (0, 0, 300, 24));
    EXPECT_EQ (notes->getBounds(), juce::Rectangle<int> (0, 25, 300, 40));
    EXPECT_EQ (name->getLabelBounds(), juce::Rectangle<int> (0, 0, 100, 24));
    EXPECT_EQ (name->getEditorBounds(), juce::Rectangle<int> (100, 0, 200, 24));
    EXPECT_EQ (display.getContent().getHeight(), 200) << "the viewport's height when larger";

    display.setSize (300, 50);
    // The rows end at 25 + 40 = 65 and the content adds 4 below them. That exceeds the 50 now
    // available, so the vertical scroll bar appears, narrows the view and forces a second layout.
    EXPECT_EQ (display.getContent().getHeight(), 69);
    EXPECT_TRUE (display.getViewport().isVerticalScrollBarShown());
    EXPECT_EQ (display.getContent().getWidth(), display.getViewport().getMaximumVisibleWidth())
        << "laid out again after the scroll bar came";
}

TEST_F (Form, ARowSpanningLabelKeepsItsEditorBounds)
{
    auto* row = new TextRow ("Heading", 100, 20, true);
    // Set before the layout, so finding the same odd rectangle afterwards proves that refresh()
    // left it alone.
    row->setEditorBounds ({ 1, 2, 3, 4 });
    display.addProperty (row);
    display.refresh();
    EXPECT_EQ (row->getLabelBounds(), juce::Rectangle<int> (0, 0, 300, 24));
    EXPECT_EQ (row->getEditorBounds(), juce::Rectangle<int> (1, 2, 3, 4));
}

TEST_F (Form, AWideRowWidensTheContentAndBringsAScrollBar)
{
    display.setSize (250, 200);
    display.addProperty (new TextRow ("Name", 300));
    display.refresh();
    // The row needs 400 across, more than the display's 250, so the content keeps the row's width
    // and scrolls instead of squeezing it.
    EXPECT_EQ (display.getContent().getWidth(), 400);
    EXPECT_TRUE (display.getViewport().isHorizontalScrollBarShown());
}

TEST_F (Form, FiltersByNameInAnyLetterCase)
{
    auto* author = new TextRow ("Author");
    auto* name = new TextRow ("Name");
    display.addProperty (author);
    display.addProperty (name);
    display.setFilterEnabled (true);
    display.setFilterText ("auTH");
    EXPECT_TRUE (inContent (display, *author));
    EXPECT_FALSE (inContent (display, *name));

    display.setFilterEnabled (false);
    EXPECT_TRUE (inContent (display, *name));
    // The text is not passed again: switching the filter off keeps it, and switching it back on
    // applies it once more.
    display.setFilterEnabled (true);
    EXPECT_FALSE (inContent (display, *name));
    // An empty text matches each row, even with the filter still enabled.
    display.setFilterText ({});
    EXPECT_TRUE (inContent (display, *name));
}

TEST_F (Form, AGroupShowsOnlyItsMatchingRowsAndGoesWithoutAMatch)
{
    auto& details = display.addGroup ("Details", true);
    auto* author = new TextRow ("Author");
    auto* notes = new TextRow ("Notes");
    details.addProperty (author);
    details.addProperty (notes);
    auto& other = display.addGroup ("Other", true);
    other.addProperty (new TextRow ("Tags"));

    display.setFilterEnabled (true);
    display.setFilterText ("AUTHOR");
    EXPECT_TRUE (inContent (display, *author));
    EXPECT_FALSE (inContent (display, *notes));
    EXPECT_EQ (details.getHeader().getParentComponent(), &display.getContent());
    // A group without a matching row loses its header too, so it takes up no space in the stack.
    EXPECT_EQ (other.getHeader().getParentComponent(), nullptr);
    // The header is 24 high and the first row follows it directly, without the gap of one that
    // separates rows.
    EXPECT_EQ (author->getBounds().getY(), 24) << "right below the only shown header";
}

TEST_F (Form, AClosedGroupShowsItsHeaderOnly)
{
    auto& details = display.addGroup ("Details", false);
    auto* author = new TextRow ("Author");
    details.addProperty (author);
    display.refresh();
    EXPECT_EQ (details.getHeader().getBounds(), juce::Rectangle<int> (0, 0, 300, 24));
    EXPECT_FALSE (inContent (display, *author));

    // Opening needs no refresh() from the caller; the rows are in the content as soon as this
    // returns.
    details.setOpen (true, false);
    EXPECT_TRUE (inContent (display, *author));
}

// Records each change as text in the order it arrives, so one string comparison covers which
// groups changed, how, and in what sequence.
class Openness : public PropertiesDisplay::Listener
{
public:
    void groupOpennessChanged (PropertiesDisplay::Group& group, bool open) override
    {
        events.add (group.getName() + (open ? " open" : " closed"));
    }
    juce::StringArray events;
};

TEST_F (Form, AltWithACursorKeyOnAHeaderActsOnEveryGroup)
{
    auto& first = display.addGroup ("First", false);
    auto& second = display.addGroup ("Second", true);
    auto& third = display.addGroup ("Third", false);
    Openness openness;
    // The listener is a local while the display belongs to the fixture and lives longer, so it has
    // to be removed before the test ends.
    display.addListener (&openness);

    EXPECT_TRUE (
        second.getHeader().keyPressed (juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::altModifier, 0)));
    EXPECT_TRUE (first.isOpen() && second.isOpen() && third.isOpen());
    // Second was open already, so it reports nothing; only groups that really change are told to
    // listeners.
    EXPECT_EQ (openness.events.joinIntoString (", "), "First open, Third open");

    // Without Alt the key acts on this header's group alone, which leaves Second and Third open.
    EXPECT_TRUE (first.getHeader().keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    EXPECT_FALSE (first.isOpen());
    EXPECT_TRUE (second.isOpen());

    // Return toggles, and with Alt the new state of this group goes to all of them: Second was
    // open, so it closes and Third closes with it.
    EXPECT_TRUE (
        second.getHeader().keyPressed (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::altModifier, 0)));
    EXPECT_FALSE (second.isOpen() || third.isOpen());
    display.removeListener (&openness);
}

TEST_F (Form, ANullRowThrowsAndLeavesTheListAlone)
{
    auto& group = display.addGroup ("Details", true);
    display.addProperty (new TextRow ("Name"));
    group.addProperty (new TextRow ("Name"));

    struct Case
    {
        const char* text;
        std::function<void()> call;
    };
    // The texts are those of boost's bad_pointer exception, so each method must pass the null
    // straight to the matching container call.
    const Case cases[] = {
        { "Null pointer in 'push_back()'", [&] { display.addProperty (nullptr); } },
        { "Null pointer in 'insert()'", [&] { display.insertProperty (0, nullptr); } },
        { "Null pointer in 'replace()'", [&] { display.replaceProperty (0, nullptr); } },
        { "Null pointer in 'push_back()'", [&] { group.addProperty (nullptr); } },
        { "Null pointer in 'insert()'", [&] { group.insertProperty (0, nullptr); } },
        { "Null pointer in 'replace()'", [&] { group.replaceProperty (0, nullptr); } },
    };

    for (const auto& c : cases)
    {
        try
        {
            c.call();
            // Reached only when nothing was thrown; the failure is recorded and the loop goes on
            // to the counts and the next case.
            ADD_FAILURE() << c.text << " not thrown";
        }
        catch (const boost::bad_pointer& e)
        {
            EXPECT_STREQ (e.what(), c.text);
        }
        // Checked after each call, so a replace that dropped the old row before throwing would
        // show up here. The group's row is not part of the display's count.
        EXPECT_EQ (display.getNumProperties(), 1);
        EXPECT_EQ (group.getNumProperties(), 1);
        EXPECT_EQ (display.getProperty (0).getName(), "Name");
    }
}

class FormWindow : public UiWindowTest
{
protected:
    // The window opens once the base has made sure there is a display.
    void SetUp() override
    {
        UiWindowTest::SetUp();
        // A skip or fatal failure in the base only returns from the base, so without this check a
        // window would be opened anyway.
        if (IsSkipped() || HasFatalFailure())
            return;
        display.setSize (300, 100);
        // Eight rows at a step of 25 take 199 pixels, about twice the height of the display, so
        // there is something to scroll.
        for (int i = 0; i < 8; ++i)
            display.addProperty (rows[i] = new TextRow ("Row " + juce::String (i)));
        display.refresh();
        openWindow (display);
    }

    PropertiesDisplay display { theme::createPropertiesDisplayStyle() };
    TextRow* rows[8] {};
};

TEST_F (FormWindow, TabKeepsTheFocusedEditorInViewWithAMargin)
{
    ASSERT_TRUE (tabFocus (*rows[3]->getComponent (0), *rows[4]->getComponent (0)));
    // Row 4 spans 100 to 124. Its lower edge is brought into the 100 high view with 8 to spare,
    // giving a position of 32.
    EXPECT_EQ (display.getViewport().getViewPositionY(), 124 - 100 + 8);

    // Row 3 spans 75 to 99 and is now above the view, so tabbing backwards has to scroll up, to 8
    // above its top edge.
    display.scrollTo (150);
    ASSERT_TRUE (tabFocus (*rows[4]->getComponent (0), *rows[3]->getComponent (0), true));
    EXPECT_EQ (display.getViewport().getViewPositionY(), 75 - 8);
}
} // namespace

namespace
{
TEST_F (Form, TheHeaderArrowAndADoubleClickToggleTheGroup)
{
    auto& group = display.addGroup ("Details", true);
    // Gives the header its bounds before any mouse position in it is used.
    display.refresh();
    auto& header = group.getHeader();
    const auto left = juce::ModifierKeys::leftButtonModifier;

    header.mouseUp (mouseEvent (header, { 10.0f, 12.0f }, left));
    EXPECT_FALSE (group.isOpen());
    header.mouseUp (mouseEvent (header, { 100.0f, 12.0f }, left));
    EXPECT_FALSE (group.isOpen()) << "outside the arrow";
    // The same spot that ignored a single click toggles the group on a double click, so the whole
    // header need not be an arrow.
    header.mouseDoubleClick (mouseEvent (header, { 100.0f, 12.0f }, left, 2));
    EXPECT_TRUE (group.isOpen());
}
} // namespace
