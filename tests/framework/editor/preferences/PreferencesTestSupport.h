#pragma once

#include "framework/core/util/ProcessWidePointer.h"
#include "framework/editor/StandaloneDevices.h"
#include "framework/editor/dialogs/ScaledContentComponent.h"
#include "framework/editor/dialogs/WexModalDialogWindow.h"
#include "framework/editor/preferences/PreferencesDialog.h"
#include "tests/framework/editor/TestEditor.h"
#include "tests/framework/ui/devices/FakeDeviceType.h"

// The standalone program's main window in miniature: a device manager on
// the fake device type, published for the processor it plays.
class FakeStandaloneDevices : public StandaloneDevices
{
public:
    explicit FakeStandaloneDevices (PluginCore* playedProcessor)
        : processor (playedProcessor)
    {
        useFakeTypes (manager);
        ProcessWidePointer<StandaloneDevices>::publish (this);
    }
    ~FakeStandaloneDevices() override { ProcessWidePointer<StandaloneDevices>::withdraw (this); }

    juce::AudioDeviceManager& getDeviceManager() override { return manager; }
    PluginCore* getProcessor() override { return processor; }

private:
    juce::AudioDeviceManager manager;
    PluginCore* processor;
};

// A processor whose editor is the shell itself, made the active editor as a
// host would make it, so that commands sent through the core reach it.
class PreferencesProcessor : public TestProcessor
{
public:
    using TestProcessor::TestProcessor;
    juce::AudioProcessorEditor* createEditor() override { return new TestEditor (*this); }
};

inline PreferencesDialog* preferencesDialogIn (WexModalDialogWindow* window)
{
    if (window == nullptr)
        return nullptr;
    auto* wrapper = dynamic_cast<ScaledContentComponent*> (window->getContentComponent());
    return wrapper != nullptr ? dynamic_cast<PreferencesDialog*> (&wrapper->getContent()) : nullptr;
}

// Shows the page of that title, as a click on its tab does; gives it as the
// page's type, or null.
template <typename Page>
Page* showPreferencesPage (PreferencesDialog& dialog, const juce::String& title)
{
    for (int i = 0; i < dialog.getNumTabs(); ++i)
        if (dialog.getTab (i).getName() == title)
            dialog.getTab (i).select (true);
    return dynamic_cast<Page*> (dialog.getPage());
}
