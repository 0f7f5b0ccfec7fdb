#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

// A small text field that a control opens over itself so that the user can
// type a value; the entered text goes back to the control (its listener),
// which parses and applies it. The field is modal without blocking: a click
// anywhere else commits it.
//
// The field is taken out of the editor before the listener hears of it, so
// a listener may reopen or close the editor, or destroy its owner, and still
// hears exactly once per opening.
//
// Message thread only.
class InlineEditor : public juce::TextEditor::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        // Once per closing. changed: the text differs from the text the field
        // was opened with (never on Escape).
        virtual void textEntered (InlineEditor& editor, bool changed, const juce::String& text) = 0;
    };

    // How the field looks and what it accepts; unset members keep the text
    // editor's own.
    struct Options
    {
        std::optional<juce::Font> font;
        std::optional<juce::Colour> textColour;
        std::optional<juce::Colour> backgroundColour;
        std::optional<int> maxLength;
        std::optional<juce::String> allowedCharacters;
        std::optional<juce::Justification> justification;
    };

    explicit InlineEditor (Listener& listener);
    // Deletes an open field without telling the listener.
    ~InlineEditor() override;

    // Opens the field over the bounds (in the parent's coordinates); an open
    // field is replaced without telling the listener.
    void show (const juce::String& text, juce::Rectangle<int> bounds, bool multiLine, juce::Component& parent,
               bool selectAll, const Options& options);

    // As Return (commit) or Escape (not); nothing when closed.
    void close (bool commit);

    // The open field's text editor, null when closed.
    juce::TextEditor* getTextEditor() const noexcept;

    bool isOpen() const;

private:
    class Contents;

    void finish (bool commit);

    Listener& listener;
    juce::String initialText;
    std::unique_ptr<Contents> contents;

    JUCE_DECLARE_NON_COPYABLE (InlineEditor)
};
