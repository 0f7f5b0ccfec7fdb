#include "standalone/WindowPlacement.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Names, for the table's messages.
void PrintTo (WindowPlacement::State state, std::ostream* out)
{
    static const char* const names[] = { "opening",    "awaitingFullScreen", "placed",
                                         "askedToFit", "heldAtKeptSize",     "fullScreen",
                                         "leaving",    "comingBack",         "kiosk" };
    *out << names[static_cast<int> (state)];
}

namespace juce
{
void PrintTo (Point<int> point, std::ostream* out)
{
    *out << point.toString();
}
}

namespace
{
using Event = WindowPlacement::Event;
using State = WindowPlacement::State;
using Rect = juce::Rectangle<int>;

const Rect screen { 0, 0, 1280, 1024 };
const Rect place { 200, 150, 950, 460 };
const juce::BorderSize<int> openboxFrame { 21, 1, 1, 1 };
const juce::BorderSize<int> fluxboxFrame { 20, 1, 1, 1 };
const juce::Point<int> smallest { 396, 192 };

// The window as the window system shows it to the placement, with the
// window manager's answers to its requests: the window takes the bounds it
// asks for at once, as JUCE does, and hears of a move or resize only when
// its bounds change.
class Desk
{
public:
    explicit Desk (bool managed, Rect workArea = screen)
        : placement (managed, smallest)
    {
        sight.workArea = workArea;
        sight.displayArea = screen;
    }

    void open (Rect wanted, bool fullScreen, juce::BorderSize<int> frame = {})
    {
        apply (placement.open (wanted, fullScreen, frame, sight));
        // Counted from here on.
        requests.clear();
        // Shown by the program at once; without a window manager, on the
        // screen too.
        sight.visible = true;
        step (Event::shown);
    }

    // The window manager maps the window with its frame, at these bounds.
    void map (Rect bounds, juce::BorderSize<int> frame)
    {
        sight.viewable = true;
        sight.frame = frame;
        sight.frameKnown = ! frame.isEmpty();
        sight.onScreen = bounds;
        step (Event::shown);
        configure (bounds);
    }

    // The window manager gives the window these bounds.
    void configure (Rect bounds)
    {
        const auto old = sight.bounds;
        sight.bounds = sight.onScreen = bounds;
        if (old.getPosition() != bounds.getPosition())
            step (Event::moved);
        // JUCE tells of the resize at the bounds the window manager gave,
        // after the move, whatever the window asked for meanwhile.
        if (old.getWidth() != bounds.getWidth() || old.getHeight() != bounds.getHeight())
        {
            sight.bounds = bounds;
            step (Event::resized);
        }
        panelFollows();
    }

    // The window manager's state changes, the bounds that go with it follow.
    void fullScreen (bool now, std::optional<Rect> bounds)
    {
        sight.fullScreen = now;
        if (now)
            sight.frame = juce::BorderSize<int> {};
        step (Event::stateHeard);
        if (bounds)
            configure (*bounds);
    }

    // The window manager answers each request not answered yet with the
    // bounds it keeps the window at, or gives what was asked.
    void answer (std::optional<Rect> kept)
    {
        for (int turns = 0; turns < 100 && answered < requests.size(); ++turns)
        {
            const auto asked = requests[answered++];
            if (kept)
                configure (*kept);
            else
                sight.onScreen = asked;
        }
    }

    void runTimer()
    {
        if (timerMs > 0)
            step (Event::timer);
    }

    void zoom (juce::Point<int> size)
    {
        step (Event::zoomChosen, size);
        // The panel takes the size, and the window with it, unless full
        // screen keeps the window's.
        if (! placement.keepsWindowSize())
            request (sight.bounds.withSize (size.x, size.y), true);
    }

    void step (Event event, juce::Point<int> size = {}) { apply (placement.step (event, sight, size)); }

    WindowPlacement placement;
    WindowPlacement::Sight sight;
    std::vector<Rect> requests;
    size_t answered = 0;
    int enterAsks = 0, leaveAsks = 0, refits = 0;
    int timerMs = 0;
    // Held by the window from its start.
    bool zoomHeld = true;
    // The panel's size the zoom stored stands for.
    std::optional<juce::Point<int>> storedZoom;
    std::optional<juce::Point<int>> storedPosition;
    std::optional<bool> storedFullScreen;

private:
    void request (Rect bounds, bool fromPanel)
    {
        requests.push_back (bounds);
        const auto old = sight.bounds;
        sight.bounds = bounds;
        // The window's own request re-enters as a size the panel follows.
        if (fromPanel && (old.getWidth() != bounds.getWidth() || old.getHeight() != bounds.getHeight()))
            step (Event::resized);
        panelFollows();
    }

    void panelFollows()
    {
        if (! zoomHeld && ! placement.keepsWindowSize())
            storedZoom = juce::Point<int> (sight.bounds.getWidth(), sight.bounds.getHeight());
    }

    void apply (const WindowPlacement::Answer& a)
    {
        using Ask = WindowPlacement::FullScreenAsk;
        refits += a.refit ? 1 : 0;
        enterAsks += a.fullScreen == Ask::enter ? 1 : 0;
        leaveAsks += a.fullScreen == Ask::leave ? 1 : 0;
        if (a.fullScreen == Ask::coverDisplay || a.fullScreen == Ask::uncoverDisplay)
            sight.fullScreen = a.fullScreen == Ask::coverDisplay;
        if (a.holdZoom)
            zoomHeld = *a.holdZoom;
        if (a.storeChosenZoom)
            storedZoom = chosen;
        if (a.bounds)
            request (*a.bounds, false);
        if (a.topLeft)
            sight.bounds.setPosition (*a.topLeft);
        if (a.holdZoom && ! zoomHeld)
            panelFollows();
        if (a.storePosition)
            storedPosition = a.storePosition;
        if (a.storeFullScreen)
            storedFullScreen = a.storeFullScreen;
        if (a.timerMs)
            timerMs = *a.timerMs;
        // The panel fitted again, the window at its own size until told.
        if (a.refit && refitTo)
            step (Event::refitted, *refitTo);
    }

public:
    juce::Point<int> chosen;
    // The window's size once its panel is fitted again, when asked.
    std::optional<juce::Point<int>> refitTo;
};

const Rect fullArea = screen;
const juce::Point<int> placeSize { place.getWidth(), place.getHeight() };

struct Expected
{
    State state;
    juce::Point<int> position;
    bool fullScreen;
    // The panel size the stored zoom stands for.
    juce::Point<int> zoom;
    // Bounds asked of the window manager after opening, at most.
    size_t mostRequests;
    int enterAsks = 0;
};

struct Script
{
    std::string name;
    bool managed;
    bool storedFullScreen;
    std::function<void (Desk&)> run;
    Expected expected;
};

class WindowPlacementScript : public ::testing::TestWithParam<Script>
{
};

TEST_P (WindowPlacementScript, EndsWhereTheUserLeftIt)
{
    const auto& script = GetParam();
    Desk desk (script.managed);
    desk.storedZoom = placeSize;
    desk.open (place, script.storedFullScreen);
    script.run (desk);
    const auto& e = script.expected;
    EXPECT_EQ (desk.placement.getState(), e.state);
    EXPECT_EQ (desk.storedPosition.value_or (place.getPosition()), e.position);
    EXPECT_EQ (desk.storedFullScreen.value_or (script.storedFullScreen), e.fullScreen);
    EXPECT_EQ (desk.storedZoom, std::optional<juce::Point<int>> (e.zoom));
    EXPECT_LE (desk.requests.size(), e.mostRequests);
    EXPECT_EQ (desk.enterAsks, e.enterAsks);
}

// The screen's corner while the manager frames the window, then its place.
void openboxMaps (Desk& desk)
{
    desk.configure ({ 0, 0, place.getWidth(), place.getHeight() });
    desk.map (place, openboxFrame);
}

void openboxFullScreen (Desk& desk)
{
    // Openbox drops its frame before its state says full screen.
    desk.sight.frame = juce::BorderSize<int> {};
    desk.fullScreen (true, fullArea);
}

// Openbox leaving full screen puts its frame back first. The bounds it gives
// back come next, the full-screen size at the window's place before the
// place's own size, and its state with them or after them.
void openboxFramesAgainAfterFullScreen (Desk& desk)
{
    openboxMaps (desk);
    openboxFullScreen (desk);
    desk.sight.frame = openboxFrame;
}

const Rect fullSizeAtPlace = place.withSize (screen.getWidth(), screen.getHeight());

// Fluxbox drops its frame and moves the window into the corner the frame
// leaves before it gives the screen's size and says full screen.
void fluxboxFullScreen (Desk& desk, std::optional<Rect> sizeBeforeState)
{
    desk.sight.frame = juce::BorderSize<int> {};
    desk.configure (place.withPosition (0, fluxboxFrame.getTop()));
    if (sizeBeforeState)
        desk.configure (*sizeBeforeState);
    desk.fullScreen (true, sizeBeforeState ? std::nullopt : std::optional<Rect> (fullArea));
}

// Leaving, fluxbox frames the window again at its place; the window waits
// to be sure it is back.
void fluxboxLeavesFullScreen (Desk& desk)
{
    desk.sight.frame = fluxboxFrame;
    desk.fullScreen (false, place);
    desk.runTimer();
}

const Rect kept { 0, 0, 900, 600 };
const Rect tile { 0, 0, 1280, 1024 };
const juce::Point<int> defaultZoom { 792, 384 };

// The default zoom chosen in a window the window manager opened at a size
// of its own, and its answer: the size it keeps, or the one asked.
void zoomAtAKeptSize (Desk& d, std::optional<Rect> answer)
{
    d.map (kept.withPosition (place.getPosition()), openboxFrame);
    d.chosen = defaultZoom;
    d.zoom (defaultZoom);
    d.answer (answer);
    d.runTimer();
}

const juce::BorderSize<int> i3Frame { 18, 2, 2, 2 };

void i3StartsFullScreen (Desk& d, juce::BorderSize<int> frame)
{
    const Rect i3Tile { 2, 18, 1276, 1004 };
    d.map (i3Tile, frame);
    d.answer (i3Tile);
    for (int i = 0; i < WindowPlacement::maxFrameChecks; ++i)
        d.runTimer();
    d.fullScreen (true, fullArea);
    d.fullScreen (false, i3Tile);
    d.answer (i3Tile);
    d.runTimer();
}

std::vector<Script> scripts()
{
    const Expected placedAsLeft { State::placed, place.getPosition(), false, placeSize, 0 };
    return {
        { "OpenboxOpens", true, false, openboxMaps, placedAsLeft },
        // Fluxbox tells its frame only once it shows the window, which it
        // frames where the window was to stand: asked once more, with the
        // frame, the window stands where it was left.
        { "FluxboxTellsItsFrameOnlyOnceItShows",
          true,
          false,
          [] (Desk& d)
          {
              d.map (place.translated (1, 20), fluxboxFrame);
              d.configure (place);
          },
          { State::placed, place.getPosition(), false, placeSize, 1 } },
        { "NoWindowManagerOpens", false, false, [] (Desk&) {}, placedAsLeft },
        { "AUserMoveIsStored",
          true,
          false,
          [] (Desk& d)
          {
              openboxMaps (d);
              d.configure (place.withPosition (300, 200));
          },
          { State::placed, { 300, 200 }, false, placeSize, 0 } },
        { "AUserResizeUnderAManagerThatHonoursRequestsIsStored",
          true,
          false,
          [] (Desk& d)
          {
              openboxMaps (d);
              d.configure (place.withSize (792, 384));
          },
          { State::placed, place.getPosition(), false, defaultZoom, 0 } },
        // A tiling manager's size given unasked at the start is shown, never
        // stored; the zoom chosen there is.
        { "I3TileIsNeverStoredButAChosenZoomIs",
          true,
          false,
          [] (Desk& d)
          {
              d.map (tile, {});
              d.configure (tile.withHeight (500));
              d.chosen = defaultZoom;
              d.zoom (defaultZoom);
              d.answer (tile.withHeight (500));
              d.runTimer();
          },
          { State::heldAtKeptSize, place.getPosition(), false, defaultZoom, 1 } },
        { "AManagerKeepingItsSizeStoresNoZoom",
          true,
          false,
          [] (Desk& d) { d.map (kept.withPosition (place.getPosition()), openboxFrame); },
          { State::heldAtKeptSize, place.getPosition(), false, placeSize, 0 } },
        // Moves at the kept size are the user's, each of them.
        { "AUserMoveAtAKeptSizeIsStored",
          true,
          false,
          [] (Desk& d)
          {
              d.map (kept.withPosition (place.getPosition()), openboxFrame);
              d.configure (kept.withPosition (300, 200));
              d.configure (kept.withPosition (320, 210));
          },
          { State::heldAtKeptSize, { 320, 210 }, false, placeSize, 0 } },
        // A tiling window manager started in place of the one that placed
        // the window gives it a tile, in a frame of its own.
        { "ATileGivenByATilingManagerThatReplacesTheOneThatPlacedTheWindowIsNoZoom",
          true,
          false,
          [] (Desk& d)
          {
              openboxMaps (d);
              d.sight.frame = i3Frame;
              d.configure ({ 2, 18, 1276, 1004 });
          },
          { State::heldAtKeptSize, place.getPosition(), false, placeSize, 0 } },
        // Maximised and back: the size the window manager gives back is the
        // place's own, which the user resizes again.
        { "ThePlacesSizeGivenBackIsTheUsersAgain",
          true,
          false,
          [] (Desk& d)
          {
              openboxMaps (d);
              d.configure ({ 1, 21, 1278, 1002 });
              EXPECT_EQ (d.placement.getState(), State::heldAtKeptSize);
              d.configure (place);
              d.configure (place.withSize (792, 384));
          },
          { State::placed, place.getPosition(), false, defaultZoom, 0 } },
        { "AZoomChosenAtAKeptSizeIsStored",
          true,
          false,
          [] (Desk& d) { zoomAtAKeptSize (d, kept.withPosition (place.getPosition())); },
          { State::heldAtKeptSize, place.getPosition(), false, defaultZoom, 1 } },
        { "AZoomAtAKeptSizeThatTheManagerGivesIsTheUsers",
          true,
          false,
          [] (Desk& d) { zoomAtAKeptSize (d, std::nullopt); },
          { State::placed, place.getPosition(), false, defaultZoom, 1 } },
        { "ASizePastTheRoomIsAskedOnceToFitThenKept",
          true,
          false,
          [] (Desk& d)
          {
              openboxMaps (d);
              d.configure ({ 0, 0, 3000, 1500 });
              d.answer (Rect { 0, 0, 3000, 1500 });
          },
          { State::heldAtKeptSize, place.getPosition(), false, placeSize, 1 } },
        // The window manager gives back the bounds it kept as it leaves:
        // asked for meanwhile, fluxbox put the frame where full screen had
        // it.
        { "FullScreenInAndOutAsksNothing",
          true,
          false,
          [] (Desk& d)
          {
              openboxMaps (d);
              openboxFullScreen (d);
              d.fullScreen (false, place);
              d.sight.frame = openboxFrame;
              d.runTimer();
          },
          { State::placed, place.getPosition(), false, placeSize, 0 } },
        { "LeavingFullScreenAtTheFullScreenSizeComesBack",
          true,
          false,
          [] (Desk& d)
          {
              openboxFramesAgainAfterFullScreen (d);
              EXPECT_FALSE (d.placement.holdsToPanelShape());
              d.fullScreen (false, fullSizeAtPlace);
              EXPECT_FALSE (d.placement.holdsToPanelShape());
              d.configure (place);
              d.runTimer();
              EXPECT_TRUE (d.placement.holdsToPanelShape());
          },
          { State::placed, place.getPosition(), false, placeSize, 2 } },
        // The same, with the state heard after the bounds: no second answer.
        { "TheStateHeardAfterTheBoundsIsNoAnswer",
          true,
          false,
          [] (Desk& d)
          {
              openboxFramesAgainAfterFullScreen (d);
              d.sight.fullScreen = false;
              d.configure (fullSizeAtPlace);
              d.step (Event::stateHeard);
              d.configure (place);
              d.runTimer();
          },
          { State::placed, place.getPosition(), false, placeSize, 1 } },
        // A starved window hears the state between the move and the resize
        // that tell the same bounds: still one answer.
        { "TheStateHeardBetweenTheMoveAndItsResizeIsNoAnswer",
          true,
          false,
          [] (Desk& d)
          {
              openboxFramesAgainAfterFullScreen (d);
              d.sight.fullScreen = false;
              d.sight.bounds = d.sight.onScreen = fullSizeAtPlace;
              d.step (Event::moved);
              d.step (Event::stateHeard);
              d.sight.bounds = fullSizeAtPlace;
              d.step (Event::resized);
              d.configure (place);
              d.runTimer();
          },
          { State::placed, place.getPosition(), false, placeSize, 1 } },
        // A starved window hears of full screen only once it is over: the
        // full-screen size at its place, told twice (a real and a sent
        // event) before the answer to the one request. The second telling
        // is no refusal: the window is the user's again as the user resizes
        // it, and held to the panel's shape again.
        { "TheFullScreenSizeToldTwiceBeforeTheAnswerIsNoRefusal",
          true,
          false,
          [] (Desk& d)
          {
              openboxMaps (d);
              d.configure (fullSizeAtPlace);
              EXPECT_FALSE (d.placement.holdsToPanelShape());
              d.configure (fullSizeAtPlace);
              d.configure (place);
              d.configure (place.withSize (1000, 484));
              EXPECT_TRUE (d.placement.holdsToPanelShape());
          },
          { State::placed, place.getPosition(), false, { 1000, 484 }, 1 } },
        // A zoom chosen once the window manager shows full screen, before
        // the window has heard of it, leaves full screen.
        { "AZoomLeavesAFullScreenNotHeardOfYet",
          true,
          true,
          [] (Desk& d)
          {
              openboxMaps (d);
              d.runTimer();
              d.sight.fullScreen = true;
              d.chosen = defaultZoom;
              d.zoom (defaultZoom);
              EXPECT_EQ (d.leaveAsks, 1);
          },
          { State::leaving, place.getPosition(), false, defaultZoom, 3, 1 } },
        { "AStoredFullScreenIsAskedOnceFramedAtItsPlace",
          true,
          true,
          [] (Desk& d)
          {
              openboxMaps (d);
              d.runTimer();
              openboxFullScreen (d);
          },
          { State::fullScreen, place.getPosition(), true, placeSize, 1, 1 } },
        { "AStoredFullScreenShownLateIsAskedOnceShown",
          true,
          true,
          [] (Desk& d)
          {
              for (int i = 0; i < WindowPlacement::maxFrameChecks + 5; ++i)
                  d.runTimer();
              openboxMaps (d);
              openboxFullScreen (d);
          },
          { State::fullScreen, place.getPosition(), true, placeSize, 1, 1 } },
        { "AStoredFullScreenWithoutAManagerCoversTheDisplay",
          false,
          true,
          [] (Desk&) {},
          { State::kiosk, place.getPosition(), true, placeSize, 0 } },
        // Full screen entered by the user while the window waited to ask: no
        // bounds sent to a full-screen window, nothing asked again.
        { "FullScreenEnteredWhileWaitingIsNotAskedAgain",
          true,
          true,
          [] (Desk& d)
          {
              d.map ({ 0, 0, place.getWidth(), place.getHeight() }, openboxFrame);
              d.fullScreen (true, fullArea);
              const auto before = d.requests.size();
              for (int i = 0; i < 20; ++i)
                  d.runTimer();
              EXPECT_EQ (d.requests.size(), before);
          },
          { State::fullScreen, place.getPosition(), true, placeSize, 1, 0 } },
        // And left again before the frame checks would have run out: the
        // comeback settles instead of asking for full screen again.
        { "AComebackWhileTheFirstAskIsPendingSettles",
          true,
          true,
          [] (Desk& d)
          {
              d.map ({ 0, 0, place.getWidth(), place.getHeight() }, openboxFrame);
              d.fullScreen (true, fullArea);
              d.fullScreen (false, place);
              d.runTimer();
          },
          { State::placed, place.getPosition(), false, placeSize, 2, 0 } },
        // A starved program hears of leaving and entering full screen again
        // only together, after asking to leave for a zoom.
        { "FullScreenEnteredAgainAfterALeaveAskedIsFullScreen",
          true,
          false,
          [] (Desk& d)
          {
              openboxMaps (d);
              openboxFullScreen (d);
              d.chosen = defaultZoom;
              d.zoom (defaultZoom);
              d.configure (place.withSize (792, 384));
              d.configure (fullArea);
          },
          { State::fullScreen, place.getPosition(), true, defaultZoom, 2 } },
        // Full screen's state cleared behind openbox's back: openbox still
        // holds the window at the screen's size and answers every request
        // with it.
        { "LeavingAFullScreenTheManagerKeepsAsksAtMostTwice",
          true,
          false,
          [] (Desk& d)
          {
              openboxMaps (d);
              openboxFullScreen (d);
              d.fullScreen (false, std::nullopt);
              d.runTimer();
              d.answer (fullArea);
          },
          { State::heldAtKeptSize, place.getPosition(), false, placeSize, 2 } },
        { "AMinimisedWindowDoesNotComeBack",
          true,
          false,
          [] (Desk& d)
          {
              openboxMaps (d);
              openboxFullScreen (d);
              d.sight.minimised = true;
              d.fullScreen (false, std::nullopt);
              d.configure (fullArea.withPosition (5, 5));
              EXPECT_EQ (d.requests.size(), 0u);
              d.sight.minimised = false;
              d.configure (fullArea);
              d.runTimer();
          },
          { State::placed, place.getPosition(), false, placeSize, 1 } },
        // Fluxbox drops its frame, moves the window into the corner the
        // frame leaves and gives it the screen's size before it says full
        // screen: no place or size of the user's.
        { "FluxboxMovesTheWindowAsItDropsItsFrameForFullScreen",
          true,
          false,
          [] (Desk& d)
          {
              openboxMaps (d);
              fluxboxFullScreen (d, fullArea);
              fluxboxLeavesFullScreen (d);
          },
          { State::placed, place.getPosition(), false, placeSize, 1 } },
        // Quit in full screen, as it is: the screen's size fluxbox gives
        // before it says full screen is no zoom either, and no coming back
        // stores the place's zoom again.
        { "FluxboxGivesTheScreensSizeBeforeItSaysFullScreen",
          true,
          false,
          [] (Desk& d)
          {
              openboxMaps (d);
              fluxboxFullScreen (d, fullArea);
          },
          { State::fullScreen, place.getPosition(), true, placeSize, 0 } },
        // Full screen before the window was seen shown: the frame is learnt
        // as it comes back, and dropped at the next full screen.
        { "FluxboxFullScreenBeforeTheWindowIsPlacedThenAgain",
          true,
          false,
          [] (Desk& d)
          {
              d.sight.viewable = true;
              d.fullScreen (true, fullArea);
              for (int round = 0; round < 2; ++round)
              {
                  fluxboxLeavesFullScreen (d);
                  fluxboxFullScreen (d, std::nullopt);
              }
              fluxboxLeavesFullScreen (d);
          },
          { State::placed, place.getPosition(), false, placeSize, 0 } },
        // i3's tile is no zoom of the user's, before full screen or after.
        // Where the window knows no frame the checks run out; where it does,
        // the tile's size tells at once that i3 keeps it.
        { "I3StartingFullScreenStoresNoZoomOfItsTile",
          true,
          true,
          [] (Desk& d) { i3StartsFullScreen (d, {}); },
          { State::heldAtKeptSize, place.getPosition(), false, placeSize, 2, 1 } },
        { "I3StartingFullScreenWithAFrameAsksNoPlace",
          true,
          true,
          [] (Desk& d) { i3StartsFullScreen (d, i3Frame); },
          { State::heldAtKeptSize, place.getPosition(), false, placeSize, 1, 1 } },
    };
}

INSTANTIATE_TEST_SUITE_P (Orders, WindowPlacementScript, ::testing::ValuesIn (scripts()),
                          [] (const auto& info) { return info.param.name; });

// Openbox drops its frame just before full screen: coming back, the window
// fits with the frame it had. A frame dropped for another reason, a state
// heard in between, is not brought back.
TEST (WindowPlacement, BringsBackOnlyTheFrameDroppedForFullScreen)
{
    for (const auto otherStateBetween : { false, true })
    {
        SCOPED_TRACE (otherStateBetween);
        Desk desk (true);
        desk.open (place, false);
        openboxMaps (desk);
        desk.sight.frame = juce::BorderSize<int> {};
        desk.configure (place.translated (-1, -21));
        if (otherStateBetween)
            desk.step (Event::stateHeard);
        desk.fullScreen (true, fullArea);
        EXPECT_EQ (desk.placement.getFrame(), otherStateBetween ? juce::BorderSize<int> {} : openboxFrame);
    }
}

// The zoom stays held from the start until the window manager shows the
// window at the size it asked for: its steps before that are not the user's.
TEST (WindowPlacement, HoldsTheStoredZoomUntilTheManagerShowsTheWindow)
{
    Desk desk (true);
    desk.open (place, false);
    desk.sight.frame = openboxFrame;
    desk.configure ({ 0, 0, 600, 290 });
    EXPECT_TRUE (desk.zoomHeld);
    EXPECT_EQ (desk.placement.getState(), State::opening);
    openboxMaps (desk);
    EXPECT_FALSE (desk.zoomHeld);
}

// Beside a dock, a frame the window manager tells only once it shows the
// window is counted then: the frame lies whole inside the work area.
TEST (WindowPlacement, KeepsTheFrameToldLateOffTheDock)
{
    const Rect workArea { 0, 0, 1280, 964 };
    Desk desk (true, workArea);
    desk.open (place.withY (workArea.getBottom() - place.getHeight()), false);
    desk.map (desk.sight.bounds.translated (1, 20), fluxboxFrame);
    ASSERT_EQ (desk.requests.size(), 1u);
    EXPECT_EQ (fluxboxFrame.addedTo (desk.requests[0]).getBottom(), workArea.getBottom());
    desk.configure (desk.requests[0]);
    EXPECT_EQ (desk.storedPosition, desk.requests[0].getPosition());
}

// JUCE may tell of a resize as the window manager shows the window before
// it reads the move that came with it: the size it still holds is no size
// from outside, and the window asks for nothing.
TEST (WindowPlacement, TakesNoStaleBoundsForASizeFromOutsideAsTheManagerShowsTheWindow)
{
    const Rect workArea { 0, 60, 1280, 964 };
    Desk desk (true, workArea);
    desk.open (place.withY (workArea.getY()), false);
    const auto framed = desk.sight.bounds.translated (0, fluxboxFrame.getTop());
    desk.sight.viewable = true;
    desk.sight.frame = fluxboxFrame;
    desk.sight.onScreen = framed;
    desk.step (Event::resized);
    desk.configure (framed);
    EXPECT_TRUE (desk.requests.empty());
    EXPECT_EQ (desk.placement.getState(), State::placed);
    EXPECT_EQ (desk.storedPosition, framed.getPosition());
}

// A panel fitted to the whole height of the room before fluxbox told its
// frame is too tall once it does: fitted again, the window asks once for
// the new size, the least distance from where it was left, its frame whole
// inside the room. What fluxbox tells again of where it framed the window,
// before it reads that request, is no place nor size of the user's; nor is
// either half of a move and resize asked together, told first: the old size
// at the new place, or the new size at the old place. Its answer is.
TEST (WindowPlacement, FitsThePanelAgainToAFrameToldOnlyAsTheWindowShows)
{
    for (const auto tooTall : { false, true })
        for (const auto moveToldFirst : { true, false })
        {
            SCOPED_TRACE (std::to_string (tooTall) + " " + std::to_string (moveToldFirst));
            const Rect workArea { 0, 200, 1280, 600 };
            const juce::Point<int> fitting { 1194, 579 };
            Desk desk (true, workArea);
            const auto size = tooTall ? juce::Point<int> { 1237, 600 } : fitting;
            desk.open ({ 150, workArea.getY(), size.x, size.y }, false);
            desk.refitTo = fitting;
            const Rect framedByFluxbox { 0, workArea.getY() + fluxboxFrame.getTop(), size.x, size.y };
            desk.map (framedByFluxbox, fluxboxFrame);
            EXPECT_EQ (desk.refits, tooTall ? 1 : 0);
            ASSERT_EQ (desk.requests.size(), 1u);
            const Rect whereLeft { workArea.getRight() - fluxboxFrame.getRight() - fitting.x,
                                   workArea.getY() + fluxboxFrame.getTop(), fitting.x, fitting.y };
            EXPECT_EQ (desk.requests[0], whereLeft);
            EXPECT_TRUE (desk.zoomHeld);
            desk.configure (moveToldFirst ? framedByFluxbox.withPosition (whereLeft.getPosition())
                                          : framedByFluxbox.withSize (fitting.x, fitting.y));
            EXPECT_EQ (desk.requests.size(), 1u);
            EXPECT_EQ (desk.placement.getState(), State::placed);
            desk.configure (whereLeft);
            EXPECT_EQ (desk.placement.getState(), State::placed);
            EXPECT_EQ (desk.placement.getPlace(), whereLeft);
            EXPECT_EQ (desk.storedPosition, whereLeft.getPosition());
            EXPECT_FALSE (desk.zoomHeld);
            EXPECT_EQ (desk.requests.size(), 1u);
        }
}

// Until fluxbox answers, JUCE may tell the window's own request back while
// the X server has the window where fluxbox framed it, and fluxbox may put
// the window a title bar below the place asked on its way there; as it
// learns the frame, JUCE may read the answer a title bar too low. None is
// a place: the window stands where the X server has it, which JUCE is told
// again.
TEST (WindowPlacement, TakesNoPlaceTheXServerDoesNotShowWhileTheAnswerComes)
{
    const Rect workArea { 0, 200, 1280, 600 };
    Desk desk (true, workArea);
    desk.open ({ 150, workArea.getY(), 1237, 600 }, false);
    desk.refitTo = { 1194, 579 };
    const Rect framedByFluxbox { 0, workArea.getY() + fluxboxFrame.getTop(), 1237, 600 };
    desk.map (framedByFluxbox, fluxboxFrame);
    ASSERT_EQ (desk.requests.size(), 1u);
    const auto asked = desk.requests[0];

    desk.sight.bounds = asked;
    desk.sight.onScreen = framedByFluxbox;
    desk.step (Event::resized);
    EXPECT_EQ (desk.requests.size(), 1u);
    EXPECT_TRUE (desk.zoomHeld);

    // On its way, fluxbox moves the frame to the corner asked before it
    // puts the window into it.
    const auto misread = asked.translated (0, fluxboxFrame.getTop());
    desk.sight.bounds = desk.sight.onScreen = misread;
    desk.step (Event::moved);
    EXPECT_EQ (desk.placement.getPlace(), asked);
    EXPECT_TRUE (desk.zoomHeld);

    desk.sight.bounds = misread;
    desk.sight.onScreen = asked;
    desk.step (Event::moved);
    desk.sight.bounds = misread;
    desk.step (Event::resized);
    EXPECT_EQ (desk.placement.getState(), State::placed);
    EXPECT_EQ (desk.placement.getPlace(), asked);
    EXPECT_EQ (desk.storedPosition, asked.getPosition());
    EXPECT_FALSE (desk.zoomHeld);
    for (const auto& request : desk.requests)
        EXPECT_EQ (request, asked);
}

// Fitted again, the window comes back from full screen at the size it was
// fitted to.
TEST (WindowPlacement, ComesBackFromFullScreenAtTheSizeFittedAgain)
{
    const Rect workArea { 0, 200, 1280, 600 };
    const juce::Point<int> fitting { 1194, 579 };
    Desk desk (true, workArea);
    desk.open ({ 40, workArea.getY(), 1237, 600 }, false);
    desk.refitTo = fitting;
    desk.map ({ 0, workArea.getY() + fluxboxFrame.getTop(), 1237, 600 }, fluxboxFrame);
    ASSERT_EQ (desk.requests.size(), 1u);
    const auto fitted = desk.requests[0];
    desk.configure (fitted);
    desk.sight.frame = juce::BorderSize<int> {};
    desk.fullScreen (true, fullArea);
    desk.sight.frame = fluxboxFrame;
    desk.fullScreen (false, fitted.withSize (1237, 600));
    desk.configure (fitted);
    desk.runTimer();
    EXPECT_EQ (desk.placement.getState(), State::placed);
    EXPECT_EQ (desk.placement.getPlace(), fitted);
    for (const auto& asked : desk.requests)
        EXPECT_EQ (asked, fitted);
}
}
