/*
 * Renders the look's widgets in their various states and saves each scene as a picture. A test
 * fills a LookAndFeelBoard with child components, a drawing callback or both, and passes it to
 * shoot, which paints it and saves the result under a name. Scenes that show the focus first open
 * a window and give one component the focus, since that state cannot be set by hand. Parts that
 * arrive by message, such as tree rows and folder listings, need the message loop pumped before
 * the picture is taken.
 */
#include "framework/ui/theme/Theme.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"
#include "support/UiTest.h"

// Pictures of the look for a person to check; they run only when
// $ECHOLITH_SCREENSHOT_DIR is set, and need a display for keyboard focus.
namespace
{
// A plain canvas: it fills itself with the theme's background, then runs the drawing callback.
// JUCE paints children after their parent, so widgets added to the board lie over what the
// callback draws.
class LookAndFeelBoard : public juce::Component
{
public:
    // May stay empty. It runs at every paint, so whatever it captures must live as long as the
    // board can be painted.
    std::function<void (juce::Graphics&)> drawing;

    void paint (juce::Graphics& g) override
    {
        g.fillAll (theme::getColour (0));
        if (drawing)
            drawing (g);
    }
};

class WexScreenshots : public UiWindowTest
{
protected:
    void SetUp() override
    {
        // Asked before the base set-up, so a normal test run does no window or display work here.
        // GTEST_SKIP also returns from this method.
        if (! screenshotsWanted())
            GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
        UiWindowTest::SetUp();
    }

    // Every scene goes through here, so all pictures share the factor 2.0f.
    void shoot (juce::Component& component, const juce::String& name)
    {
        saveScreenshot (paint (component, 2.0f), name);
    }

    WexLookAndFeel& look() { return *WexLookAndFeel::getInstance(); }

    // Leaves its own colour and font set in g, so a caller that draws more afterwards must choose
    // its own again. Text wider than the given width is cut off with an ellipsis.
    void caption (juce::Graphics& g, const juce::String& text, int x, int y, int width = 200)
    {
        g.setColour (juce::Colour (0xffa0a0a0));
        g.setFont (theme::regularFont (-1));
        g.drawText (text, x, y, width, 18, juce::Justification::centredLeft, true);
    }
};

// A tree row with a fixed name for the tree scene. Whether it is a leaf decides if the tree offers
// to open it.
struct Folder : juce::TreeViewItem
{
    Folder (juce::String itemName, bool leaf, bool selected)
        : name (std::move (itemName)),
          isLeaf (leaf)
    {
        // The second argument leaves other selected items alone; the item does not belong to a
        // tree yet at this point.
        setSelected (selected, false);
    }
    bool mightContainSubItems() override { return ! isLeaf; }
    void paintItem (juce::Graphics& g, int width, int height) override
    {
        // The row background goes first, or it would cover the name.
        theme::fillRowBackground (g, { 0.0f, 0.0f, float (width), float (height) }, isSelected());
        g.setColour (theme::getColour (5));
        g.setFont (theme::regularFont());
        g.drawText (name, 4, 0, width - 4, height, juce::Justification::centredLeft, true);
    }
    juce::String name;
    bool isLeaf;
};
} // namespace

TEST_F (WexScreenshots, Palette)
{
    LookAndFeelBoard board;
    board.setSize (760, 300);
    board.drawing = [this] (juce::Graphics& g)
    {
        for (int index = -1; index <= 17; ++index)
        {
            // Shifts the index by one so that -1 takes the first place, with ten swatches to a
            // row. Index 10 becomes 11: second row, second place, at x 84 and y 120.
            const auto column = index + 1;
            const juce::Rectangle<int> swatch (10 + (column % 10) * 74, 10 + (column / 10) * 110, 64, 64);
            g.setColour (theme::getColour (index));
            g.fillRect (swatch);
            g.setColour (juce::Colour (0xff101010));
            g.drawRect (swatch);
            caption (g, juce::String (index), swatch.getX(), swatch.getBottom() + 2, 64);
            caption (g, theme::getColour (index).toDisplayString (true).toLowerCase(), swatch.getX(),
                     swatch.getBottom() + 18, 70);
        }
        theme::fillRowBackground (g, { 10.0f, 240.0f, 200.0f, 22.0f }, true);
        theme::fillRowBackground (g, { 10.0f, 264.0f, 200.0f, 22.0f }, false);
        g.setColour (theme::getColour (5));
        g.setFont (theme::regularFont());
        g.drawText ("Selected row", 16, 240, 190, 22, juce::Justification::centredLeft);
        g.drawText ("Row", 16, 264, 190, 22, juce::Justification::centredLeft);
        // A square, a tall and a very narrow area show how the arrows adapt to their space.
        for (const auto& area : { juce::Rectangle<int> (240, 240, 24, 24), juce::Rectangle<int> (280, 240, 12, 40),
                                  juce::Rectangle<int> (310, 240, 4, 24) })
        {
            g.setColour (juce::Colour (0xff4a4a4a));
            g.fillRect (area);
            g.setColour (theme::getColour (5));
            g.fillPath (theme::createUpDownArrows (area));
        }
    };
    shoot (board, "theme-palette");
}

TEST_F (WexScreenshots, Buttons)
{
    LookAndFeelBoard board;
    board.setSize (560, 200);
    juce::OwnedArray<juce::Button> buttons;
    // The array takes ownership of the button. It is declared after the board, so the buttons are
    // deleted first and leave their parent while it still exists.
    const auto add = [&] (juce::Button* button, juce::Rectangle<int> bounds)
    {
        buttons.add (button);
        button->setBounds (bounds);
        board.addAndMakeVisible (button);
        return button;
    };
    const char* const names[] = { "Normal", "Over", "Down", "On", "Disabled" };
    for (int i = 0; i < 5; ++i)
        add (new juce::TextButton (names[i]), { 10 + i * 105, 30, 95, 28 });
    buttons[1]->setState (juce::Button::buttonOver);
    buttons[2]->setState (juce::Button::buttonDown);
    buttons[3]->setToggleState (true, juce::dontSendNotification);
    buttons[3]->setClickingTogglesState (true);
    buttons[4]->setEnabled (false);
    auto* const focused = add (new juce::TextButton ("Tab focus"), { 10, 80, 95, 28 });
    const char* const parts[] = { "Left", "Middle", "Right" };
    for (int i = 0; i < 3; ++i)
    {
        auto* const part = add (new juce::TextButton (parts[i]), { 130 + i * 80, 80, 80, 28 });
        // The first part is joined on its right, the middle one on both sides and the last on its
        // left. They are 80 wide and 80 apart, so they touch.
        part->setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0)
                                 | (i < 2 ? juce::Button::ConnectedOnRight : 0));
    }
    const char* const ticks[] = { "Ticked", "Unticked", "Disabled ticked" };
    for (int i = 0; i < 3; ++i)
    {
        auto* const toggle = add (new juce::ToggleButton (ticks[i]), { 10 + i * 150, 140, 150, 24 });
        toggle->setColour (juce::ToggleButton::textColourId, theme::getColour (5));
        // The first and third boxes are ticked, and the third is then disabled, which gives the
        // three states named in the labels.
        toggle->setToggleState (i != 1, juce::dontSendNotification);
        toggle->setEnabled (i != 2);
    }
    board.drawing = [this] (juce::Graphics& g)
    {
        caption (g, "Text buttons: normal, over, down, on, disabled", 10, 6, 400);
        caption (g, "Focused, and three connected", 10, 112, 400);
    };
    openWindow (board);
    // The focus outline needs real focus, which the button can take only once the board's window
    // is open.
    ASSERT_TRUE (focus (*focused));
    shoot (board, "lnf-buttons");
}

TEST_F (WexScreenshots, Scrollbars)
{
    LookAndFeelBoard board;
    board.setSize (400, 240);
    board.drawing = [this] (juce::Graphics& g)
    {
        // These bars are never added to the board. They serve as arguments only; position, thumb
        // and mouse state are all passed as plain values.
        juce::ScrollBar vertical (true);
        juce::ScrollBar horizontal (false);
        // The thumb's start is counted in the same coordinates as the track: here it covers 40 to
        // 100 of a track from 30 to 210.
        look().drawScrollbar (g, vertical, 20, 30, 12, 180, true, 40, 60, false, false);
        look().drawScrollbar (g, vertical, 60, 30, 12, 180, true, 100, 80, true, false);
        // A thumb size of 0 shows the bare track.
        look().drawScrollbar (g, vertical, 100, 30, 12, 180, true, 30, 0, false, false);
        look().drawScrollbar (g, horizontal, 140, 60, 240, 12, false, 160, 70, false, false);
        look().drawScrollbar (g, horizontal, 140, 120, 240, 12, false, 150, 90, false, true);
        caption (g, "resting, over, no thumb", 10, 6, 200);
        caption (g, "horizontal: resting, dragged", 140, 30, 240);
    };
    shoot (board, "lnf-scrollbars");
}

TEST_F (WexScreenshots, TextEditors)
{
    LookAndFeelBoard board;
    board.setSize (420, 260);
    juce::OwnedArray<juce::TextEditor> editors;
    const char* const texts[] = { "Plain", "Focused, with the caret", "Read-only", "has-no-highlight",
                                  "Selected text here" };
    for (int i = 0; i < 5; ++i)
    {
        auto* const editor = editors.add (new juce::TextEditor());
        editor->setFont (theme::regularFont());
        editor->setText (texts[i]);
        editor->setBounds (10, 30 + i * 44, 260, 26);
        board.addAndMakeVisible (editor);
    }
    editors[2]->setReadOnly (true);
    editors[3]->getProperties().set ("has-no-highlight", true);
    // Characters 0 to 8 are the word "Selected".
    editors[4]->setHighlightedRegion ({ 0, 8 });
    auto* const multi = editors.add (new juce::TextEditor());
    multi->setMultiLine (true);
    multi->setFont (theme::regularFont());
    multi->setText ("A multi-line editor\nwith a second line\nand a third");
    multi->setBounds (290, 30, 120, 120);
    board.addAndMakeVisible (multi);
    board.drawing = [this] (juce::Graphics& g) { caption (g, "Text editors", 10, 6); };
    openWindow (board);
    ASSERT_TRUE (focus (*editors[1]));
    // Puts the caret right after "Focused", which has 7 letters.
    editors[1]->setCaretPosition (7);
    shoot (board, "lnf-text-editors");
}

TEST_F (WexScreenshots, Tooltip)
{
    LookAndFeelBoard board;
    board.setSize (460, 200);
    board.drawing = [this] (juce::Graphics& g)
    {
        const auto text = juce::String ("%BOLD%Delay\nThe time between the repeats, in milliseconds or\n"
                                        "note values when synchronised.\n%SMALL%Double-click to reset");
        // The same text must go to both calls, or the measured size would not fit what is drawn.
        const auto bounds = look().getTooltipBounds (text, { 10, 10 }, { 0, 0, 460, 200 });
        const juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (bounds.getPosition());
        // Clips to the measured size, so text that does not fit is cut off in the picture as it
        // would be in a tooltip window.
        g.reduceClipRegion (bounds.withZeroOrigin());
        look().drawTooltip (g, text, bounds.getWidth(), bounds.getHeight());
    };
    shoot (board, "lnf-tooltip");
}

TEST_F (WexScreenshots, Alert)
{
    // The look hands over a new window, which is deleted here. It has two buttons, so the third
    // button text is empty.
    const std::unique_ptr<juce::AlertWindow> alert (
        look().createAlertWindow ("Delete preset", "Delete the preset \"Slapback\"? It goes to the trash.", "Delete",
                                  "Cancel", {}, juce::MessageBoxIconType::QuestionIcon, 2, nullptr));
    shoot (*alert, "lnf-alert");
}

TEST_F (WexScreenshots, PopupMenu)
{
    LookAndFeelBoard board;
    board.setSize (320, 330);
    juce::PopupMenu more;
    // JUCE enables a sub-menu entry without an ID only if its menu has items, so one is needed for
    // the entry to look normal.
    more.addItem (10, "Inside");
    juce::PopupMenu menu;
    menu.addSectionHeader ("Presets");
    menu.addItem (1, "Ticked", true, true);
    menu.addItem (2, "Disabled", false);
    menu.addSeparator();
    menu.addSubMenu ("Sub-menu", more);
    juce::PopupMenu::Item save ("Save");
    save.itemID = 3;
    save.shortcutKeyDescription = "Ctrl+S";
    menu.addItem (save);
    menu.addItem (4, "Highlighted");
    menu.showMenuAsync (
        juce::PopupMenu::Options().withParentComponent (&board).withTargetScreenArea ({ 20, 10, 1, 1 }));
    ASSERT_EQ (board.getNumChildComponents(), 1);
    // The menu window. The keys step over the header, the disabled item and the separator, so four
    // presses land on "Ticked", "Sub-menu", "Save" and then "Highlighted".
    auto* const window = board.getChildComponent (0);
    // Keys move the highlight down to the last item.
    for (int i = 0; i < 4; ++i)
        window->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    shoot (board, "lnf-popup-menu");
    // The menu window is a child of the board, so the menu is closed before the board goes out of
    // scope.
    juce::PopupMenu::dismissAllActiveMenus();
}

TEST_F (WexScreenshots, ComboAndTree)
{
    LookAndFeelBoard board;
    board.setSize (460, 240);
    juce::OwnedArray<juce::ComboBox> boxes;
    for (int i = 0; i < 3; ++i)
    {
        auto* const box = boxes.add (new juce::ComboBox());
        box->addItemList ({ "1/4", "1/8 dotted", "1/16" }, 1);
        // The item IDs start at 1, so box i shows item i + 1.
        box->setSelectedId (i + 1, juce::dontSendNotification);
        box->setBounds (10, 30 + i * 40, 160, 26);
        board.addAndMakeVisible (box);
    }
    boxes[2]->setEnabled (false);

    juce::TreeView tree;
    // The root lives on the stack, and the tree does not own it. Items added below it belong to
    // their parent item, so they are created with new and not deleted here.
    Folder root ("Library", false, false);
    auto* const factory = new Folder ("Factory", false, false);
    // Selected but left closed, so the picture shows a highlighted row and a closed triangle
    // beside the open "Factory".
    auto* const user = new Folder ("User", false, true);
    root.addSubItem (factory);
    root.addSubItem (user);
    factory->addSubItem (new Folder ("Slapback", true, false));
    factory->addSubItem (new Folder ("Long tape", true, false));
    user->addSubItem (new Folder ("Mine", true, false));
    tree.setRootItem (&root);
    root.setOpen (true);
    factory->setOpen (true);
    tree.setBounds (220, 30, 230, 190);
    board.addAndMakeVisible (tree);
    board.drawing = [this] (juce::Graphics& g)
    {
        caption (g, "Combos: plain, focused, disabled", 10, 6, 200);
        caption (g, "Tree view", 220, 6);
    };
    openWindow (board);
    ASSERT_TRUE (focus (*boxes[1]));
    // The tree lays its rows out on a later message.
    pumpUntil ([] { return false; }, 300);
    shoot (board, "lnf-combo-tree");
    // The root is declared after the tree and so is destroyed before it. Without this call the
    // tree would still point to the dead item in its own destructor.
    tree.setRootItem (nullptr);
}

TEST_F (WexScreenshots, TableHeader)
{
    LookAndFeelBoard board;
    board.setSize (480, 160);
    juce::OwnedArray<juce::TableHeaderComponent> headers;
    // Each header: its columns (name and width), the sorted one and its direction.
    const auto addHeader = [&] (std::initializer_list<std::pair<const char*, int>> columns, int sorted, bool forwards)
    {
        auto* const header = headers.add (new juce::TableHeaderComponent());
        int id = 0;
        // IDs count up from 1 in column order, and the sorted argument refers to them. The minimum
        // width of 1 is needed for the narrow columns, since JUCE's default minimum is wider.
        for (const auto& [name, width] : columns)
            header->addColumn (name, ++id, width, 1);
        header->setSortColumnId (sorted, forwards);
        // The new header is already counted in the size, hence the - 1: the first lies at y 30 and
        // the fourth at 120.
        header->setBounds (10, 30 + (headers.size() - 1) * 30, 460, 26);
        board.addAndMakeVisible (header);
    };
    addHeader ({ { "Name", 180 }, { "Author", 120 }, { "Modified", 110 } }, 1, true);
    addHeader ({ { "Name", 180 }, { "Author", 120 } }, 1, false);
    addHeader ({ { "Name", 180 }, { "Sorted, 14 px", 14 } }, 2, true);
    addHeader ({ { "Name", 180 }, { "Sorted, 10 px", 10 } }, 2, false);
    board.drawing = [this] (juce::Graphics& g)
    { caption (g, "Sorted forwards; backwards; narrow sorted columns", 10, 6, 400); };
    shoot (board, "lnf-table-header");
}

TEST_F (WexScreenshots, FileBrowser)
{
    // This only picks an unused name in the temporary folder; the next line makes a directory of
    // it.
    const auto folder = juce::File::createTempFile ("browser");
    ASSERT_TRUE (folder.createDirectory());
    for (const auto* name : { "Factory", "User" })
        ASSERT_TRUE (folder.getChildFile (name).createDirectory());
    // Each file gets 2048 characters, so that the size column has something to show.
    for (const auto* name : { "Slapback.xml", "Long tape.xml", "Dub echo.xml" })
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText (juce::String::repeatedString ("x", 2048)));

    LookAndFeelBoard board;
    board.setSize (620, 420);
    juce::FileBrowserComponent browser (
        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles, folder, nullptr, nullptr);
    browser.setBounds (0, 60, 620, 360);
    board.addAndMakeVisible (browser);
    // Copied into the callback below, which lays the text out in the 60 pixels left free above the
    // browser.
    const auto header = look().createFileChooserHeaderText ("Save preset", "Choose a folder and a name");
    board.drawing = [header] (juce::Graphics& g)
    {
        juce::TextLayout layout;
        layout.createLayout (header, 620.0f);
        layout.draw (g, { 0.0f, 6.0f, 620.0f, 54.0f });
    };
    juce::FileListComponent* list = nullptr;
    for (auto* child : browser.getChildren())
        if (list == nullptr)
            list = dynamic_cast<juce::FileListComponent*> (child);
    ASSERT_NE (list, nullptr);
    // The folder is read on a background thread, so wait until both folders and all three files
    // are listed; going on earlier could leave no row 3 to select.
    ASSERT_TRUE (pumpUntil ([list] { return list->getModel()->getNumRows() == 5; }));
    pumpUntil ([] { return false; }, 300);
    list->selectRow (3);
    // Gives the browser time to react to the selection before the picture is taken.
    pumpUntil ([] { return false; }, 300);
    shoot (board, "lnf-file-browser");
    folder.deleteRecursively();
}

TEST_F (WexScreenshots, TitleBarAndCallOut)
{
    LookAndFeelBoard board;
    board.setSize (520, 260);
    // The last argument keeps the window off the desktop, so that it can be a child of the board.
    // With the native title bar turned off, the look draws the bar.
    juce::DocumentWindow window ("Echolith", theme::getColour (1), juce::DocumentWindow::closeButton, false);
    window.setUsingNativeTitleBar (false);
    window.setBounds (10, 10, 300, 120);
    board.addAndMakeVisible (window);

    juce::Label content ("content", "Call-out content");
    content.setSize (160, 40);
    // Given a parent, the box adds itself to the board and points at the small area at (400, 150).
    // It refers to the content, which must therefore be declared before it.
    juce::CallOutBox box (content, { 400, 150, 10, 10 }, &board);
    board.drawing = [this] (juce::Graphics& g) { caption (g, "Title bar and call-out box", 10, 236, 300); };
    shoot (board, "lnf-title-bar-callout");
    box.setVisible (false);
}
