#include "framework/editor/TooltipPresence.h"

#include "framework/editor/EditorTooltipWindow.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr int tipDelayMs = 1200;
// How long the pointer stays away before the window goes: crossing events
// come in bursts, and a window made anew waits its whole delay again.
constexpr int awayMs = 500;

std::vector<juce::Component*>& editors()
{
    static std::vector<juce::Component*> open;
    return open;
}

std::unique_ptr<EditorTooltipWindow>& sharedWindow()
{
    static std::unique_ptr<EditorTooltipWindow> window;
    return window;
}
}

TooltipPresence::TooltipPresence (juce::Component& watched)
    : editor (watched)
{
    editors().push_back (&editor);
    editor.addMouseListener (this, true);
}

TooltipPresence::~TooltipPresence()
{
    editor.removeMouseListener (this);
    auto& open = editors();
    open.erase (std::remove (open.begin(), open.end(), &editor), open.end());
    if (! pointerIsOverAnEditor())
        sharedWindow().reset();
}

juce::TooltipWindow* TooltipPresence::getWindow() noexcept
{
    return sharedWindow().get();
}

juce::TooltipWindow& TooltipPresence::showWindow()
{
    auto& window = sharedWindow();
    if (window == nullptr)
        window = std::make_unique<EditorTooltipWindow> (tipDelayMs);
    return *window;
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

void TooltipPresence::mouseEnter (const juce::MouseEvent&)
{
    stopTimer();
    showWindow();
}

void TooltipPresence::mouseExit (const juce::MouseEvent&)
{
    // Moving from one part of the editor to the next exits the one before
    // entering the other: whether the pointer left is known only afterwards.
    startTimer (awayMs);
}

void TooltipPresence::timerCallback()
{
    stopTimer();
    if (! pointerIsOverAnEditor())
        sharedWindow().reset();
}

bool TooltipPresence::pointerIsOverAnEditor()
{
    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    if (under == nullptr)
        return false;
    const auto& open = editors();
    return std::any_of (open.begin(), open.end(),
                        [under] (juce::Component* editor)
                        { return editor->isShowing() && (editor == under || editor->isParentOf (under)); });
}
