/*
 * Saves pictures of the search field, idle and focused with text; the fixture places it on a
 * board, and each test adds a caption and opens the window before shooting.
 */
#include "framework/ui/search/SearchComponent.h"

#include "tests/framework/ui/ScreenshotBoard.h"

namespace
{
class SearchScreenshots : public ScreenshotTest
{
protected:
    SearchScreenshots()
    {
        board.setSize (240, 64);
        search.setBounds (20, 28, 200, 24);
        board.addAndMakeVisible (search);
    }

    ScreenshotBoard board;
    SearchComponent search;
};
} // namespace

TEST_F (SearchScreenshots, Idle)
{
    board.addCaption ("Search field, idle", { 10, 6, 220, 16 });
    openWindow (board);
    shoot (board, "search-field-idle");
}

TEST_F (SearchScreenshots, Focused)
{
    board.addCaption ("Search field, focused, typed", { 10, 6, 220, 16 });
    openWindow (board);
    search.setText ("tape");
    // Without the focus the picture would lack the ring.
    ASSERT_TRUE (focus (search.getEditor()));
    shoot (board, "search-field-focused");
}
