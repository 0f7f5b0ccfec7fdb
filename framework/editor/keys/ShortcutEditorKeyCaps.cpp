/*
 * Lays the key caps and the add button over a command row and turns clicks on them into edits. The
 * add button opens the key dialog, while a cap's remove button posts a message to the cap, which
 * later removes the key and broadcasts. The broadcast comes back to the row's controls, which
 * match their caps to the table's keys and take the row's new width. Caps and row share the same
 * width calculation, so the row is wide enough for what is laid over it.
 */
#include "framework/editor/keys/ShortcutEditorKeyCaps.h"

#include "framework/editor/keys/ShortcutEditorRows.h"
#include "framework/ui/helpers/IconButtons.h"
#include "framework/ui/theme/Theme.h"

#include <algorithm>

namespace comp
{
namespace
{
juce::Font keyCapFont()
{
    return theme::regularFont (-4);
}

juce::String keyCapText (const juce::KeyPress& key)
{
    return key.getTextDescription().toUpperCase();
}
}

ShortcutEditor::TargetComponent::TargetComponent (const juce::String& id, keyboard::Shortcuts& shortcuts,
                                                  ShortcutEditor& owner, Target& targetRow)
    : commandId (id),
      table (shortcuts),
      editor (owner),
      row (targetRow)
{
    // The component itself ignores clicks but its children still receive them.
    setInterceptsMouseClicks (false, true);
    if (table.isAssignable (commandId))
    {
        addButton = makeAddButton();
        addButton->setWantsKeyboardFocus (false);
        addButton->addListener (this);
        addAndMakeVisible (*addButton);
    }
    rebuildKeyCaps();
    // The table outlives these controls, so the destructor has to take the listener off again.
    table.addListener (this);
}

ShortcutEditor::TargetComponent::~TargetComponent()
{
    table.removeListener (this);
}

void ShortcutEditor::TargetComponent::rebuildKeyCaps()
{
    std::vector<juce::KeyPress> keys;
    for (int k = 0; k < table.getNumKeys (commandId); ++k)
        keys.push_back (table.getKey (commandId, k));

    // Caps are matched by key, so those still valid are kept rather than rebuilt. With caps for A
    // and B and a table holding B and C, the cap for A goes, B stays and C is added at the end.
    keyCaps.erase (std::remove_if (keyCaps.begin(), keyCaps.end(),
                                   [&keys] (const auto& cap)
                                   { return std::find (keys.begin(), keys.end(), cap->getKeyPress()) == keys.end(); }),
                   keyCaps.end());

    for (const auto& key : keys)
    {
        // Also keeps a key listed twice from getting two caps.
        const bool shown = std::any_of (keyCaps.begin(), keyCaps.end(),
                                        [&key] (const auto& cap) { return cap->getKeyPress() == key; });
        if (shown)
            continue;
        keyCaps.push_back (
            std::make_unique<KeyPressComponent> (key, ! table.canAssignKey (commandId, key), editor, commandId));
        addAndMakeVisible (*keyCaps.back());
    }
    // Called directly because a change of caps does not by itself change the size, yet the caps
    // and the add button must move.
    resized();
}

void ShortcutEditor::TargetComponent::resized()
{
    // The caps start after the title's column. Two caps 40 and 30 wide stand at 148 and 192, and
    // the add button follows at 226.
    int x = 148;
    for (const auto& cap : keyCaps)
    {
        cap->setBounds (x, 0, KeyPressComponent::widthFor (table, commandId, cap->getKeyPress()), getHeight());
        x = cap->getRight() + 4;
    }
    if (addButton != nullptr)
        addButton->setBounds (x, (getHeight() - 20) / 2, 20, 20);
}

void ShortcutEditor::TargetComponent::buttonClicked (ukit::PushButton* button)
{
    if (button != addButton.get())
        return;
    editor.selectCommand (commandId);
    editor.showNewKeyBindingDialog (commandId);
}

void ShortcutEditor::TargetComponent::broadcasterChanged (Broadcaster&)
{
    // The tree sizes these controls only when the row's own component
    // changes size, which a wider row alone does not do: they would stay cut
    // at the old width, hiding the new key's remove button and the add
    // button. So they take the row's new width themselves.
    row.updateWidth();
    rebuildKeyCaps();
    // The row also updates its width on the same broadcast. The order does not matter, since the
    // second update finds the width unchanged.
    setSize (row.getItemWidth(), getHeight());
}

ShortcutEditor::KeyPressComponent::KeyPressComponent (const juce::KeyPress& keyPress, bool isFixed,
                                                      ShortcutEditor& owner, const juce::String& id)
    : font (keyCapFont()),
      key (keyPress),
      text (keyCapText (keyPress)),
      fixed (isFixed),
      editor (owner),
      commandId (id)
{
    setInterceptsMouseClicks (false, true);
    if (! fixed)
    {
        removeButton = makeFullCloseButton();
        removeButton->setWantsKeyboardFocus (false);
        removeButton->addListener (this);
        addAndMakeVisible (*removeButton);
    }
}

ShortcutEditor::KeyPressComponent::~KeyPressComponent()
{
    if (removeButton != nullptr)
        removeButton->removeListener (this);
}

// Static, so that a row can measure its keys before any cap exists. A text 30 wide gives 56 with a
// remove button and 42 without. It must use the same font and text as the cap draws.
int ShortcutEditor::KeyPressComponent::widthFor (const keyboard::Shortcuts& table, const juce::String& id,
                                                 const juce::KeyPress& keyPress)
{
    return keyCapFont().getStringWidth (keyCapText (keyPress)) + (table.canAssignKey (id, keyPress) ? 26 : 12);
}

void ShortcutEditor::KeyPressComponent::paint (juce::Graphics& g)
{
    if (! fixed)
    {
        const auto pillHeight = static_cast<float> (getHeight() - 6);
        g.setColour (theme::getColour (1).brighter (0.14f));
        g.fillRoundedRectangle (0.0f, 3.0f, static_cast<float> (getWidth()), pillHeight, pillHeight / 2.0f);
    }
    g.setColour (theme::getColour (5));
    g.setFont (font);
    // A removable cap 56 wide centres its text in the 40 pixels from x 2, so a text of 30 ends at
    // 37, before the button at 40.
    g.drawText (text, 2, 0, getWidth() - (fixed ? 4 : 16), getHeight(), juce::Justification::centred, false);
}

void ShortcutEditor::KeyPressComponent::resized()
{
    if (removeButton != nullptr)
        removeButton->setBounds (getWidth() - 16, (getHeight() - 14) / 2, 14, 14);
}

void ShortcutEditor::KeyPressComponent::buttonClicked (ukit::PushButton* button)
{
    if (button != removeButton.get())
        return;
    editor.selectCommand (commandId);
    // Returns from the click first; if the cap is deleted before the message arrives, JUCE drops
    // the message.
    postCommandMessage (removeKeyMessage);
}

void ShortcutEditor::KeyPressComponent::handleCommandMessage (int message)
{
    if (message != removeKeyMessage)
        return;
    auto& table = editor.getTable();
    table.removeKey (commandId, key);
    // Keep this last: the broadcast leads the row's controls to drop the cap for the removed key,
    // which is this object.
    table.broadcast();
}
}
