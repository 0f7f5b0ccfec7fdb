/*
 * Joins a search field, a shortcut editor and two reset buttons over one shared command table.
 * Typing schedules an asynchronous update that filters the editor, while the up and down keys in
 * the field move the editor's selected row directly. Both buttons gather command ids and reset
 * them in the table, followed by a single broadcast for the whole batch.
 */
#include "framework/editor/preferences/KeyBindingsDialog.h"

#include "framework/core/commands/Shortcuts.h"

KeyBindingsDialog::KeyBindingsDialog (keyboard::Shortcuts& table)
    : shortcuts (table),
      editor (table)
{
    search.setEscapeAndReturnKeysConsumed (false);
    search.addListener (this);
    allToDefault.addListener (this);
    selectedToDefault.addListener (this);
    for (auto* part : std::initializer_list<juce::Component*> { &search, &editor, &allToDefault, &selectedToDefault })
        addAndMakeVisible (part);
}

KeyBindingsDialog::~KeyBindingsDialog()
{
    search.removeListener (this);
    allToDefault.removeListener (this);
    selectedToDefault.removeListener (this);
}

void KeyBindingsDialog::resized()
{
    // In a page 468 wide and 640 high the editor is 452 by 564 and ends at 600, 8 above the
    // buttons. The jmax calls keep a very small page from giving negative sizes.
    const auto width = juce::jmax (0, getWidth() - 16);
    search.setBounds (8, 8, width, 24);
    editor.setBounds (8, 36, width, juce::jmax (0, getHeight() - 76));
    allToDefault.setBounds (8, getHeight() - 32, 128, 24);
    selectedToDefault.setBounds (144, getHeight() - 32, 148, 24);
}

void KeyBindingsDialog::handleAsyncUpdate()
{
    // Changes that arrive before this runs are merged into one filtering, with the text as it is
    // now.
    editor.setFilter (search.getText());
}

void KeyBindingsDialog::buttonClicked (juce::Button* button)
{
    if (button == &allToDefault)
    {
        std::vector<juce::String> every;
        for (int c = 0; c < shortcuts.getNumCategories(); ++c)
            for (int j = 0; j < shortcuts.getNumCommands (c); ++j)
                every.push_back (shortcuts.getCommandId (c, j));
        resetToDefaults (every);
    }
    else if (button == &selectedToDefault)
    {
        resetToDefaults (editor.getSelectedCommandIds());
    }
}

void KeyBindingsDialog::resetToDefaults (const std::vector<juce::String>& commandIds)
{
    for (const auto& id : commandIds)
        shortcuts.resetToDefaults (id);
    shortcuts.broadcast();
}

std::function<juce::Component*()> makeKeybindingsPreferencesPageFactory (keyboard::Shortcuts& shortcuts)
{
    return [&shortcuts] { return new KeyBindingsDialog (shortcuts); };
}
