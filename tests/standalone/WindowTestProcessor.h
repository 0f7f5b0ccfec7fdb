#pragma once

#include "RecordingProcessor.h"
#include "framework/editor/TestEditor.h"

// The editor shell as the product's panel is, but with a quit answer the
// test sets.
class QuitAnsweringEditor : public TestEditor
{
public:
    QuitAnsweringEditor (PluginCore& core, bool handlesQuit)
        : TestEditor (core),
          handlesQuit (handlesQuit)
    {
    }

    bool handleQuitRequest() override { return handlesQuit; }

private:
    const bool handlesQuit;
};

// A recording test processor whose editor is the editor shell: what the
// main window runs in its tests in place of the product.
class WindowTestProcessor : public RecordingProcessor
{
public:
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return new QuitAnsweringEditor (*this, editorHandlesQuit); }

    bool editorHandlesQuit = false;
};
