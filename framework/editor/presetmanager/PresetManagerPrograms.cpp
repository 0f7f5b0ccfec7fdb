/*
 * Forwards the manager's program calls to the MIDI program list, which may be absent. Each call
 * looks the list up through getProgramList(); without one, changes do nothing and queries return
 * false or an empty string.
 */
#include "framework/editor/presetmanager/FoundPresetsList.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/editor/presetmanager/PresetManagerContents.h"
#include "framework/editor/presetmanager/ProgramContainer.h"

// The program-list mode: linking found presets to MIDI program rows.

MidiProgramsListBox* PresetManagerComponent::getProgramList() const
{
    auto* programs = contents->getProgramContainer();
    return programs != nullptr ? &programs->getList() : nullptr;
}

void PresetManagerComponent::selectProgramRow (int row)
{
    if (auto* list = getProgramList())
        list->selectRow (row);
}

// Links the selected row and selects the next one, so repeated calls fill successive rows. On the
// last row the selection stays, and a further call replaces that link.
void PresetManagerComponent::addProgramLink (const juce::String& name, const juce::String& url)
{
    auto* list = getProgramList();
    if (list == nullptr)
        return;
    // No selection gives -1, which becomes row 0.
    const auto row = juce::jmax (0, list->getSelectedRow());
    list->setLink (row, name, url);
    list->selectRow (juce::jmin (row + 1, MidiProgramsListBox::numPrograms - 1));
}

// Fills successive rows from the selected one and leaves the selection after the last link. Three
// presets starting at row numPrograms - 2 fill the last two rows; the third is dropped and the
// last row ends up selected.
void PresetManagerComponent::assignSelectedToPrograms()
{
    auto* list = getProgramList();
    if (list == nullptr)
        return;
    auto row = juce::jmax (0, list->getSelectedRow());
    for (const auto& [name, url] : getFoundPresetsList().getSelectedPresets())
    {
        if (row >= MidiProgramsListBox::numPrograms)
            break;
        list->setLink (row++, name, url);
    }
    list->selectRow (juce::jmin (row, MidiProgramsListBox::numPrograms - 1));
}

void PresetManagerComponent::setProgramLink (int row, const juce::String& name, const juce::String& url)
{
    if (auto* list = getProgramList())
        list->setLink (row, name, url);
}

bool PresetManagerComponent::hasProgramLink (int row) const
{
    auto* list = getProgramList();
    return list != nullptr && list->hasLink (row);
}

juce::String PresetManagerComponent::getProgramLinkName (int row) const
{
    auto* list = getProgramList();
    return list != nullptr ? list->getLinkName (row) : juce::String();
}

juce::String PresetManagerComponent::getProgramLinkUrl (int row) const
{
    auto* list = getProgramList();
    return list != nullptr ? list->getLinkUrl (row) : juce::String();
}
