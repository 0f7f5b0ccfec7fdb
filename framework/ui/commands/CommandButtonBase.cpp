/*
 * Turns presses, releases and Return into calls of the virtual invoke, and keeps the hover, press
 * and focus state that painting reads. Changes of that state ask for a repaint. Until initialise
 * has run, the command sent is 0.
 */
#include "framework/ui/commands/CommandButtonBase.h"

#include "framework/core/commands/UICommandHandler.h"
#include "framework/ui/keyboard/KeyPredicates.h"
#include "framework/ui/theme/Theme.h"

CommandButtonBase::CommandButtonBase()
{
    setWantsKeyboardFocus (true);
}

void CommandButtonBase::initialise()
{
    commandId = getWidgetId();
}

void CommandButtonBase::invoke()
{
    if (auto* handler = getUICommandHandler())
        handler->handleUICommand (commandId, 0);
}

void CommandButtonBase::setImageInsets (int top, int right, int bottom, int left)
{
    insetTop = top;
    insetRight = right;
    insetBottom = bottom;
    insetLeft = left;
    repaint();
}

juce::Rectangle<int> CommandButtonBase::getImageArea() const
{
    // Each inset is cut to what the size leaves, the leading one first.
    const auto left = juce::jmin (insetLeft, getWidth());
    // With a width of 10, a left inset of 8 and a right one of 5, the right is cut to 2 and the
    // width becomes 0, not negative.
    const auto width = getWidth() - left - juce::jmin (insetRight, getWidth() - left);
    const auto top = juce::jmin (insetTop, getHeight());
    const auto height = getHeight() - top - juce::jmin (insetBottom, getHeight() - top);
    return { left, top, width, height };
}

bool CommandButtonBase::shouldDrawFocus() const
{
    // The Tab flag stays set after the focus has gone, so the focus itself is checked too.
    return focusedByTab && isEnabled() && hasKeyboardFocus (true);
}

void CommandButtonBase::mouseEnter (const juce::MouseEvent& event)
{
    // A source that cannot hover, such as touch, never leaves the button drawn as hovered.
    if (! event.source.canHover())
        return;
    over = true;
    repaint();
}

void CommandButtonBase::mouseExit (const juce::MouseEvent& event)
{
    if (! event.source.canHover())
        return;
    over = false;
    repaint();
}

void CommandButtonBase::mouseDown (const juce::MouseEvent& event)
{
    if (! pressSource.begin (event))
        return;
    // The release does not set this again: after a click the button looks unhovered until the next
    // mouseEnter.
    over = false;
    down = true;
    repaint();
}

void CommandButtonBase::mouseUp (const juce::MouseEvent& event)
{
    if (! pressSource.end (event))
        return;
    // The press ends wherever the release falls; only the command depends on the position. It goes
    // last, when the button's own state is settled.
    down = false;
    repaint();
    if (getImageArea().toFloat().contains (event.position))
        invoke();
}

bool CommandButtonBase::keyPressed (const juce::KeyPress& key)
{
    // Returning false leaves the key unused, so JUCE can offer it to the parent components.
    if (! isEnabled() || ! keyboard::isReturnKey (key))
        return false;
    invoke();
    return true;
}

void CommandButtonBase::focusGained (FocusChangeType cause)
{
    // Focus gained by a click or from code clears the flag, so no focus colour shows then.
    focusedByTab = cause == focusChangedByTabKey;
    repaint();
}

void CommandButtonBase::focusLost (FocusChangeType)
{
    repaint();
}

void CommandButtonBase::paintFocusFill (juce::Graphics& g) const
{
    if (shouldDrawFocus())
        g.fillAll (theme::getColour (2));
}

void CommandButtonBase::drawInImageArea (juce::Graphics& g, const juce::Drawable* drawing) const
{
    if (drawing != nullptr)
        drawing->drawWithin (g, getImageArea().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}
