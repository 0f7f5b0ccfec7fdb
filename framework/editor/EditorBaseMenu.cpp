/*
 * Builds the options menu, shows it and carries out the chosen item. showOptionsMenu opens a
 * freshly made menu without waiting, and its callback passes the chosen id to
 * handleOptionsMenuResult. That method turns fixed items into UI commands and handles zoom and
 * quit itself; an id it does not know is sent on as a command number. The ids in optionsmenu are
 * what ties the two halves together.
 */
#include "framework/editor/EditorBase.h"

#include "framework/core/commands/Shortcuts.h"
#include "framework/core/midi/MidiMappings.h"
#include "framework/ui/keyboard/KeyPredicates.h"

#include <utility>

// The options menu under the header's settings button.

namespace optionsmenu
{
// JUCE reports 0 for a menu closed without a choice, so no item may use 0. Items added by
// extendOptionsMenu must also keep clear of the ids here, or they would trigger these actions.
constexpr int preferences = 1;
constexpr int about = 2;
constexpr int makerSite = 3;
constexpr int defaultSize = 6;
constexpr int firstZoom = 7;
// Tied to the step of 10 %: 22 gives 50 + 15 × 10 = 200 %. Moving either end changes which zoom
// each id stands for.
constexpr int lastZoom = 22;
constexpr int startMidiLearn = 23;
constexpr int stopMidiLearn = 24;
constexpr int programChangeList = 25;
constexpr int quit = 28;

// The UI commands that the menu's own items stand for.
constexpr std::pair<int, int> itemCommands[] = {
    { preferences, 1007 },    { about, 1012 },         { makerSite, 1017 },
    { startMidiLearn, 1005 }, { stopMidiLearn, 1006 }, { programChangeList, 1022 },
};
}

bool EditorBase::isStandalone() const noexcept
{
    return core.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

// One hook for the whole process, shared by all editors and created on first use. It is returned
// by reference so that setQuitHook can assign to it.
std::function<void()>& EditorBase::quitHook()
{
    static std::function<void()> hook;
    return hook;
}

void EditorBase::setQuitHook (std::function<void()> hook)
{
    quitHook() = std::move (hook);
}

juce::PopupMenu EditorBase::createOptionsMenu()
{
    namespace ids = optionsmenu;
    juce::PopupMenu menu;
    const auto keys = [this] (const char* commandName) { return shortcuts.getKeysDescription (commandName); };

    keyboard::addMenuItem (menu, ids::preferences, "Preferences...", keys ("menu--options"), true, false);
    menu.addSeparator();

    // Also guards the use of getMidiMappings below, which can be null.
    const bool learnSupported = core.supportsMidiLearn() && core.getMidiMappings() != nullptr;
    if (learnSupported)
    {
        // Only the item that would change the current mode can be chosen. Both show the same keys,
        // since a single toggle command serves them.
        const bool learning = core.getMidiMappings()->isLearnMode();
        const auto learnKeys = keys ("menu--toggle-midi-learn");
        keyboard::addMenuItem (menu, ids::startMidiLearn, "Start MIDI Learn", learnKeys, ! learning, false);
        keyboard::addMenuItem (menu, ids::stopMidiLearn, "Stop MIDI Learn", learnKeys, learning, false);
    }
    if (core.handlesProgramChanges())
    {
        menu.addItem (ids::programChangeList, "Edit MIDI Program Change List...");
        menu.addSeparator();
    }
    else if (learnSupported)
    {
        // The separator closes the MIDI group once, whichever of its items are there; with none of
        // them, none is added.
        menu.addSeparator();
    }

    juce::PopupMenu zoom;
    keyboard::addMenuItem (zoom, ids::defaultSize, "Restore Default Size", keys ("menu--reset-ui-size"), true, false);
    zoom.addSeparator();
    // handleOptionsMenuResult repeats this formula, so label and effect must be changed together:
    // item 14 reads 120 % and sets 1.2.
    for (int item = ids::firstZoom; item <= ids::lastZoom; ++item)
        zoom.addItem (item, juce::String (50 + (item - ids::firstZoom) * 10) + "%");
    menu.addSubMenu ("Zoom", zoom);

    menu.addSeparator();
    menu.addItem (ids::makerSite, "Visit Brinmoor Website...");
    menu.addSeparator();
    menu.addItem (ids::about, "About Echolith...");
    if (isStandalone())
    {
        menu.addSeparator();
        menu.addItem (ids::quit, "Quit Echolith");
    }

    extendOptionsMenu (menu);
    return menu;
}

void EditorBase::showOptionsMenu()
{
    createOptionsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (optionsButton.get()),
                                       juce::ModalCallbackFunction::forComponent (
                                           +[] (int result, EditorBase* editor)
                                           {
                                               // The editor may be deleted while the menu is open;
                                               // JUCE then passes null here.
                                               if (editor != nullptr)
                                                   editor->handleOptionsMenuResult (result);
                                           },
                                           this));
}

void EditorBase::handleOptionsMenuResult (int result)
{
    namespace ids = optionsmenu;
    for (const auto& [item, command] : ids::itemCommands)
    {
        if (item == result)
        {
            sendUICommand (command);
            return;
        }
    }

    if (result == ids::defaultSize)
    {
        // A full-screen window would keep its size: it leaves full screen first.
        auto& desktop = juce::Desktop::getInstance();
        // Only the editor's own window is taken out of full screen, not another one that happens
        // to be in it.
        if (isStandalone() && desktop.getKioskModeComponent() != nullptr
            && desktop.getKioskModeComponent() == getTopLevelComponent())
            desktop.setKioskModeComponent (nullptr);
        resetToDefaultSize();
    }
    else if (result >= ids::firstZoom && result <= ids::lastZoom)
    {
        // In whole percent: 0.5 + 7 × 0.1 is a hair above 1.2.
        setScale ((50 + (result - ids::firstZoom) * 10) / 100.0);
        // setScale stores the factor only by way of resized, which JUCE skips when the size stays
        // the same. Choosing the zoom that a larger stored one was already fitted to is such a
        // case, and this call stores it.
        storeScale();
    }
    else if (result == ids::quit)
    {
        if (! isStandalone())
            return;
        // A hook takes the place of the application's own quit request; the two never both run.
        if (quitHook())
            quitHook()();
        else if (auto* application = juce::JUCEApplicationBase::getInstance())
            application->systemRequestedQuit();
    }
    else
    {
        sendUICommand (result);
    }
}
