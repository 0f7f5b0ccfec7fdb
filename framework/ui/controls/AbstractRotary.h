#pragma once

#include "framework/ui/controls/LexicalConverter.h"
#include "framework/ui/events/NotificationList.h"
#include "framework/ui/widgets/MouseSourceTracker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

// A value control bound to no parameter: a double between a minimum and a
// maximum, with an optional interval and default, changed by dragging in
// its dial (relative or absolute, vertical or horizontal, finer with
// Shift), the wheel, the arrow keys, a double-click or Ctrl-click reset and
// a typed value in its text box. Listeners hear every value change and the
// start and end of each user gesture. Subclasses paint the dial in the
// rectangle they choose.
//
// Message thread only.
class AbstractRotary : public juce::Component, public juce::TextEditor::Listener, public juce::SettableTooltipClient
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void gestureStarted (AbstractRotary*) {}
        virtual void valueChanged (AbstractRotary*, double) {}
        virtual void gestureEnded (AbstractRotary*) {}
    };

    // The converter is not owned and may be null: then no text is shown.
    explicit AbstractRotary (const LexicalConverter<double>* converter);
    ~AbstractRotary() override;

    void addListener (Listener* listener) { listeners.add (listener); }
    // Removes every occurrence; a listener may remove itself while told.
    void removeListener (Listener* listener) { listeners.remove (listener); }

    double getValue() const noexcept { return value; }
    void setValue (double newValue, bool notify) { applyValue (newValue, intervalMode, notify); }
    // Each setter below applies the value again under the new setting.
    void setMinimum (double newMinimum, bool notify);
    void setMaximum (double newMaximum, bool notify);
    // A negative or not-a-number interval is ignored.
    void setInterval (double newInterval, bool notify);
    // 1 snaps values to the interval, any other mode does not.
    void setIntervalMode (int mode, bool notify);
    double getMinimum() const noexcept { return minimum; }
    double getMaximum() const noexcept { return maximum; }
    double getInterval() const noexcept { return interval; }

    void setDefaultValue (std::optional<double> newDefault);
    // Snapped like a value.
    std::optional<double> getDefaultValue() const;

    juce::String getValueText() const;

    void setTextBoxVisible (bool visible);
    void setTextBoxBounds (juce::Rectangle<int> bounds);
    void setEditable (bool shouldBeEditable);
    void setTextBoxConsumesEscapeAndReturn (bool consumes);
    bool isTextBoxVisible() const noexcept { return textBoxVisible; }
    juce::TextEditor* getTextBox() const noexcept { return textBox.get(); }
    void commitTextIfChanged();

    void setDialVisible (bool visible);
    void setDialBounds (juce::Rectangle<int> bounds);
    void setHitMargin (int margin);
    bool hitTestDial (juce::Point<int> point) const;
    juce::Rectangle<int> getDialBounds() const noexcept { return dialBounds; }
    juce::Rectangle<int> getTextBoxBounds() const noexcept { return textBoxBounds; }
    int getHitMargin() const noexcept { return hitMargin; }

    // 0 vertical (up increases), 1 horizontal (right increases), any other
    // value horizontal with left increasing.
    void setDragDirection (int direction);
    // 0 relative, 1 absolute: the pointer's place in the dial is the value.
    void setDragMode (int mode) noexcept { dragMode = mode; }
    // The drag distance that covers the whole range.
    AbstractRotary& setDragSensitivity (double newPixelsPerRange) noexcept;
    // How many times finer a drag or a wheel step is with Shift.
    AbstractRotary& setFineFactor (double factor) noexcept;
    void setWheelEnabled (bool enabled) noexcept { wheelEnabled = enabled; }

    bool hasFocusOutline() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorFocusLost (juce::TextEditor& editor) override;
    void textEditorTextChanged (juce::TextEditor& editor) override;

protected:
    // Snaps with the interval when the mode is 1; a value that is not
    // finite is ignored.
    void applyValue (double newValue, int mode, bool notify);

    virtual void drawBackground (juce::Graphics&) {}
    virtual void drawDial (juce::Graphics&) {}
    virtual std::unique_ptr<juce::TextEditor> createTextEditor();

private:
    struct DragState
    {
        double value;
        int lastCoordinate;
    };

    void makeTextBoxIfMissing();
    void commitText (const juce::String& text);
    void showValueText();
    void resetToDefault (int mode);
    double valueAtPointer (juce::Point<int> position) const;
    int dragCoordinate (juce::Point<int> position) const;
    void step (double direction);
    void startGesture();
    void endGesture();
    void notifyValue (double newValue);

    const LexicalConverter<double>* converter;
    std::unique_ptr<juce::TextEditor> textBox;
    NotificationList<Listener> listeners;
    MouseSourceTracker tracker;
    bool textBoxVisible = true;
    juce::Rectangle<int> textBoxBounds;
    bool dialVisible = true;
    juce::Rectangle<int> dialBounds;
    double minimum = 0.0;
    double maximum = 1.0;
    double value = 0.0;
    bool hasDefault = true;
    double defaultValue = 0.0;
    double interval = 0.0;
    int dragDirection = 0;
    int dragMode = 0;
    int intervalMode = 1;
    double pixelsPerRange = 150.0;
    double fineFactor = 50.0;
    std::unique_ptr<DragState> drag;
    int hitMargin = 0;
    bool editable = true;
    bool wheelEnabled = true;
    bool textBoxConsumesEscapeAndReturn = true;
    bool textChanged = false;
    bool focusedByTab = false;

    JUCE_DECLARE_NON_COPYABLE (AbstractRotary)
};
