#pragma once

#include "engine/ugens/meters/LevelMeterData.h"
#include "framework/core/midi/MidiMappings.h"
#include "product/EchoPatch.h"
#include "product/EcholithParameters.h"
#include "product/PluginProcess.h"
#include "product/panel/UIEditor.h"
#include "support/UiTest.h"
#include "tests/framework/core/TemporaryHome.h"

#include <memory>

// The product's processor with its editor open, under a fresh home so that
// stored zoom factors and MIDI mappings of other tests do not leak in.
template <typename Base>
class PanelFixture : public Base
{
protected:
    PanelFixture()
        : processor (static_cast<PluginProcess*> (createPluginFilter()))
    {
        processor->getMidiMappings()->unmapAll();
        openEditor();
    }

    ~PanelFixture() override { editor.reset(); }

    void openEditor() { editor.reset (static_cast<UIEditor*> (processor->createEditor())); }

    Widget* widget (int id) const { return editor->findWidget (id); }
    juce::Component& background() const { return *widget (UIEditor::backgroundId); }

    void setFromHost (int index, float value)
    {
        processor->setParameterValue (index, 0, value);
        editor->flushParameterNotifications();
    }

    // Brings the spot of the component under the pointer at that place of
    // the screen and moves the mouse there. JUCE places a tip by the pointer
    // of the X server, which cannot leave the screen: the window moves
    // instead. Needs a window test.
    void pointAtFrom (juce::Component& component, juce::Point<int> spot, juce::Point<int> pointer)
    {
        auto* window = editor->getTopLevelComponent();
        const auto inWindow = window->getLocalPoint (&component, spot);
        window->setTopLeftPosition (pointer - inWindow);
        this->pumpUntil ([window, pointer, inWindow] { return window->getScreenPosition() == pointer - inWindow; });
        juce::Desktop::setMousePosition (pointer);
        this->pumpUntil ([] { return false; }, 200);
        this->mouseMove (inWindow.toFloat());
    }

    LevelMeterData& meterRecord (int module)
    {
        return *static_cast<LevelMeterData*> (processor->getMeterData (-1, module));
    }

    TemporaryHome home;
    std::unique_ptr<PluginProcess> processor;
    std::unique_ptr<UIEditor> editor;
};
