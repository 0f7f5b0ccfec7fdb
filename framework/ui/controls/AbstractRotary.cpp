/*
 * Holds a value within a range and keeps its dial and text box in step with it. The setters, typed
 * text and user input all change the value through applyValue, which snaps, stores, notifies,
 * rewrites the text and repaints, in that order. The text box is made only when it is first shown
 * or laid out, and is deleted when hidden; its settings stay in members, from which
 * makeTextBoxIfMissing sets up the next one. showValueText carries the value into the box and
 * commitText carries typed text back.
 */
#include "framework/ui/controls/AbstractRotary.h"

#include "framework/core/util/NumericUtilities.h"
#include "framework/ui/text/StyledTextEditor.h"

#include <cmath>

AbstractRotary::AbstractRotary (const LexicalConverter<double>* valueConverter)
    : converter (valueConverter)
{
    // No text box is made here: createTextEditor is virtual, and a call from this constructor
    // would not reach a subclass's override.
    setWantsKeyboardFocus (true);
}

AbstractRotary::~AbstractRotary() = default;

void AbstractRotary::applyValue (double newValue, int mode, bool notify)
{
    if (! std::isfinite (newValue))
        return;
    // An interval of 0 stands for no snapping. The comparison below uses the snapped value, so a
    // move that snaps back to the present value tells nobody.
    const auto snapped = snapToInterval (newValue, minimum, maximum, mode == 1 ? interval : 0.0);
    if (snapped == value)
        return;

    // Stored before the listeners run, so getValue already gives them the new value. The text is
    // written after them and read from the member, so it also fits if a listener set another
    // value.
    value = snapped;
    if (notify)
        notifyValue (snapped);
    if (textBox != nullptr)
        showValueText();
    repaint();
}

void AbstractRotary::setMinimum (double newMinimum, bool notify)
{
    if (newMinimum == minimum)
        return;
    minimum = newMinimum;
    applyValue (value, intervalMode, notify);
    // applyValue repaints only if the value changed, but the dial's picture depends on the range
    // too: a value of 0.5 moves from 0.5 to 0.375 of the range when the minimum goes from 0 to
    // 0.2.
    repaint();
}

void AbstractRotary::setMaximum (double newMaximum, bool notify)
{
    if (newMaximum == maximum)
        return;
    maximum = newMaximum;
    applyValue (value, intervalMode, notify);
    repaint();
}

void AbstractRotary::setInterval (double newInterval, bool notify)
{
    // Written as a negation because a comparison with not-a-number is false, so that case returns
    // here as well.
    if (! (newInterval >= 0.0) || newInterval == interval)
        return;
    interval = newInterval;
    applyValue (value, intervalMode, notify);
    repaint();
}

void AbstractRotary::setIntervalMode (int mode, bool notify)
{
    if (mode == intervalMode)
        return;
    intervalMode = mode;
    applyValue (value, intervalMode, notify);
    repaint();
}

void AbstractRotary::setDefaultValue (std::optional<double> newDefault)
{
    const auto present = newDefault.has_value();
    if (present == hasDefault && (! present || *newDefault == defaultValue))
        return;
    hasDefault = present;
    // Removing the default leaves the old number in place; hasDefault alone tells whether it
    // counts.
    defaultValue = newDefault.value_or (defaultValue);
    repaint();
}

std::optional<double> AbstractRotary::getDefaultValue() const
{
    if (! hasDefault)
        return std::nullopt;
    // Snapped on reading, so a later change of range or interval is taken into account. The
    // interval is used here whatever the interval mode.
    return snapToInterval (defaultValue, minimum, maximum, interval);
}

juce::String AbstractRotary::getValueText() const
{
    return converter != nullptr ? converter->toString (value) : juce::String();
}

void AbstractRotary::setTextBoxVisible (bool visible)
{
    if (visible == textBoxVisible)
        return;
    textBoxVisible = visible;
    if (visible)
        makeTextBoxIfMissing();
    else
        textBox.reset();
}

void AbstractRotary::setTextBoxBounds (juce::Rectangle<int> bounds)
{
    textBoxBounds = bounds;
    if (textBoxVisible)
        makeTextBoxIfMissing();
}

void AbstractRotary::setEditable (bool shouldBeEditable)
{
    editable = shouldBeEditable;
    if (textBox != nullptr)
        textBox->setReadOnly (! editable);
}

void AbstractRotary::setTextBoxConsumesEscapeAndReturn (bool consumes)
{
    textBoxConsumesEscapeAndReturn = consumes;
    if (textBox != nullptr)
        textBox->setEscapeAndReturnKeysConsumed (consumes);
}

// Safe to call repeatedly: an existing box only gets its bounds again. A new box gets its settings
// and text before this object starts to listen to it.
void AbstractRotary::makeTextBoxIfMissing()
{
    if (textBox == nullptr)
    {
        textBox = createTextEditor();
        if (textBox == nullptr)
            return;
        textBox->setPopupMenuEnabled (false);
        textBox->setEscapeAndReturnKeysConsumed (textBoxConsumesEscapeAndReturn);
        textBox->setSelectAllWhenFocused (true);
        textBox->setReadOnly (! editable);
        showValueText();
        textBox->addListener (this);
        addAndMakeVisible (*textBox);
    }
    textBox->setBounds (textBoxBounds);
}

std::unique_ptr<juce::TextEditor> AbstractRotary::createTextEditor()
{
    return ukit::createStyledTextEditor();
}

// Needs a text box. The text is set without a change message, and the cleared flag marks the box
// as holding nothing the user typed.
void AbstractRotary::showValueText()
{
    textBox->setText (getValueText(), false);
    textChanged = false;
}

void AbstractRotary::commitText (const juce::String& text)
{
    if (editable && converter != nullptr)
    {
        if (const auto typed = converter->fromString (text))
        {
            startGesture();
            applyValue (*typed, intervalMode, true);
            endGesture();
        }
    }
    // Also needed when the text could not be converted or gave the present value: applyValue then
    // wrote nothing, and the typed text would stay. The box is checked again because a listener
    // may have hidden it.
    if (textBox != nullptr)
        showValueText();
}

void AbstractRotary::commitTextIfChanged()
{
    // Without the flag, untouched text would be committed and listeners would hear a gesture the
    // user never made.
    if (textBox != nullptr && textChanged)
        commitText (textBox->getText());
}

void AbstractRotary::textEditorTextChanged (juce::TextEditor&)
{
    textChanged = true;
}

void AbstractRotary::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    commitText (editor.getText());
    editor.moveCaretToEnd();
}

void AbstractRotary::textEditorFocusLost (juce::TextEditor& editor)
{
    commitText (editor.getText());
    // Gaining the focus selects all the text; an empty selection at the caret removes that
    // highlight.
    const auto caret = editor.getCaretPosition();
    editor.setHighlightedRegion ({ caret, caret });
}

void AbstractRotary::setDialVisible (bool visible)
{
    if (visible == dialVisible)
        return;
    dialVisible = visible;
    repaint();
}

void AbstractRotary::setDialBounds (juce::Rectangle<int> bounds)
{
    if (bounds == dialBounds)
        return;
    dialBounds = bounds;
    if (dialVisible)
        repaint();
}

void AbstractRotary::setHitMargin (int margin)
{
    if (margin == hitMargin)
        return;
    hitMargin = margin;
    repaint();
}

bool AbstractRotary::hitTestDial (juce::Point<int> point) const
{
    if (! dialVisible)
        return false;
    // A dial at 10, 10 of size 40 by 40 with a margin of 5 is hit from 5, 5 over 50 by 50. A
    // negative margin shrinks the area, down to an empty one that contains no point.
    const juce::Rectangle<int> grown (dialBounds.getX() - hitMargin, dialBounds.getY() - hitMargin,
                                      juce::jmax (0, dialBounds.getWidth() + 2 * hitMargin),
                                      juce::jmax (0, dialBounds.getHeight() + 2 * hitMargin));
    return grown.contains (point);
}

void AbstractRotary::setDragDirection (int direction)
{
    if (direction == dragDirection)
        return;
    dragDirection = direction;
    repaint();
}

AbstractRotary& AbstractRotary::setDragSensitivity (double newPixelsPerRange) noexcept
{
    // A divisor in the drag and wheel sums, so it must not be 0.
    pixelsPerRange = newPixelsPerRange;
    return *this;
}

AbstractRotary& AbstractRotary::setFineFactor (double factor) noexcept
{
    fineFactor = factor;
    return *this;
}

bool AbstractRotary::hasFocusOutline() const
{
    // focusedByTab keeps its state after the focus has gone, so the focus itself is asked too. The
    // false leaves out focus held by a child such as the text box.
    return focusedByTab && isEnabled() && hasKeyboardFocus (false);
}

void AbstractRotary::paint (juce::Graphics& g)
{
    drawBackground (g);
    if (dialVisible)
        drawDial (g);
}

void AbstractRotary::resized()
{
    if (textBoxVisible)
        makeTextBoxIfMissing();
    else
        textBox.reset();
}
