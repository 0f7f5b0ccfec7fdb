#pragma once

#include "framework/ui/events/NotificationList.h"
#include "framework/ui/ukit/SvgPushButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A pill-shaped search field with a magnifier button at its right end. It
// turns the edits and the special keys of its editor into a small listener
// interface, so that an owner can filter a list while the user types and
// walk the results with the cursor keys without leaving the field. Text
// changes arrive after the key event that made them, as the editor posts
// them.
//
// Message thread only.
class SearchComponent : public juce::Component, public juce::TextEditor::Listener, public ukit::PushButton::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void searchTextChanged (SearchComponent&, const juce::String&) {}
        virtual void searchUpKeyPressed (SearchComponent&) {}
        virtual void searchDownKeyPressed (SearchComponent&) {}
        virtual void searchReturnKeyPressed (SearchComponent&) {}
        virtual void searchEscapeKeyPressed (SearchComponent&) {}
        virtual void searchButtonClicked (SearchComponent&) {}
    };

    SearchComponent();
    ~SearchComponent() override;

    juce::String getText() const;
    // Notifies as an edit would, and puts the keyboard focus in the field.
    void setText (const juce::String& text);
    // When false, Escape and Return travel on to the parents after the
    // listeners were told.
    void setEscapeAndReturnKeysConsumed (bool consumed);

    void addListener (Listener* listener) { listeners.add (listener); }
    // A listener may remove itself while it is being told.
    void removeListener (Listener* listener) { listeners.remove (listener); }

    juce::TextEditor& getEditor() noexcept { return editor; }
    ukit::SvgPushButton& getButton() noexcept { return button; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void focusOfChildComponentChanged (FocusChangeType) override { repaint(); }

    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void buttonClicked (ukit::PushButton*) override;

private:
    // Keeps the cursor-up and -down keys for the listeners.
    class SpecialTextEditor : public juce::TextEditor
    {
    public:
        explicit SpecialTextEditor (SearchComponent& owner);
        bool keyPressed (const juce::KeyPress& key) override;

    private:
        SearchComponent& owner;
    };

    template <typename Call>
    void notify (Call&& call)
    {
        listeners.call ([&] (Listener& l) { call (l); });
    }

    SpecialTextEditor editor;
    NotificationList<Listener> listeners;
    ukit::SvgPushButton button;
    juce::Colour background, focusRing;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SearchComponent)
};
