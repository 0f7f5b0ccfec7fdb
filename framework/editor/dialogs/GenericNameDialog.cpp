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
    if (keysWindow != nullptr)
        keysWindow->removeKeyListener (&windowKeys);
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
    // the last change counts as well as nothing in it holding the focus.
    auto* peer = getPeer();
    const auto active = peer != nullptr && peer->isFocused();
    if (active && (! wasActive || ! focusHeldInside (focusedComponent)))
        editor.grabKeyboardFocus();
    wasActive = active;
}

void GenericNameDialog::parentHierarchyChanged()
{
    auto* window = getTopLevelComponent();
    if (window == keysWindow.getComponent())
        return;
    if (keysWindow != nullptr)
        keysWindow->removeKeyListener (&windowKeys);
    keysWindow = window;
    window->addKeyListener (&windowKeys);
}

GenericNameDialog::WindowKeys::WindowKeys (GenericNameDialog& owner)
    : dialog (owner)
{
}

bool GenericNameDialog::WindowKeys::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // JUCE gives a key to the focused component, or to the window when
    // nothing holds the focus, and then to their parents: this one came
    // past whatever held the focus in the window.
    if (dialog.focusHeldInside (juce::Component::getCurrentlyFocusedComponent()))
        return false;
    dialog.editor.grabKeyboardFocus();
    return dialog.editor.hasKeyboardFocus (false) && dialog.editor.keyPressed (key);
}

bool GenericNameDialog::focusHeldInside (const juce::Component* focusedComponent) const
{
    const auto* window = keysWindow.getComponent();
    return focusedComponent != nullptr && window != nullptr && focusedComponent != window
           && window->isParentOf (focusedComponent);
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
