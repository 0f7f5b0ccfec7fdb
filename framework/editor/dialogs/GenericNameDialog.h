#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Accepts the name that is being checked.
class ValidatorConfirmation
{
public:
    virtual ~ValidatorConfirmation() = default;
    virtual void confirm() = 0;
};

// The entry of one name (a folder, a partset, a category) with OK and
// Cancel, shown in a modal dialog window. OK and Return take the entered
// text, trimmed, as the name and hand it to the validator; without one the
// dialog ends with 1 at once. Cancel and Escape end it with 0. Whenever
// its window becomes active (the window system activates it after it
// opened, or an alert over it closed), and whenever nothing in it holds the
// keyboard focus while it is active, the name field takes the focus, its
// text selected, so that typing and Return work at once. A key that reaches
// the window while nothing in it holds the focus goes to the field too: the
// window system's word that the window is active may come while JUCE looks
// elsewhere, and JUCE then hears of no change.
//
// Message thread only.
class GenericNameDialog : public juce::Component,
                          public juce::Button::Listener,
                          public juce::TextEditor::Listener,
                          public juce::FocusChangeListener,
                          public ValidatorConfirmation
{
public:
    // Accepts a name by calling confirm, at once or later (after a question
    // alert); refuses it by showing an alert over the dialog and not calling
    // it, which leaves the dialog open for another try. A validator that
    // confirms later holds the dialog by a SafePointer.
    class Validator
    {
    public:
        virtual ~Validator() = default;
        virtual void validate (juce::Component* dialog, const juce::String& name,
                               ValidatorConfirmation* confirmation) = 0;
    };

    static constexpr int width = 340;
    static constexpr int height = 96;

    // Takes the validator over; it may be null.
    GenericNameDialog (const juce::String& initialName, Validator* validator, const juce::String& label);
    ~GenericNameDialog() override;

    // The initial name until OK is pressed, then the entered one, trimmed.
    juce::String getName() const { return name; }

    juce::TextEditor& getEditor() noexcept { return editor; }
    juce::Button& getOkButton() noexcept { return okButton; }
    juce::Button& getCancelButton() noexcept { return cancelButton; }

    // Ends the enclosing dialog window's modal state with 1.
    void confirm() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void globalFocusChanged (juce::Component* focusedComponent) override;
    void parentHierarchyChanged() override;

private:
    // Hears the keys that reach the dialog's window.
    class WindowKeys : public juce::KeyListener
    {
    public:
        explicit WindowKeys (GenericNameDialog& owner);
        bool keyPressed (const juce::KeyPress& key, juce::Component* window) override;

    private:
        GenericNameDialog& dialog;
    };

    void accept();
    void endDialog (int result);
    // Whether a component in the dialog's window (its top-level component),
    // not the window itself, holds the keyboard focus.
    bool focusHeldInside (const juce::Component* focusedComponent) const;

    juce::String name;
    std::unique_ptr<Validator> validator;
    const juce::String label;
    const juce::Font labelFont;
    juce::TextEditor editor;
    juce::TextButton okButton { "OK" }, cancelButton { "Cancel" };
    bool wasActive = false;
    WindowKeys windowKeys { *this };
    juce::Component::SafePointer<juce::Component> keysWindow;

    JUCE_DECLARE_NON_COPYABLE (GenericNameDialog)
};
