#pragma once

#include "framework/editor/partsets/PartsetBrowserComponent.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/PartsetLibrary.h"
#include "framework/ui/components/HoverBox.h"
#include "tests/framework/editor/TestEditor.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"

#include <memory>

// A processor with one partset group, "Amp" (id 7, its box at 40, 30),
// holding the Mix parameter, and three factory partsets of it.
class PartsetTestProcessor : public TestProcessor
{
public:
    static constexpr int ampId = 7;

    PartsetTestProcessor()
    {
        auto amp = std::make_unique<PartsetDescriptor> ("Amp", "Amp", 40, 30);
        amp->addElement (partset::makeParameterElement (0, "Mix", *this, *this));
        getPartsetLibrary().registerPartset (ampId, std::move (amp));
        getPartsetLibrary().setFactoryPartsets (
            "Amp", "<Partsets>"
                   "<Partset Name=\"Warm\" Version=\"3\" Application=\"Echolith\"><Parameters Mix=\"0.4\"/></Partset>"
                   "<Partset Name=\"Bright\" Version=\"3\" Application=\"Echolith\"><Parameters Mix=\"0.9\"/></Partset>"
                   "<Partset Name=\"Dark\" Version=\"3\" Application=\"Echolith\"><Parameters Mix=\"0.1\"/></Partset>"
                   "</Partsets>");
        getPartsetLibrary().setDeletedFactoryPartsets ("Amp", {});
    }

    juce::AudioProcessorEditor* createEditor() override { return new TestEditor (*this); }
};

// An editor in a window over the processor, with the group's user folder
// emptied before and after.
class PartsetTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        if (IsSkipped())
            return;
        userFolder().deleteRecursively();
        // The active editor, as a host makes it, so that commands sent
        // through the processor reach it.
        editor.reset (static_cast<TestEditor*> (core.createEditorIfNeeded()));
        openWindow (*editor);
        core.setParameterValue (0, 0, 0.2f);
        core.getDocumentState().markSaved();
    }

    void TearDown() override
    {
        cancelAllModalComponents();
        pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
        editor.reset();
        userFolder().deleteRecursively();
        DialogTest::TearDown();
    }

    juce::File userFolder()
    {
        return juce::File (core.getFileSystem().getDataFolder ("Partsets")).getChildFile ("Amp");
    }

    void writeUserPartset (const juce::String& fileName, float mix)
    {
        userFolder().createDirectory();
        userFolder().getChildFile (fileName).replaceWithText (
            "<Partset Version=\"3\" Application=\"Echolith\"><Parameters Mix=\"" + juce::String (mix)
            + "\"/></Partset>");
    }

    // The alert's message (its text follows the product's name), or empty.
    static juce::String alertMessage() { return alertText().fromFirstOccurrenceOf (". ", false, false); }

    // The browser in the hover box over the body, or null.
    PartsetBrowserComponent* browser()
    {
        for (auto* child : editor->getBodyComponent()->getChildren())
            if (auto* box = dynamic_cast<HoverBox*> (child))
                for (auto* inner : box->getChildren())
                    if (auto* found = dynamic_cast<PartsetBrowserComponent*> (inner))
                        return found;
        return nullptr;
    }

    // Clicks the alert's button of that text once an alert is up.
    static bool answerAlert (const juce::String& buttonText)
    {
        pumpUntil ([] { return findModal<juce::AlertWindow>() != nullptr; });
        auto* alert = findModal<juce::AlertWindow>();
        if (alert == nullptr)
            return false;
        for (auto* child : alert->getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child);
                button != nullptr && button->getButtonText() == buttonText)
            {
                button->triggerClick();
                juce::Component::SafePointer<juce::Component> gone (alert);
                return pumpUntil ([&] { return gone == nullptr || ! gone->isCurrentlyModal(); });
            }
        return false;
    }

    PartsetTestProcessor core;
    std::unique_ptr<TestEditor> editor;
};
