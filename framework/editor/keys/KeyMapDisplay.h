#pragma once

#include "framework/ui/events/NotificationList.h"
#include "framework/ui/ukit/SvgPushButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace components
{
// A pill-shaped field that captures one key press with its modifiers and
// shows it. While it captures, a caret blinks and the field is modal, so
// every key goes to it rather than to the program's own shortcuts. A clear
// button at its right end empties it.
//
// Message thread only.
class KeyMapDisplay : public juce::Component, public ukit::PushButton::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The stored key changed through user input.
        virtual void keyPressChanged (const juce::KeyPress& newKey) = 0;
    };

    // Decides what a captured key press stores: no key refuses it.
    class KeyFilter
    {
    public:
        virtual ~KeyFilter() = default;
        virtual std::optional<juce::KeyPress> filter (const juce::KeyPress& key) = 0;
    };

    // Blinks the caret while the field captures.
    class Interval : public juce::Timer
    {
    public:
        explicit Interval (KeyMapDisplay& display);
        void timerCallback() override;

    private:
        KeyMapDisplay& display;
    };

    // Indices of the keys that by default end or clear a capture instead of
    // being captured.
    enum SpecialKey
    {
        tabKey = 0,
        escapeKey = 1,
        returnKey = 2,
        deleteKey = 3
    };

    // Takes the filter over; it may be null.
    explicit KeyMapDisplay (std::unique_ptr<KeyFilter> keyFilter = nullptr);
    ~KeyMapDisplay() override;

    // Does nothing for the key already stored; tells the listeners only
    // when asked.
    void setKeyPress (const juce::KeyPress& key, bool notify);
    juce::KeyPress getKeyPress() const { return key; }

    void setAcceptsKey (int index, bool accept);
    bool acceptsKey (int index) const;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    void startCapture();
    void stopCapture();
    bool isCapturing() const { return isCurrentlyModal (false); }
    bool isCaretShown() const noexcept { return caretShown; }

    // Empties the field, as its clear button does.
    void clear();

    ukit::SvgPushButton& getClearButton() noexcept { return *clearButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void inputAttemptWhenModal() override;
    void buttonClicked (ukit::PushButton* button) override;

private:
    void store (const juce::KeyPress& newKey);

    std::unique_ptr<KeyFilter> keyFilter;
    std::unique_ptr<Interval> blinkTimer;
    bool caretShown = false;
    juce::Font font;
    juce::KeyPress key;
    int textWidth = 0;
    int buttonSize = 0;
    int cornerRadius = 0;
    std::unique_ptr<ukit::SvgPushButton> clearButton;
    NotificationList<Listener> listeners;
    bool accepts[4] = { false, false, false, false };

    JUCE_DECLARE_NON_COPYABLE (KeyMapDisplay)
};
}
