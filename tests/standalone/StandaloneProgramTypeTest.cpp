/*
 * Checks what the standalone program does with its preset and its labels when its real processor
 * runs in the main window. Each test opens that window through the fixture and then looks at the
 * result from outside: log lines, document attributes, stored preferences, or components found by
 * walking the editor's tree. The "DefaultPreset" preference links two of the tests: one stores it
 * before opening and expects that preset to load, the other expects the browser's menu to write
 * it.
 */
#include "StandaloneWindowTest.h"
#include "framework/editor/PopupAlerts.h"
#include "framework/editor/dialogs/AboutDialogComponent.h"
#include "framework/editor/presetmanager/FoundPresetsList.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/LibraryAddress.h"
#include "product/PluginProcess.h"

#include <gtest/gtest.h>

#include <optional>

// The main window makes its processor the way the program does, so the
// processor knows it runs as the standalone program, and what depends on
// that follows: the start-up preset, the default-preset choice in the
// preset browser and the about box.
namespace
{
// Searches depth first and returns the first match: a child is tested before its own children, and
// its whole subtree before its next sibling. The parent itself is not tested, and null means that
// nothing below it has the type.
template <typename Wanted>
Wanted* findDescendant (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* wanted = dynamic_cast<Wanted*> (child))
            return wanted;
        if (auto* wanted = findDescendant<Wanted> (*child))
            return wanted;
    }
    return nullptr;
}

juce::StringArray menuTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    // The iterator stays on the top level by default, so texts inside submenus are not collected.
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        texts.add (items.getItem().text);
    return texts;
}

class StandaloneProgramTypeTest : public StandaloneWindowTest
{
protected:
    void TearDown() override
    {
        // The about box test ends with its dialog still open, so modal components are dismissed
        // before the base class tears down.
        cancelAllModalComponents();
        StandaloneWindowTest::TearDown();
    }

    // The program's own processor, made by the window as at start.
    void openProgramWindow()
    {
        openMainWindowOn ([] { return createPluginFilter(); });
        ASSERT_NE (window->getProcessor(), nullptr);
        ASSERT_NE (editor(), nullptr);
    }

    static juce::String factoryAddress (int program)
    {
        return filesystem::joinPath (filesystem::factoryPrefix, juce::String (program));
    }
};
}

TEST_F (StandaloneProgramTypeTest, AtStartTheProgramLoadsItsDefaultPreset)
{
    struct Case
    {
        std::optional<juce::String> stored;
        juce::String loaded;
    };
    // With nothing stored, factory program 18 is expected; with program 3 stored, program 3 is
    // expected, so the stored choice wins over the built-in one.
    for (const auto& c :
         { Case { std::nullopt, factoryAddress (18) }, Case { factoryAddress (3), factoryAddress (3) } })
    {
        SCOPED_TRACE (c.loaded);
        storePreferences (
            [&c] (juce::PropertySet& p)
            {
                if (c.stored)
                    p.setValue ("DefaultPreset", *c.stored);
                else
                    p.removeValue ("DefaultPreset");
            });
        openProgramWindow();
        auto& core = *window->getProcessor();
        EXPECT_EQ (core.wrapperType, juce::AudioProcessor::wrapperType_Standalone);

        const auto lines = loggedLines();
        EXPECT_TRUE (lines.contains ("Running as standalone")) << lines.joinIntoString ("\n");
        EXPECT_TRUE (lines.contains ("Loading preset from " + c.loaded)) << lines.joinIntoString ("\n");
        const auto& attributes = core.getDocumentState().getAttributes();
        EXPECT_EQ (attributes.getUrl(), c.loaded);
        EXPECT_NE (attributes.getName(), PresetAttributes::untitledName);
        window.reset();
    }
}

TEST_F (StandaloneProgramTypeTest, ThePresetBrowserOffersToSetTheStartUpPreset)
{
    openProgramWindow();
    editor()->showPresetManager (PresetManagerComponent::kBrowse);
    auto* manager = findDescendant<PresetManagerComponent> (*editor());
    ASSERT_NE (manager, nullptr);

    PresetDescriptor preset;
    preset.url = factoryAddress (3);
    preset.inBank = true;
    auto& found = manager->getFoundPresetsList();
    EXPECT_TRUE (menuTexts (found.createPresetMenu (preset)).contains ("Set as Default"));

    // Calls the menu's handler directly with item id 1, so no menu has to be shown.
    found.menuItemChosen (1, preset);
    EXPECT_EQ (windowPreferences().getValue ("DefaultPreset"), preset.url);
}

TEST_F (StandaloneProgramTypeTest, TheAboutBoxNamesTheStandaloneApplication)
{
    openProgramWindow();
    openAboutBox (*editor());
    auto* dialog = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    ASSERT_NE (dialog, nullptr);
    auto* about = findDescendant<AboutDialogComponent> (*dialog);
    ASSERT_NE (about, nullptr);

    // Index 3 is the fourth line; a shorter text yields an empty string there, which fails the
    // checks without reading out of range.
    const auto lines = juce::StringArray::fromLines (about->getText().getText());
    EXPECT_TRUE (lines[3].startsWith ("Platform ")) << lines[3];
    EXPECT_TRUE (lines[3].endsWith (" standalone application")) << lines[3];
}
