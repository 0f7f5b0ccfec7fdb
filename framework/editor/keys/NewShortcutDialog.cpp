/*
 * Asks for a key and binds it to one command. Each change in the key field comes back through
 * keyPressChanged, which looks up the commands using that key, rewrites the warning and lets
 * fitTexts resize the dialog around it. The table is left alone until OK, which adds the key,
 * broadcasts the change and closes the surrounding box; Cancel only closes it.
 */
#include "framework/editor/keys/NewShortcutDialog.h"

#include "framework/ui/components/HoverBox.h"
#include "framework/ui/helpers/Labels.h"
#include "framework/ui/theme/Theme.h"

namespace comp
{
namespace
{
// A command titled "Copy" in the category "Edit" reads "Edit > Copy".
juce::String categoryAndTitle (const keyboard::Shortcuts& table, const juce::String& id)
{
    return table.getCategoryName (table.getCategoryIndex (id)) + " > " + table.getTitle (id);
}
}

ShortcutEditor::NewShortcutDialog::NewShortcutDialog (keyboard::Shortcuts& shortcuts, const juce::String& id)
    : table (shortcuts),
      commandId (id),
      title (makeTitleLabel ("New Key Binding", 2))
{
    addAndMakeVisible (*title);

    prompt.setText ("Press the key or combination of keys that will be assigned to the \""
                    + categoryAndTitle (table, commandId) + "\" function.");
    addAndMakeVisible (prompt);

    // With all four accepted, no key cancels or clears the capture; that is left to the mouse.
    for (int special = components::KeyMapDisplay::tabKey; special <= components::KeyMapDisplay::deleteKey; ++special)
        keyField.setAcceptsKey (special, true);
    keyField.addListener (this);
    addAndMakeVisible (keyField);

    conflictText.setTextColour (theme::getColour (13));
    addAndMakeVisible (conflictText);

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    fitTexts();
}

ShortcutEditor::NewShortcutDialog::~NewShortcutDialog()
{
    keyField.removeListener (this);
}

void ShortcutEditor::NewShortcutDialog::fitTexts()
{
    // The texts are wrapped first because the height depends on them. The 140 covers the rest: 40
    // above the prompt, 48 from there to the warning, and 52 below it for a gap of 20, the buttons
    // and a margin of 8.
    prompt.fitToWidth (textWidth);
    conflictText.fitToWidth (textWidth);
    setSize (width, prompt.getHeight() + conflictText.getHeight() + 140);
    // setSize calls resized only when the size changes, and the texts may need placing even when
    // it does not.
    resized();
}

void ShortcutEditor::NewShortcutDialog::paint (juce::Graphics& g)
{
    g.fillAll (theme::getColour (0));
}

void ShortcutEditor::NewShortcutDialog::resized()
{
    const int w = getWidth(), h = getHeight();
    title->setBounds (8, 8, w - 16, 20);
    prompt.setTopLeftPosition (8, 40);
    const int bottom = prompt.getBottom();
    keyField.setBounds (8, bottom + 8, w - 16, 24);
    conflictText.setTopLeftPosition (8, bottom + 48);
    okButton.setBounds (w - 148, h - 32, 64, 24);
    cancelButton.setBounds (w - 76, h - 32, 64, 24);
}

void ShortcutEditor::NewShortcutDialog::keyPressChanged (const juce::KeyPress& newKey)
{
    juce::String conflicts;
    // A cleared field skips the lookup, so the warning becomes empty and the dialog shrinks again.
    const auto users = newKey.isValid() ? table.findCommandsUsingKey (newKey) : std::vector<juce::String>();
    if (! users.empty())
    {
        conflicts << "Key binding is already assigned to the following function(s):\n\n";
        for (const auto& id : users)
            conflicts << categoryAndTitle (table, id) << "\n";
    }
    conflictText.setText (conflicts);
    fitTexts();
}

void ShortcutEditor::NewShortcutDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        const auto key = keyField.getKeyPress();
        // Without a key OK does nothing and the dialog stays open.
        if (key.getKeyCode() == 0)
            return;
        table.addKey (commandId, key);
        table.broadcast();
        close();
    }
    else if (button == &cancelButton)
    {
        close();
    }
}

void ShortcutEditor::NewShortcutDialog::close()
{
    dismissHoverBox (findParentComponentOfClass<HoverBox>());
}
}
