/*
 * Shows one key press and takes a new one from the keyboard. Gaining focus or a click starts a
 * capture, which makes the field modal and runs the caret timer; keyPressed then passes the key
 * on, cancels, clears, or stores it after the optional filter. Storing and clearing both go
 * through store, which tells the listeners by way of setKeyPress and then ends the capture.
 * Whether a capture runs is read from the modal state itself, so there is no separate flag to keep
 * in step.
 */
#include "framework/editor/keys/KeyMapDisplay.h"

#include "framework/ui/theme/Theme.h"

namespace components
{
KeyMapDisplay::Interval::Interval (KeyMapDisplay& owner)
    : display (owner)
{
}

void KeyMapDisplay::Interval::timerCallback()
{
    display.caretShown = ! display.caretShown;
    display.repaint();
}

KeyMapDisplay::KeyMapDisplay (std::unique_ptr<KeyFilter> filter)
    : keyFilter (std::move (filter)),
      font (theme::regularFont (-2)),
      clearButton (std::make_unique<ukit::SvgPushButton> ("framework/full-close.svg", theme::getColour (9),
                                                          theme::getColour (10)))
{
    setWantsKeyboardFocus (true);
    // A click on the button must not take the keyboard focus from the field.
    clearButton->setWantsKeyboardFocus (false);
    clearButton->addListener (this);
    addAndMakeVisible (*clearButton);
}

KeyMapDisplay::~KeyMapDisplay()
{
    clearButton->removeListener (this);
}

void KeyMapDisplay::setKeyPress (const juce::KeyPress& newKey, bool notify)
{
    if (newKey == key)
        return;

    key = newKey;
    // Measured once here, so that paint can place the caret after the text without measuring it on
    // each blink.
    textWidth = key.isValid() ? font.getStringWidth (key.getTextDescription().toUpperCase()) : 0;
    repaint();

    if (notify)
        listeners.call ([&newKey] (Listener& l) { l.keyPressChanged (newKey); });
}

void KeyMapDisplay::setAcceptsKey (int index, bool accept)
{
    // An index outside the four flags is ignored, and acceptsKey answers false for it.
    if (index >= tabKey && index <= deleteKey)
        accepts[index] = accept;
}

bool KeyMapDisplay::acceptsKey (int index) const
{
    return index >= tabKey && index <= deleteKey && accepts[index];
}

void KeyMapDisplay::startCapture()
{
    if (isCapturing())
        return;

    // The caret shows at once, since the timer first toggles it after half a second. Entering the
    // modal state also takes the focus and so can call focusGained, whose isCapturing check keeps
    // it from starting a second capture.
    caretShown = true;
    enterModalState (true, nullptr, false);
    repaint();
    blinkTimer = std::make_unique<Interval> (*this);
    blinkTimer->startTimer (500);
}

void KeyMapDisplay::stopCapture()
{
    caretShown = false;
    // Dropping the timer keeps a later tick from turning the caret back on.
    blinkTimer.reset();
    exitModalState (0);
    repaint();
}

void KeyMapDisplay::clear()
{
    store ({});
}

void KeyMapDisplay::paint (juce::Graphics& g)
{
    const auto& lf = getLookAndFeel();
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    const auto radius = static_cast<float> (cornerRadius);

    g.setColour (lf.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, radius);

    const bool focused = hasKeyboardFocus (true);
    const auto outline =
        lf.findColour (focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId);
    if (! outline.isTransparent())
    {
        g.setColour (outline);
        g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, radius, focused ? 1.2f : 1.0f);
    }

    if (caretShown)
    {
        const auto caretHeight = std::ceil (font.getHeight());
        const auto x = key.isValid() ? radius + static_cast<float> (textWidth) + 1.0f : radius;
        g.setColour (lf.findColour (juce::CaretComponent::caretColourId));
        g.fillRect (x, (h - caretHeight) / 2.0f, 2.0f, caretHeight);
    }

    if (key.isValid())
    {
        g.setColour (lf.findColour (juce::TextEditor::textColourId));
        g.setFont (font);
        // In a field of 384 by 24 the radius is 12 and the button is 22 wide at x 358, so the text
        // area runs from 12 to 354 and stops 4 pixels short of the button.
        g.drawText (key.getTextDescription().toUpperCase(), cornerRadius, 0, getWidth() - buttonSize - cornerRadius - 8,
                    getHeight(), juce::Justification::centredLeft, true);
    }
}

void KeyMapDisplay::resized()
{
    cornerRadius = juce::jmin (getWidth() / 2, getHeight() / 2);
    buttonSize = 2 * cornerRadius - 2;
    clearButton->setBounds (getWidth() - buttonSize - 4, (getHeight() - buttonSize) / 2, buttonSize, buttonSize);
}

bool KeyMapDisplay::keyPressed (const juce::KeyPress& pressed)
{
    const auto code = pressed.getKeyCode();

    if (code == juce::KeyPress::tabKey && ! accepts[tabKey])
        return false;

    // Escape ends the capture but keeps the stored key, unlike Return and Delete below, which
    // empty the field.
    if (code == juce::KeyPress::escapeKey && ! accepts[escapeKey])
    {
        stopCapture();
        return true;
    }

    // Backspace shares the Delete flag. Once accepted, these keys go on to the filter like any
    // other.
    const bool isDelete = code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey;
    if ((isDelete && ! accepts[deleteKey]) || (code == juce::KeyPress::returnKey && ! accepts[returnKey]))
    {
        clear();
        return true;
    }

    if (keyFilter == nullptr)
    {
        store (pressed);
        return true;
    }

    const auto filtered = keyFilter->filter (pressed);
    // A refused key leaves the capture running, so the user can try another.
    if (! filtered.has_value())
        return false;
    store (*filtered);
    return true;
}

// A listener may delete the field when it hears of the new key.
void KeyMapDisplay::store (const juce::KeyPress& newKey)
{
    const juce::Component::SafePointer<KeyMapDisplay> self (this);
    setKeyPress (newKey, true);
    if (self != nullptr)
        stopCapture();
}

void KeyMapDisplay::focusGained (FocusChangeType)
{
    if (isEnabled() && ! isCapturing())
        startCapture();
    repaint();
}

void KeyMapDisplay::focusLost (FocusChangeType)
{
    repaint();
}

void KeyMapDisplay::mouseUp (const juce::MouseEvent& event)
{
    // Needed besides focusGained: the field can keep the focus after a capture, and a click then
    // brings no new focus event. A mouse button released outside the field starts nothing.
    if (! isCapturing() && getLocalBounds().contains (event.getPosition()))
        startCapture();
}

void KeyMapDisplay::inputAttemptWhenModal()
{
    // A click on something the modal field blocks ends the capture and keeps the stored key.
    stopCapture();
}

void KeyMapDisplay::buttonClicked (ukit::PushButton* button)
{
    if (button == clearButton.get())
        clear();
}
}
