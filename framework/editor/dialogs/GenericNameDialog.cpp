#include "framework/editor/dialogs/GenericNameDialog.h"

#include "framework/ui/theme/Theme.h"

GenericNameDialog::GenericNameDialog (const juce::String& initialName, Validator* nameValidator,
                                      const juce::String& labelText)
    : name (initialName),
      validator (nameValidator),
      label (labelText),
      labelFont (theme::boldFont())
{
    editor.setMultiLine (false);
    editor.setFont (theme::regularFont());
    editor.setSelectAllWhenFocused (true);
    editor.setText (initialName, true);
    editor.addListener (this);
    addAndMakeVisible (editor);

    for (auto* button : { &okButton, &cancelButton })
    {
        button->setWantsKeyboardFocus (true);
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    setSize (width, height);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

GenericNameDialog::~GenericNameDialog()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    editor.removeListener (this);
}

void GenericNameDialog::confirm()
{
    endDialog (1);
}

void GenericNameDialog::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xffffffff));
    g.setFont (labelFont);
    g.drawText (label, 8, 8, getWidth() - 16, 22, juce::Justification::centredLeft, true);
}

void GenericNameDialog::resized()
{
    editor.setBounds (10, 30, getWidth() - 20, 22);
    okButton.setBounds (getWidth() - 148, getHeight() - 34, 64, 24);
    cancelButton.setBounds (getWidth() - 76, getHeight() - 34, 64, 24);
}

void GenericNameDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        accept();
    else if (button == &cancelButton)
        endDialog (0);
}

void GenericNameDialog::textEditorReturnKeyPressed (juce::TextEditor&)
{
    accept();
}

void GenericNameDialog::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    endDialog (0);
}

void GenericNameDialog::globalFocusChanged (juce::Component* focusedComponent)
{
    // JUCE gives an activated window the focus itself, or back to what had
    // it, never to the field; and it tells of the change later, when the
    // focus may have moved on already. So the window becoming active since
    // the last change counts as well as the window holding the focus.
    auto* peer = getPeer();
    const auto active = peer != nullptr && peer->isFocused();
    const auto windowFocused =
        focusedComponent != nullptr && focusedComponent == findParentComponentOfClass<juce::DialogWindow>();
    if (active && (! wasActive || windowFocused))
        editor.grabKeyboardFocus();
    wasActive = active;
}

void GenericNameDialog::accept()
{
    name = editor.getText().trim();
    if (validator == nullptr)
        confirm();
    else
        validator->validate (this, name, this);
}

void GenericNameDialog::endDialog (int result)
{
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState (result);
}
