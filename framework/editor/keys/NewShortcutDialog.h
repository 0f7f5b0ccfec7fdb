#pragma once

#include "framework/editor/keys/KeyMapDisplay.h"
#include "framework/editor/keys/ShortcutEditor.h"
#include "framework/ui/text/Paragraph.h"

namespace comp
{
// The "New Key Binding" dialog: captures a key (Tab, Escape, Return and
// Delete included) and adds it to the command on OK. It names the commands
// that already use the key, without refusing it.
class ShortcutEditor::NewShortcutDialog : public juce::Component,
                                          public juce::Button::Listener,
                                          public components::KeyMapDisplay::Listener
{
public:
    static constexpr int width = 400;
    static constexpr int textWidth = 384;

    NewShortcutDialog (keyboard::Shortcuts& table, const juce::String& commandId);
    ~NewShortcutDialog() override;

    components::KeyMapDisplay& getKeyField() noexcept { return keyField; }
    Paragraph& getPrompt() noexcept { return prompt; }
    Paragraph& getConflictText() noexcept { return conflictText; }
    juce::Button& getOkButton() noexcept { return okButton; }
    juce::Button& getCancelButton() noexcept { return cancelButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void keyPressChanged (const juce::KeyPress& newKey) override;

private:
    void fitTexts();
    void close();

    keyboard::Shortcuts& table;
    const juce::String commandId;
    std::unique_ptr<juce::Label> title;
    Paragraph prompt;
    components::KeyMapDisplay keyField;
    Paragraph conflictText;
    juce::TextButton okButton { "OK" }, cancelButton { "Cancel" };
};
}
