#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// Where the main window stands and how large it is, as the window and the
// window manager decide it between them: the place the user chose, which is
// stored and which leaving full screen brings back; full screen, the window
// manager's or, without one, the window's own over its display; a size the
// window manager keeps against the window's requests, shown but never taken
// for the user's. It knows nothing of the window system: the window tells
// what happened and what it sees, one event at a time, and does what the
// step answers, after the step, so that nothing it asks re-enters it.
//
// Sizes and places in logical pixels; the window's bounds are its own area,
// without the frame the window manager puts around it.
//
// Threads: whichever thread owns the window; not shared.
class WindowPlacement
{
public:
    enum class State
    {
        // Managed, before the window manager shows the window: its moves and
        // resizes are the manager's steps while it takes the window in.
        opening,
        // To be shown full screen once the window manager shows the window
        // framed at its own place.
        awaitingFullScreen,
        // At a place and size the user's own.
        placed,
        // The window asked to fit into the work area a size from outside.
        askedToFit,
        // At a size the window manager keeps against the window's requests.
        heldAtKeptSize,
        // Full screen as the window manager shows it.
        fullScreen,
        // The window asked the window manager to leave full screen, whose
        // state may still say full screen.
        leaving,
        // Coming back from full screen to its place, until it stays there.
        comingBack,
        // Without a window manager: the window covers its display itself.
        kiosk,
    };

    enum class Event
    {
        shown,
        moved,
        resized,
        // The window manager changed the window's state (full screen).
        stateHeard,
        // The timer the last answer started ran out.
        timer,
        // The user chose a zoom: the window's size for it is given.
        zoomChosen,
        // The window fitted its panel again as asked, and keeps its own
        // size until told where to stand: the panel's size, with the
        // window's border, is given.
        refitted,
    };

    // What the window sees at the time of an event.
    struct Sight
    {
        juce::Rectangle<int> bounds;
        // As the X server has them now; empty when unknown.
        juce::Rectangle<int> onScreen;
        // The window manager's state says full screen, or the window covers
        // its display without one.
        bool fullScreen = false;
        // The frame the window manager puts around the window now, if it
        // tells.
        std::optional<juce::BorderSize<int>> frame;
        // The window system has learnt of a frame, and allows for it.
        bool frameKnown = false;
        // Of the display that holds most of the window.
        juce::Rectangle<int> workArea, displayArea;
        bool minimised = false;
        // Mapped by the window manager.
        bool viewable = false;
        // Shown by the program (before the window manager maps it).
        bool visible = false;
    };

    enum class FullScreenAsk
    {
        none,
        enter,
        leave,
        coverDisplay,
        uncoverDisplay,
    };

    // What the window does after a step, in this order: full screen, bounds,
    // position, zoom, preferences, timer, and last the refit.
    struct Answer
    {
        FullScreenAsk fullScreen = FullScreenAsk::none;
        std::optional<juce::Rectangle<int>> bounds;
        std::optional<juce::Point<int>> topLeft;
        // Fit the panel, at the stored zoom, to the room at the place with
        // the frame the window manager told only as it showed the window,
        // and tell the step refitted with its size.
        bool refit = false;
        // Hold the stored zoom (sizes shown are not the user's) or let it go
        // (the size shown is the user's and stored).
        std::optional<bool> holdZoom;
        // Store the zoom the user just chose, whatever the hold.
        bool storeChosenZoom = false;
        std::optional<juce::Point<int>> storePosition;
        std::optional<bool> storeFullScreen;
        // Start the timer with this interval, or stop it with 0.
        std::optional<int> timerMs;
    };

    // smallestSize: the smallest size the window manager is told the window
    // takes, which the window never asks below.
    WindowPlacement (bool managed, juce::Point<int> smallestSize);

    // The window's first bounds: the wanted ones (the stored place, or
    // centred) whole inside the work area. The frame is the one the window
    // manager will put around the window, if known.
    Answer open (juce::Rectangle<int> wanted, bool fullScreenStored, juce::BorderSize<int> frame, const Sight& sight);

    // size: the window's size for the zoom chosen, or the refitted panel's.
    Answer step (Event event, const Sight& sight, juce::Point<int> size = {});

    State getState() const noexcept { return state; }
    // The place and size to store and to come back to.
    juce::Rectangle<int> getPlace() const noexcept { return place; }
    juce::BorderSize<int> getFrame() const noexcept { return frame; }
    // Full screen keeps the window's size whatever size the panel takes.
    bool keepsWindowSize() const noexcept { return state == State::fullScreen || state == State::kiosk; }
    // The panel's shape holds the window only at a place of its own (or as
    // it first asks for one): a size the window manager gives, full screen's
    // or one given back as full screen ends, is no shape of the panel's, and
    // held to it, openbox cuts the size to the shape when it next reads the
    // window's hints, before it answers the window's request. The window
    // would hear a size that neither of them asked for.
    bool holdsToPanelShape() const noexcept { return state == State::placed || state == State::opening; }
    bool showsFullScreen() const noexcept;

    static constexpr int frameCheckMs = 20;
    static constexpr int maxFrameChecks = 250;
    static constexpr int settleMs = 1000;
    static constexpr int maxComebackTries = 16;

private:
    static bool sameSize (juce::Rectangle<int> a, juce::Rectangle<int> b) noexcept
    {
        return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight();
    }
    void readFrame (const Sight& sight);
    bool followFullScreen (Event event, const Sight& sight, Answer& answer);
    void enterFullScreen (Answer& answer);
    void awaitFullScreen (Event event, const Sight& sight, Answer& answer);
    void followPlace (Event event, const Sight& sight, juce::Point<int> size, Answer& answer);
    // Whether a move or resize is no answer of the window manager's to the
    // window's request, or a place JUCE misreads, and so no place or size.
    bool awaitsAnswer (const Sight& sight, Answer& answer);
    void sizeFromOutside (const Sight& sight, Answer& answer);
    void comeBack (Event event, const Sight& sight, Answer& answer);
    void zoomChosen (const Sight& sight, juce::Point<int> size, Answer& answer);
    void enter (State next, Answer& answer);
    void holdZoomUnlessPlaced (Answer& answer);
    bool passesRoom (juce::Rectangle<int> bounds, const Sight& sight) const;
    // Of the shape the window asks the window manager to keep: the smallest
    // size's.
    bool ofPanelShape (juce::Rectangle<int> bounds) const;
    juce::Rectangle<int> keptInsideRoom (juce::Rectangle<int> bounds, const Sight& sight) const;
    void storeState (Answer& answer) const;

    const bool managed;
    const juce::Point<int> smallest;
    State state = State::opening;
    juce::Rectangle<int> place;
    juce::BorderSize<int> frame;
    // The frame before the window manager last told of none. Openbox drops
    // its frame for full screen before its state says full screen: a move
    // heard in between reads no frame. Full screen heard next brings it
    // back; any other state heard first forgets it. Meanwhile the zoom is
    // held, as fluxbox gives the screen's size before it says full screen.
    std::optional<juce::BorderSize<int>> droppedFrame;
    // A size from outside the window asked once to leave, the bounds it
    // asked for instead, and the bounds a chosen zoom asked for.
    std::optional<juce::Rectangle<int>> imposed, fitAsked, zoomAsked;
    // Bounds heard away from the place while coming back: the same twice is
    // the window manager's answer to the window's requests.
    std::optional<juce::Rectangle<int>> refused;
    // The bounds of the last move heard: a resize that comes with it is the
    // same answer of the window manager's, told twice.
    std::optional<juce::Rectangle<int>> movedTo;
    // The bounds the window had as the last step ended: a move at their size
    // is no resize.
    juce::Rectangle<int> lastBounds;
    // Where the window was left, which it opens the least distance from.
    juce::Point<int> wantedAt;
    // The bounds the window manager had given the window as the window asked
    // for its place, until it tells others.
    std::optional<juce::Rectangle<int>> toldBeforeAsking;
    bool shown = false;
    bool zoomHeld = true;
    int frameChecks = 0;
    int comebackTries = 0;
};
