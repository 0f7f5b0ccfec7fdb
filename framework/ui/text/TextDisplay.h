#pragma once

#include "framework/ui/events/NotificationList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A label-like text, single-line or multi-line with its own scroll bar,
// that can be edited in place. An edit is committed by Return or a click
// outside, and cancelled by Escape; a committed change reaches the
// listeners. A listener may delete the display: the display does nothing
// after the notification.
//
// Message thread only.
class TextDisplay : public juce::Component, private juce::ScrollBar::Listener, private juce::TextEditor::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void textDisplayChanged (TextDisplay* display, const juce::String& newText) = 0;
    };

    TextDisplay();
    ~TextDisplay() override;

    void setText (const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }

    // Shown in place of an empty text.
    void setTextWhenEmpty (const juce::String& newText);

    void setFont (const juce::Font& newFont);
    // Of the single-line text.
    void setJustification (juce::Justification newJustification);
    void setIndents (int left, int top);
    void setTextColour (juce::Colour colour);
    void setBackgroundColour (juce::Colour colour);

    // Takes effect at the next layout.
    void setMultiLine (bool shouldBeMultiLine) noexcept { multiLine = shouldBeMultiLine; }
    void setScrollBarAllowed (bool allowed);

    void showEditor();
    // Commits the edit when the flag is true, cancels it otherwise.
    void hideEditor (bool commit);

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    // The scroll bar when the text needs one, else null.
    juce::ScrollBar* getScrollBar() const noexcept { return scrollBar.get(); }
    // The in-place editor while editing, else null.
    juce::TextEditor* getEditor() const noexcept { return editor.get(); }
    // Where the text is drawn.
    juce::Rectangle<int> getTextArea() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void inputAttemptWhenModal() override;
    void handleCommandMessage (int commandId) override;

private:
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    void textEditorReturnKeyPressed (juce::TextEditor& textEditor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& textEditor) override;

    void layout();
    float layOutGlyphs (float maxLineWidth);
    const juce::String& shownText() const noexcept { return text.isEmpty() ? textWhenEmpty : text; }

    NotificationList<Listener> listeners;
    juce::Font font;
    juce::Justification justification { juce::Justification::centredLeft };
    juce::Colour textColour { 0xff323232 };
    juce::Colour backgroundColour { juce::Colours::transparentBlack };
    int leftIndent = 4;
    int topIndent = 3;
    juce::String text;
    juce::String textWhenEmpty;
    bool multiLine = false;
    std::unique_ptr<juce::ScrollBar> scrollBar;
    juce::GlyphArrangement glyphs;
    bool scrollBarAllowed = true;
    std::unique_ptr<juce::TextEditor> editor;

    JUCE_DECLARE_NON_COPYABLE (TextDisplay)
};
