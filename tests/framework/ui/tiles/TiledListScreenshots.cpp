/*
 * Renders a board with a tiled list of fourteen presets, three of them selected, once with the
 * focus in the list and once with it elsewhere. The fixture fills the board before any window
 * exists; each test then adds its caption, opens the window, moves the focus and takes the
 * picture, in that order, because the selection colour is read from the focus at paint time.
 */
#include "framework/core/commands/Shortcuts.h"
#include "framework/ui/theme/Theme.h"
#include "framework/ui/tiles/TiledList.h"

#include "tests/framework/ui/ScreenshotBoard.h"

namespace
{
// Preset names on tiles, selected ones in the focused or unfocused colour.
class PresetTiles : public TiledList::Model
{
public:
    int getNumItems() override { return 14; }
    void paintTile (juce::Graphics& g, int index, bool selected, juce::Rectangle<int> area) override
    {
        // Asks about child components too, since the tests focus the list's viewport and not the
        // list itself.
        if (selected)
            theme::fillRowBackground (g, area.reduced (1).toFloat(), list != nullptr && list->hasKeyboardFocus (true));
        g.setColour (theme::getColour (5));
        g.setFont (theme::regularFont());
        g.drawText ("Echo preset " + juce::String (index + 1), area.reduced (6, 0), juce::Justification::centredLeft,
                    true);
    }

    // Set by the fixture after construction, as the list itself needs the model first; until then
    // selected tiles paint as unfocused.
    TiledList* list = nullptr;
};

class TiledListScreenshots : public ScreenshotTest
{
protected:
    TiledListScreenshots()
    {
        board.setSize (500, 126);
        // Gives the focus somewhere to go outside the list. It gets no bounds, so it does not show
        // in the picture.
        other.setWantsKeyboardFocus (true);
        board.addAndMakeVisible (other);
        model.list = &list;
        list.setTileWidth (150);
        list.setTileHeight (22);
        list.setMultipleSelectionEnabled (true);
        list.setBackgroundColour (theme::getColour (1));
        list.setBounds (10, 28, 480, 88);
        board.addAndMakeVisible (list);
        for (auto i : { 1, 4, 5 })
            list.addToSelection (i, false);
    }

    ScreenshotBoard board;
    juce::Component other;
    PresetTiles model;
    keyboard::Shortcuts shortcuts;
    TiledList list { model, shortcuts };
};
} // namespace

TEST_F (TiledListScreenshots, Focused)
{
    board.addCaption ("150 x 22 tiles, three selected, focused", { 10, 6, 480, 16 });
    openWindow (board);
    ASSERT_TRUE (focus (list.getViewport()));
    shoot (board, "tiled-list-focused");
}

TEST_F (TiledListScreenshots, Unfocused)
{
    board.addCaption ("150 x 22 tiles, three selected, unfocused", { 10, 6, 480, 16 });
    openWindow (board);
    ASSERT_TRUE (focus (other));
    shoot (board, "tiled-list-unfocused");
}
