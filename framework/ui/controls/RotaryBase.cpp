/*
 * Turns mouse gestures into normalised parameter values. Drags and the wheel both go through
 * moveBy, which keeps a raw position, constrains it to steps or snap values and writes the result
 * to the host. A press decides between reset, text click and drag, and the later handlers follow
 * the flags it sets. Typed text takes its own path from the inline editor through textEntered to
 * an undoable action. valueAtPress holds the old value for the undo entry on the drag, wheel and
 * text paths.
 */
#include "framework/ui/controls/RotaryBase.h"

#include "framework/core/actions/ActionHandler.h"
#include "framework/core/actions/ParameterActions.h"
#include "framework/core/parameters/ParameterChanger.h"
#include "framework/core/parameters/ParameterReader.h"

#include <algorithm>

namespace
{
// Multiplied by the sensitivity for each pixel: at the default 0.0001 a plain drag moves 0.0075 a
// pixel, so the full range takes about 134 pixels.
constexpr float dragFactor = 75.0f;
constexpr float fineSteppedFactor = 5.0f;
constexpr float fineContinuousFactor = 1.0f;
constexpr float wheelFactor = 0.3f;
constexpr float fineWheelFactor = 0.02f;
constexpr int textPressSlop = 2;
}

RotaryBase::RotaryBase()
{
    setRepaintsOnMouseActivity (false);
}

RotaryBase::~RotaryBase() = default;

void RotaryBase::initialise()
{
    value = stepped (getParameterReader()->getNormalized (getFirstParameterIndex()));
    dragPosition = value;
}

void RotaryBase::parameterChanged (int index, float newValue)
{
    if (index != getFirstParameterIndex())
        return;
    // Closed before the comparison, so even an unchanged value discards an open field. Closing
    // without commit reaches textEntered with changed false, which applies nothing.
    inlineEditor.close (false);
    const auto shown = stepped (newValue);
    if (shown == value)
        return;
    value = shown;
    repaint();
}

juce::String RotaryBase::getValueText()
{
    return getParameterReader()->getParameterText (getFirstParameterIndex());
}

void RotaryBase::textEntered (InlineEditor&, bool changed, const juce::String& text)
{
    if (! changed)
        return;
    const auto index = getFirstParameterIndex();
    const auto entered = stepped (getParameterReader()->getNormalizedFromText (index, text));
    value = entered;
    repaint();
    // valueAtPress still holds the value from the click that opened the field, so undo returns
    // there.
    getActionHandler()->performUndoable (makeAction (index, valueAtPress, entered), true);
}

std::shared_ptr<AbstractAction> RotaryBase::makeAction (int index, float oldValue, float newValue)
{
    return makeParamChangeAction (*getParameterChanger(), index, oldValue, newValue);
}

void RotaryBase::setSteps (std::optional<int> positions)
{
    steps = positions;
    if (steps)
        value = stepped (value);
    dragPosition = value;
}

float RotaryBase::stepped (float x) const
{
    if (! steps)
        return x;
    const auto n = *steps;
    // Needs n of at least 2, since n - 1 divides. With n = 5, 0.5 gives int (2.5) = 2 and so 2 / 4
    // = 0.5; 1.0 gives 5, which the min lowers to 4, the last position.
    return float (std::min (n - 1, int (float (n) * x))) / float (n - 1);
}

float RotaryBase::snapNearest (float x) const
{
    // The binary search relies on ascending values. With 0.2 and 0.6, a position of 0.3 lies 0.1
    // from the lower and 0.3 from the upper, so 0.2 is taken; a tie goes to the lower one.
    const auto above = std::lower_bound (snapValues.begin(), snapValues.end(), x);
    if (above == snapValues.begin())
        return snapValues.front();
    if (above == snapValues.end())
        return snapValues.back();
    const auto below = *std::prev (above);
    return x - below <= *above - x ? below : *above;
}

float RotaryBase::constrain (float position, bool fine) const
{
    // Steps take precedence over snapping, and Shift does not lift them.
    if (steps)
        return stepped (position);
    if (fine || ! snaps())
        return position;
    if (snapMode == 1)
        return snapNearest (position);
    // The first match in the order of adding is taken when tolerances overlap. At tolerance 0.025
    // a snap value of 0.5 catches 0.51, while 0.53 passes through unchanged.
    if (snapMode == 2)
        for (const auto snap : snapValues)
            if (snap - snapTolerance <= position && position <= snap + snapTolerance)
                return snap;
    return position;
}

void RotaryBase::setValueTextShown (bool shown)
{
    if (shown == valueTextShown)
        return;
    valueTextShown = shown;
    repaint (valueTextArea);
}

void RotaryBase::setValueTextArea (juce::Rectangle<int> area)
{
    if (area == valueTextArea)
        return;
    valueTextArea = area;
    // The old area must be cleared as well as the new one drawn, so the whole knob is repainted
    // rather than only the text area.
    repaint();
}

void RotaryBase::setValueTextColour (juce::Colour colour)
{
    if (colour == valueColour)
        return;
    valueColour = colour;
    repaint (valueTextArea);
}

void RotaryBase::setValueTextFont (const juce::Font& font)
{
    if (font == valueFont)
        return;
    valueFont = font;
    repaint (valueTextArea);
}

bool RotaryBase::isLocked()
{
    return getParameterReader()->isLocked (getFirstParameterIndex());
}

bool RotaryBase::overValueText (juce::Point<int> point) const
{
    return valueTextShown && valueTextArea.contains (point);
}

void RotaryBase::mouseMove (const juce::MouseEvent& event)
{
    if (isLocked())
        return;
    setMouseCursor (overValueText (event.getPosition()) ? juce::MouseCursor::IBeamCursor
                                                        : juce::MouseCursor::NormalCursor);
}

void RotaryBase::mouseDown (const juce::MouseEvent& event)
{
    // The tracker is asked last, so a press with another button or on a locked parameter never
    // starts tracking.
    if (! event.mods.isLeftButtonDown() || isLocked() || ! tracker.begin (event))
        return;
    inlineEditor.close (false);

    const auto reset = event.mods.isCtrlDown();
    textPress = ! reset && overValueText (event.getPosition());
    dragging = ! reset && ! textPress;
    dragPosition = value;
    valueAtPress = value;
    lastPointerY = event.getPosition().y;

    const auto index = getFirstParameterIndex();
    auto& changer = *getParameterChanger();
    // A text click writes nothing to the parameter, so it opens no gesture.
    if (! textPress)
        changer.beginParameterChangeGesture (index);
    // The reset's gesture begins and ends within the press. dragging stays false, so later moves
    // change nothing and the release does not end the gesture a second time.
    if (reset)
    {
        value = getParameterReader()->getDefaultNormalized (index);
        repaint();
        changer.setParameterNotifyingHost (index, value);
        changer.endParameterChangeGesture (index);
    }
}

void RotaryBase::mouseDrag (const juce::MouseEvent& event)
{
    if (! tracker.isSameSource (event) || isLocked())
        return;
    // Moving more than 2 pixels away cancels the text click for good; it does not become a drag,
    // because dragging was settled at the press.
    if (textPress && event.getDistanceFromDragStart() > textPressSlop)
        textPress = false;
    if (! dragging)
        return;

    const auto y = event.getPosition().y;
    // Screen y grows downwards, so moving up gives a positive difference. At the default
    // sensitivity 10 pixels up add 0.075, or with Shift 0.005 on a stepped or snapping knob and
    // 0.001 on a continuous one.
    const auto dy = float (lastPointerY - y);
    lastPointerY = y;
    const auto fine = event.mods.isShiftDown();
    const auto factor = ! fine ? dragFactor : isStepped() || snaps() ? fineSteppedFactor : fineContinuousFactor;
    moveBy (dy * factor * sensitivity, fine);
}

void RotaryBase::moveBy (float delta, bool fine)
{
    // Stepped and snapping knobs accumulate the raw position, or small moves would be lost. With 5
    // steps at 0.5, one pixel gives 0.5075, which still shows 0.5; starting from value each time
    // would never get further, whereas the raw position reaches the next step at 0.6 after 14
    // pixels.
    const auto start = isStepped() || snaps() ? dragPosition : value;
    dragPosition = juce::jlimit (0.0f, 1.0f, start + delta);
    value = constrain (dragPosition, fine);
    repaint();
    getParameterChanger()->setParameterNotifyingHost (getFirstParameterIndex(), value);
}

void RotaryBase::mouseUp (const juce::MouseEvent& event)
{
    // Every release of the tracked press ends it, even when the parameter
    // was locked meanwhile: otherwise the knob would ignore every later
    // press and the host's gesture would never end. A lock only keeps the
    // gesture out of the undo history.
    if (! tracker.end (event))
        return;
    const auto locked = isLocked();
    const auto index = getFirstParameterIndex();
    if (dragging)
    {
        dragging = false;
        getParameterChanger()->endParameterChangeGesture (index);
        // moveBy has already written the value, so the action is only recorded here, not
        // performed.
        if (! locked)
            getActionHandler()->addToHistory (makeAction (index, valueAtPress, value), true);
    }
    else if (textPress && ! locked && overValueText (event.getPosition()))
    {
        textPress = false;
        openInlineEditor();
    }
    textPress = false;
}

void RotaryBase::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (isLocked())
        return;
    inlineEditor.close (false);
    const auto index = getFirstParameterIndex();
    // A wheel turn during a drag joins the drag's open gesture and keeps its valueAtPress; mouseUp
    // then ends and records both together. Otherwise each wheel event is a complete gesture of its
    // own.
    if (! dragging)
    {
        getParameterChanger()->beginParameterChangeGesture (index);
        valueAtPress = value;
    }
    const auto fine = event.mods.isShiftDown();
    moveBy (wheel.deltaY * (fine ? fineWheelFactor : wheelFactor), fine);
    if (! dragging)
    {
        getParameterChanger()->endParameterChangeGesture (index);
        getActionHandler()->addToHistory (makeAction (index, valueAtPress, value), true);
    }
}

void RotaryBase::openInlineEditor()
{
    inlineEditor.show (getValueText(), valueTextArea, false, *this, true, {});
    auto* const field = inlineEditor.getTextEditor();
    if (editorStyler)
        editorStyler (*field);
    // Set after the styler, so the centring and the value text's font win over whatever it chose.
    field->setJustification (juce::Justification::centred);
    field->applyFontToAllText (valueFont);
}

void RotaryBase::paint (juce::Graphics& g)
{
    paintValueText (g);
}

void RotaryBase::paintValueText (juce::Graphics& g)
{
    if (! valueTextShown)
        return;
    g.setColour (valueColour);
    g.setFont (valueFont);
    g.drawText (getValueText(), valueTextArea, juce::Justification::centred, true);
}
