#pragma once

#include "framework/core/platform/DesktopLauncher.h"
#include "tests/framework/editor/TestEditor.h"

#include <memory>
#include <string>
#include <vector>

// A panel that records what the shell's commands open, in place of the
// dialogs and the preset manager.
class CommandTestEditor : public TestEditor
{
public:
    using TestEditor::TestEditor;

    void showPresetManager (int mode) override { opened.add ("manager " + juce::String (mode)); }
    void showPreferences (const juce::String& page) override { opened.add ("preferences " + page); }
    void showAboutBox() override { opened.add ("about"); }
    void openPartsetBrowser (int id) override { opened.add ("partset browser " + juce::String (id)); }
    void savePartset (int id) override { opened.add ("save partset " + juce::String (id)); }

    juce::StringArray opened;
};

// A processor whose editor is a CommandTestEditor, made the active editor
// as a host would, so that commands sent through the core reach it.
class CommandTestProcessor : public TestProcessor
{
public:
    using TestProcessor::TestProcessor;

    juce::AudioProcessorEditor* createEditor() override { return new CommandTestEditor (*this); }

    std::unique_ptr<CommandTestEditor> openEditor()
    {
        return std::unique_ptr<CommandTestEditor> (static_cast<CommandTestEditor*> (createEditorIfNeeded()));
    }
};

// Records what would have been started instead of starting it, for the
// lifetime of the object.
class LaunchRecorder
{
public:
    LaunchRecorder()
    {
        DesktopLauncher::setStarter (
            [this] (const std::vector<std::string>& argv)
            {
                started.push_back (argv);
                return true;
            });
    }
    ~LaunchRecorder() { DesktopLauncher::setStarter ({}); }

    std::vector<std::vector<std::string>> started;
};
