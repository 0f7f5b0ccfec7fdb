#include "framework/ui/controls/InlineEditor.h"

#include "framework/ui/resources/FontHolder.h"

// The pop-up part: the text editor and the modal state. It reaches back to
// its InlineEditor only while it is that editor's open field.
class InlineEditor::Contents : public juce::Component, public juce::TextEditor::Listener
{
public:
    explicit Contents (InlineEditor& editor)
        : owner (&editor)
    {
        setAlwaysOnTop (true);
        field.getProperties().set ("has-no-highlight", true);
    }

    ~Contents() override { detach(); }

    // Silences every later event: the field is closing.
    void detach()
    {
        owner = nullptr;
        field.removeListener (this);
        if (isCurrentlyModal (false))
            exitModalState (0);
    }

    juce::TextEditor field { {}, 0 };

    void resized() override { field.setBounds (getLocalBounds()); }

    void inputAttemptWhenModal() override { finish (true); }
    void textEditorReturnKeyPressed (juce::TextEditor&) override { finish (true); }
    void textEditorFocusLost (juce::TextEditor&) override { finish (true); }
    void textEditorEscapeKeyPressed (juce::TextEditor&) override { finish (false); }

private:
    void finish (bool commit)
    {
        if (owner != nullptr)
            owner->finish (commit);
    }

    InlineEditor* owner;
};

InlineEditor::InlineEditor (Listener& editorListener)
    : listener (editorListener)
{
}

InlineEditor::~InlineEditor() = default;

void InlineEditor::show (const juce::String& text, juce::Rectangle<int> bounds, bool multiLine, juce::Component& parent,
                         bool selectAll, const Options& options)
{
    // The old field goes silently, before the new one takes the focus from it.
    if (contents != nullptr)
        contents->detach();
    contents.reset();

    initialText = text;
    auto opened = std::make_unique<Contents> (*this);
    auto& field = opened->field;

    parent.addAndMakeVisible (*opened);
    opened->setBounds (bounds);
    opened->addAndMakeVisible (field);

    if (options.textColour)
        field.setColour (juce::TextEditor::textColourId, *options.textColour);
    if (options.backgroundColour)
        field.setColour (juce::TextEditor::backgroundColourId, *options.backgroundColour);
    if (options.justification)
        field.setJustification (*options.justification);
    field.setFont (options.font ? *options.font : FontHolder::getInstance()->getRegularFont());
    if (options.maxLength || options.allowedCharacters)
        field.setInputRestrictions (options.maxLength.value_or (0),
                                    options.allowedCharacters.value_or (juce::String()));

    field.setMultiLine (multiLine, true);
    field.setText (text, false);
    field.addListener (opened.get());
    field.setPopupMenuEnabled (false);
    field.setBorder ({});
    if (selectAll)
        field.setHighlightedRegion ({ 0, text.length() });

    opened->resized();
    opened->repaint();
    contents = std::move (opened);
    contents->enterModalState (false, nullptr, false);
    contents->field.grabKeyboardFocus();
}

void InlineEditor::close (bool commit)
{
    finish (commit);
}

juce::TextEditor* InlineEditor::getTextEditor() const noexcept
{
    return contents != nullptr ? &contents->field : nullptr;
}

bool InlineEditor::isOpen() const
{
    return contents != nullptr && contents->isCurrentlyModal (true);
}

void InlineEditor::finish (bool commit)
{
    if (contents == nullptr)
        return;

    // Out of this editor and deaf first: the listener may reopen it, close
    // it or delete its owner, and the focus loss that deleting the field
    // causes must not report a second time.
    const auto closing = std::move (contents);
    closing->detach();
    const auto text = closing->field.getText();
    const auto changed = commit && text != initialText;
    listener.textEntered (*this, changed, text);
}
