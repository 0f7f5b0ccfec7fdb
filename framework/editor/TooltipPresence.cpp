#include "framework/editor/TooltipPresence.h"

#include "framework/editor/EditorTooltipWindow.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace
{
constexpr int tipDelayMs = 1200;
// How long the pointer stays away before the window goes: crossing events
// come in bursts, and a window made anew waits its whole delay again.
constexpr int awayMs = 500;

// What the presences of all editors share: the window is one, and so is the
// pointer that comes and goes over them.
struct Shared
{
    std::vector<juce::Component*> editors;
    std::unique_ptr<EditorTooltipWindow> window;
    std::optional<juce::Point<int>> lastPosition;
    juce::uint32 lastMotionMs = 0;
};

Shared& shared()
{
    static Shared state;
    return state;
}
}

TooltipPresence::TooltipPresence (juce::Component& watched)
    : editor (watched)
{
    shared().editors.push_back (&editor);
    editor.addMouseListener (this, true);
}

TooltipPresence::~TooltipPresence()
{
    editor.removeMouseListener (this);
    auto& open = shared().editors;
    open.erase (std::remove (open.begin(), open.end(), &editor), open.end());
    if (! pointerIsOverAnEditor())
        pointerGone();
}

juce::TooltipWindow* TooltipPresence::getWindow() noexcept
{
    return shared().window.get();
}

void TooltipPresence::hideTip()
{
    if (auto* window = getWindow())
        window->hideTip();
}

void TooltipPresence::editorHidden()
{
    startTimer (awayMs);
}

void TooltipPresence::mouseEnter (const juce::MouseEvent& event)
{
    pointerActive (event.getScreenPosition(), false);
}

void TooltipPresence::mouseExit (const juce::MouseEvent&)
{
    // Moving from one part of the editor to the next exits the one before
    // entering the other: whether the pointer left is known only afterwards.
    startTimer (awayMs);
}

void TooltipPresence::mouseMove (const juce::MouseEvent& event)
{
    pointerActive (event.getScreenPosition(), false);
}

void TooltipPresence::mouseDown (const juce::MouseEvent& event)
{
    pointerActive (event.getScreenPosition(), true);
}

void TooltipPresence::mouseDrag (const juce::MouseEvent& event)
{
    pointerActive (event.getScreenPosition(), true);
}

void TooltipPresence::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails&)
{
    pointerActive (event.getScreenPosition(), true);
}

void TooltipPresence::pointerActive (juce::Point<int> screenPosition, bool evenInPlace)
{
    auto& state = shared();
    if (! evenInPlace && state.lastPosition == screenPosition)
        return;
    state.lastPosition = screenPosition;
    state.lastMotionMs = juce::Time::getMillisecondCounter();
    if (state.window == nullptr)
        state.window = std::make_unique<EditorTooltipWindow> (tipDelayMs);
    if (! isTimerRunning())
        startTimer (restMs);
}

void TooltipPresence::timerCallback()
{
    stopTimer();
    auto& state = shared();
    if (state.window == nullptr)
        return;
    const auto stillMs = static_cast<int> (juce::Time::getMillisecondCounter() - state.lastMotionMs);
    if (! pointerIsOverAnEditor())
        pointerGone();
    else if (stillMs >= restMs)
        state.window.reset();
    else
        startTimer (restMs - stillMs);
}

void TooltipPresence::pointerGone()
{
    // Coming back anywhere, the place it left included, is a move.
    shared().window.reset();
    shared().lastPosition.reset();
}

bool TooltipPresence::pointerIsOverAnEditor()
{
    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    if (under == nullptr)
        return false;
    const auto& open = shared().editors;
    return std::any_of (open.begin(), open.end(),
                        [under] (juce::Component* editor)
                        { return editor->isShowing() && (editor == under || editor->isParentOf (under)); });
}
