/*
 * Lays widgets out on a Board, puts them into the states worth seeing by calling their setters and
 * mouse handlers, paints the board into an image and saves that under a name. The board owns what
 * is added to it, so the tests keep plain references to the widgets. Widgets built with a PerFrame
 * get a tick() after their state is set and before the paint. Where keyboard focus or being on
 * screen matters, the board is opened in a window first. The pictures are left to the eye: the
 * only assertions are that the focus moved.
 */
#include "framework/core/actions/UndoHandler.h"
#include "framework/ui/commands/SvgCommandButton.h"
#include "framework/ui/commands/UndoRedoButton.h"
#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/header/HeaderComponent.h"
#include "framework/ui/header/ProgramNameComponent.h"
#include "framework/ui/layout/TitleComp.h"
#include "framework/ui/meters/CPUMeterWidget.h"
#include "framework/ui/meters/MetroTextLabel.h"
#include "framework/ui/meters/MidiIndicator.h"
#include "framework/ui/meters/PolyMeterWidget.h"
#include "framework/ui/panels/ScaledImagePanel.h"
#include "framework/ui/panels/ShadowMaker.h"
#include "framework/ui/resources/ImageResourceHolder.h"
#include "framework/ui/theme/Theme.h"
#include "framework/ui/trees/WexTreeView.h"
#include "support/UiTest.h"

#include <memory>

// Pictures of the toolkit's widgets for a person to check; they run only
// when $ECHOLITH_SCREENSHOT_DIR is set.
namespace
{
// A flat background that owns the components on it, since a juce::Component only points to its
// children. The vector is destroyed before the Component base, so a child that goes still finds
// its parent there to leave.
class Board : public juce::Component
{
public:
    explicit Board (juce::Colour colour = theme::getColour (0))
        : background (colour)
    {
    }

    void paint (juce::Graphics& g) override { g.fillAll (background); }

    template <typename Child>
    Child& add (std::unique_ptr<Child> child, juce::Rectangle<int> bounds)
    {
        // Taken before the move below empties child; the component itself stays where it is, so
        // the reference is good for as long as the board lives.
        auto& added = *child;
        added.setBounds (bounds);
        addAndMakeVisible (added);
        children.push_back (std::move (child));
        return added;
    }

    juce::Colour background;
    std::vector<std::unique_ptr<juce::Component>> children;
};

// The first frame of the largest knob filmstrip, standing in for a knob.
class KnobPicture : public juce::Component
{
public:
    // Fits the whole frame to the component's own size, so a zoomed parent only changes the pixels
    // it covers: 48 by 48 at zoom 2 is drawn 96 by 96.
    void paint (juce::Graphics& g) override
    {
        const auto frame = ImageResourceHolder::getInstance()->getImage ("plugin/rotary--lg/0.png");
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (frame, 0, 0, getWidth(), getHeight(), 0, 0, frame.getWidth(), frame.getHeight());
    }
};

// A history that only answers what is possible: undo() and redo() change nothing, so the flags
// stay as the test set them.
struct FakeHistory : UndoHandler
{
    bool canUndo() override { return undoable; }
    bool canRedo() override { return redoable; }
    void undo() override {}
    void redo() override {}

    bool undoable = false;
    bool redoable = false;
};

class WidgetScreenshots : public UiWindowTest
{
protected:
    void SetUp() override
    {
        // Checked before the base class sets up, as GTEST_SKIP returns from here: a run without
        // screenshots does none of the window fixture's work.
        if (! screenshotsWanted())
            GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
        UiWindowTest::SetUp();
    }

    // Takes the bare file name, so "prev" loads framework/prev.svg; the colour is written as
    // 0xAARRGGBB.
    static std::shared_ptr<juce::Drawable> icon (const char* name, juce::uint32 colour)
    {
        return gfx::createIcon (juce::String ("framework/") + name + ".svg", juce::Colour (colour));
    }
};
}

// Shows one panel, with knobs and their shadows, at four zooms below each other. The panel is
// given the background in all four sizes each time, so the picture shows how it looks from half to
// four times its size.
TEST_F (WidgetScreenshots, ImagePanels)
{
    std::vector<juce::Image> backgrounds;
    for (const auto* size : { "sm", "md", "lg", "xl" })
        backgrounds.push_back (
            ImageResourceHolder::getInstance()->getImage (juce::String ("plugin/background--") + size + ".png"));
    ShadowMaker shadows;
    shadows.registerShadow (0, "plugin/rotary_shadow.png", 4, 4, 62, 51, 0.45f);

    Board board;
    board.setSize (2020, 1240);
    int y = 10;
    for (const auto zoom : { 0.5f, 1.0f, 2.0f, 4.0f })
    {
        auto& zoomed = board.add (std::make_unique<juce::Component>(), { 0, 0, 499, 158 });
        // The scale comes first and the shift second, so the offset is in board pixels and does
        // not grow with the zoom. The panel inside keeps its bounds of 499 by 158 at every zoom.
        zoomed.setTransform (juce::AffineTransform::scale (zoom).translated (10.0f, float (y)));
        auto panel = std::make_unique<ScaledImagePanel>();
        panel->setBounds (0, 0, 499, 158);
        panel->setImages (backgrounds);
        zoomed.addAndMakeVisible (*panel);
        // On the background's knob wells.
        for (const auto centre : { 48, 103, 170, 226, 280, 348, 398 })
        {
            auto picture = std::make_unique<KnobPicture>();
            panel->addAndMakeVisible (*picture);
            // The wells are listed by their centres, so half the width comes off: centre 48 puts
            // the knob from 24 to 72.
            picture->setBounds (centre - 24, 24, 48, 48);
            shadows.addShadowTo (picture.get(), 0);
            // The picture is the panel's child but the board's property, which keeps it alive
            // until the paint; the same goes for the panel below.
            board.children.push_back (std::move (picture));
        }
        board.children.push_back (std::move (panel));
        // The rows start at 10, 99, 267 and 593, and the last one ends at 1225, within the board's
        // 1240. A further zoom needs a taller board.
        y += juce::roundToInt (158.0f * zoom) + 10;
    }
    saveScreenshot (paint (board), "image-panels");
}

TEST_F (WidgetScreenshots, Meters)
{
    // The frame and the status are declared before the board, so they outlive the widgets that are
    // given them.
    PerFrame frame;
    PluginCore::AudioStatus status;
    status.cpuLoad = 12.9f;
    Board board (juce::Colour (0xffd0d0d0));
    board.setSize (330, 90);
    board.add (std::make_unique<CPUMeterWidget> (frame, status), { 10, 10, 60, 22 });
    board.add (std::make_unique<PolyMeterWidget> (frame), { 80, 10, 60, 22 });
    // A second board inside the first, so that the same indicator states are seen on light and on
    // dark; positions on it count from its own corner.
    auto& dark = board.add (std::make_unique<Board> (juce::Colour (0xff202128)), { 0, 50, 330, 40 });

    std::vector<MidiIndicator*> indicators;
    for (int i = 0; i < 4; ++i)
    {
        indicators.push_back (&board.add (std::make_unique<MidiIndicator> (false, frame), { 150 + i * 44, 8, 26, 26 }));
        indicators.push_back (&dark.add (std::make_unique<MidiIndicator> (true, frame), { 150 + i * 44, 7, 26, 26 }));
    }
    for (std::size_t i = 0; i < indicators.size(); ++i)
    {
        // The indicators were added in pairs, light then dark, so half the index is the column: 0
        // is idle, 1 has input, 2 has output and 3 has both. Index 5, for one, is the dark
        // indicator of column 2.
        const auto kind = i / 2;
        if (kind == 1 || kind == 3)
            indicators[i]->signalMidiIn();
        if (kind == 2 || kind == 3)
            indicators[i]->signalMidiOut();
    }
    auto& label = dark.add (std::make_unique<MetroTextLabel> (3), { 10, 12, 0, 0 });
    label.setColour (juce::Colour (0xffa0a0a0));
    label.setText ("MIDI");
    // Comes after the signals and before the paint, so that what a widget takes up once per frame
    // is in the picture.
    frame.tick();
    saveScreenshot (paint (board, 3.0f), "meters");
}

TEST_F (WidgetScreenshots, CommandButtons)
{
    PerFrame frame;
    FakeHistory history;
    Board board;
    board.setSize (300, 44);
    auto& previous = board.add (std::make_unique<SvgCommandButton>(), { 10, 7, 30, 30 });
    auto& next = board.add (std::make_unique<SvgCommandButton>(), { 44, 7, 30, 30 });
    previous.setImages (icon ("prev", 0xffd8d8d8), nullptr, icon ("prev", 0xffffffff));
    next.setImages (icon ("next", 0xffd8d8d8), nullptr, icon ("next", 0xffffffff));
    for (auto* button : { &previous, &next })
        button->setImageInsets (5, 3, 5, 3);

    FakeHistory available;
    available.undoable = true;
    std::vector<UndoRedoButton*> undoButtons;
    for (int i = 0; i < 3; ++i)
    {
        // The first button has nothing to undo and the other two have; the third is also hovered
        // below.
        auto& button = board.add (std::make_unique<UndoRedoButton> (frame, i == 0 ? history : available),
                                  { 100 + i * 34, 7, 30, 30 });
        button.setImageInsets (2, 2, 2, 2);
        undoButtons.push_back (&button);
    }
    auto& redo = board.add (std::make_unique<UndoRedoButton> (frame, history), { 202, 7, 30, 30 });
    // The same class serves as the redo button; its history has nothing to redo, so it is shown
    // unavailable.
    redo.setRedo (true);
    redo.setImageInsets (2, 2, 2, 2);
    frame.tick();
    // Calls the handler directly, at the middle of the 30 by 30 button, so the hover does not
    // depend on where the real pointer is.
    undoButtons[2]->mouseEnter (mouseEvent (*undoButtons[2], { 15, 15 }));

    // A component can take the keyboard focus only while it is showing, so the window has to come
    // before tabFocus.
    openWindow (board);
    ASSERT_TRUE (tabFocus (previous, next));
    saveScreenshot (paint (board, 3.0f), "command-buttons");
}

TEST_F (WidgetScreenshots, ProgramName)
{
    Board board (juce::Colour (0xff222530));
    board.setSize (260, 140);
    const char* const names[] = { "Slapback", "Tape Warble *", "Dub Delay",
                                  "A very long preset name that does not fit" };
    std::vector<ProgramNameComponent*> pills;
    for (int i = 0; i < 4; ++i)
    {
        // The rows are 33 apart, and the fourth ends at 133 of the board's 140. Its name is the
        // one too long for the pill.
        auto& pill = board.add (std::make_unique<ProgramNameComponent> (nullptr), { 20, 8 + i * 33, 220, 26 });
        pill.setProgramName (names[i]);
        pills.push_back (&pill);
    }
    pills[1]->mouseEnter (mouseEvent (*pills[1], { 5, 5 }));
    openWindow (board);
    ASSERT_TRUE (tabFocus (*pills[1], *pills[2]));
    saveScreenshot (paint (board, 2.0f), "program-name");
}

TEST_F (WidgetScreenshots, HeaderAndTree)
{
    struct Row : juce::TreeViewItem
    {
        Row (juce::String text, bool folder)
            : name (std::move (text)),
              isFolder (folder)
        {
        }
        bool mightContainSubItems() override { return isFolder; }
        void paintItem (juce::Graphics& g, int width, int height) override
        {
            // Filled first, as the text goes on top; the selected row set up below shows the other
            // background.
            theme::fillRowBackground (g, { 0.0f, 0.0f, float (width), float (height) }, isSelected());
            g.setColour (theme::getColour (5));
            g.setFont (theme::regularFont());
            g.drawText (name, 4, 0, width - 4, height, juce::Justification::centredLeft, true);
        }
        juce::String name;
        bool isFolder;
    };

    // Light below the header, so that its shadow shows.
    Board board (theme::getColour (8));
    board.setSize (320, 240);
    auto& tree = board.add (std::make_unique<WexTreeView>(), { 10, 50, 300, 180 });
    // Added after the tree, so it lies in front of it. The header ends at 40 and the tree starts
    // at 50, which leaves a strip of the light board for the shadow.
    board.add (std::make_unique<HeaderComponent> (true, juce::Colour (0xff30323d), true), { 0, 0, 320, 40 });
    Row root ("Presets", true);
    // Made with new because addSubItem takes ownership: a parent item deletes its sub-items. The
    // root is on the stack, as a TreeView does not own its root item.
    auto* factory = new Row ("Factory", true);
    root.addSubItem (factory);
    root.addSubItem (new Row ("User", true));
    factory->addSubItem (new Row ("Slapback", false));
    factory->addSubItem (new Row ("Tape Warble", false));
    tree.setRootItem (&root);
    root.setOpen (true);
    factory->setOpen (true);
    factory->getSubItem (1)->setSelected (true, true);
    // The shadow shows only on screen; the tree lays its rows out later.
    openWindow (board);
    // The condition never holds, so this runs the message loop for the full 300 ms.
    pumpUntil ([] { return false; }, 300);
    saveScreenshot (paint (board, 2.0f), "header-tree");
    // The root is declared after the board and so goes first; the tree has to let go of it before
    // that.
    tree.setRootItem (nullptr);
}

TEST_F (WidgetScreenshots, RowLayout)
{
    Board board;
    board.setSize (420, 130);
    std::vector<std::unique_ptr<SvgCommandButton>> buttons;
    int y = 10;
    // The same title, subtitle and two buttons at shrinking widths, to show what gives way: at 110
    // the 20-pixel buttons alone take 40.
    for (const auto width : { 400, 220, 110 })
    {
        auto& title = board.add (std::make_unique<TitleComp>(), { 10, y, width, 30 });
        title.setTitle ("Presets");
        title.setSubtitle ("Factory");
        for (const auto* name : { "close", "add" })
        {
            buttons.push_back (std::make_unique<SvgCommandButton>());
            buttons.back()->setImages (icon (name, 0xffd8d8d8), nullptr, nullptr);
            title.addItem (buttons.back().get(), RowLayout::Item (20, 20).setAlignEnd (true), 0);
        }
        // The bounds were set in add(), before the title had its texts and buttons, and JUCE calls
        // resized() only when the size changes, so the layout is asked for by hand.
        title.resized();
        y += 40;
    }
    saveScreenshot (paint (board, 2.0f), "row-layout");
}
