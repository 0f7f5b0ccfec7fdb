#pragma once

#include "WindowTestProcessor.h"
#include "framework/core/platform/LogFile.h"
#include "framework/core/platform/PreferencesFile.h"
#include "standalone/StandaloneAppWindow.h"
#include "support/UiTest.h"
#include "tests/framework/core/TemporaryHome.h"

#include <functional>
#include <memory>
#include <utility>

// Main windows made in the test's process, each test in a home of its own.
// Quitting is counted instead of ending the dispatch loop, which the tests
// still need.
class StandaloneWindowTest : public UiWindowTest
{
protected:
    void TearDown() override
    {
        window.reset();
        UiWindowTest::TearDown();
    }

    // Opens and shows the main window as the program does, on a
    // WindowTestProcessor set up by the given function.
    StandaloneAppWindow& openMainWindow (std::function<void (WindowTestProcessor&)> setUp = {})
    {
        return openMainWindowOn (
            [setUp]
            {
                auto* processor = new WindowTestProcessor();
                if (setUp)
                    setUp (*processor);
                return processor;
            });
    }

    StandaloneAppWindow& openMainWindowOn (StandaloneAppWindow::ProcessorFactory factory)
    {
        window = std::make_unique<StandaloneAppWindow> ("Echolith", juce::Colour (0xffc0c0c0), std::move (factory),
                                                        [this] { ++quits; });
        window->setVisible (true);
        return *window;
    }

    WindowTestProcessor& processor() { return dynamic_cast<WindowTestProcessor&> (*window->getProcessor()); }
    EditorBase* editor() { return dynamic_cast<EditorBase*> (window->getContentComponent()); }
    juce::PropertySet& windowPreferences() { return *window->getProcessor()->getProperties(); }

    // Leaves preferences as an earlier run of the program would have.
    static void storePreferences (const std::function<void (juce::PropertySet&)>& change)
    {
        const auto file = preferences::open();
        change (*file);
        ASSERT_TRUE (file->save());
    }

    // What the processor logged, without time stamps and its tag.
    juce::StringArray loggedLines()
    {
        const auto tag = window->getProcessor()->getLogger()->getTag() + " ";
        juce::StringArray lines, mine;
        lines.addLines (logging::LogFile::getInstance()->getFile().loadFileAsString());
        for (const auto& line : lines)
            if (line.contains (tag))
                mine.add (line.fromFirstOccurrenceOf (tag, false, false).trimEnd());
        return mine;
    }

    static bool showsModalOrAlert()
    {
        if (juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0)
            return true;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)) != nullptr)
                return true;
        return false;
    }

    TemporaryHome home;
    std::unique_ptr<StandaloneAppWindow> window;
    int quits = 0;
};
