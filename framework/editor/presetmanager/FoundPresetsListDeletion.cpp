/*
 * Deletes the presets picked in the found-presets list once the user has confirmed. Control runs
 * from deleteSelected through confirmDelete, which hands the presets to the alert's callback, to
 * deletePresets, which does the work. User files go to the desktop trash, while factory presets
 * are recorded as deleted in the preferences. The stays flags tie the deletion loop to the removal
 * loop after it: a marked entry keeps its place in the list, and failures are gathered for one
 * closing alert.
 */
#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/DesktopTrash.h"
#include "framework/editor/presetmanager/DeletePresetCallback.h"
#include "framework/editor/presetmanager/FoundPresetsList.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/LibraryFolder.h"
#include "framework/presets/LibraryListing.h"
#include "framework/presets/URLs.h"
#include "framework/presets/presetfinder/Presets.h"

#include <algorithm>

void FoundPresetsList::deleteSelected()
{
    std::vector<PresetDescriptor> selected;
    for (int i = 0; i < view->getNumSelected(); ++i)
        selected.push_back (view->getSelected (i));
    confirmDelete (selected);
}

void FoundPresetsList::confirmDelete (const std::vector<PresetDescriptor>& presetsToDelete)
{
    if (presetsToDelete.empty())
        return;
    const auto* question = presetsToDelete.size() > 1 ? "Are you sure you want to remove the selected presets?"
                                                      : "Are you sure you want to remove the selected preset?";
    showYesNoAlert (juce::MessageBoxIconType::QuestionIcon, question, new DeletePresetCallback (*this, presetsToDelete),
                    this);
}

void FoundPresetsList::deletePresets (const std::vector<PresetDescriptor>& presetsToDelete)
{
    // Gives the first position with this address, or -1 for a preset that is not in the list.
    const auto positionOf = [this] (const juce::String& url)
    {
        for (int i = 0; i < presets.size(); ++i)
            if (presets.getPreset (i).url == url)
                return i;
        return -1;
    };
    // Each position is looked up once: a large selection in a large list
    // would otherwise search the list again for every comparison.
    std::vector<std::pair<int, PresetDescriptor>> positioned;
    for (const auto& preset : presetsToDelete)
        positioned.emplace_back (positionOf (preset.url), preset);
    // Puts the presets in list order. Positions 7, -1 and 2 become -1, 2 and 7, so presets that
    // are not in the list come first, in the order given.
    std::stable_sort (positioned.begin(), positioned.end(),
                      [] (const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PresetDescriptor> ordered;
    for (auto& entry : positioned)
        ordered.push_back (std::move (entry.second));

    const filesystem::LibraryFolder library (manager.getFileSystem(), "Presets");
    auto deletedFactory = preferences::getDeletedFactoryPresets (preferences);
    auto& favourites = manager.getFavourites();
    std::vector<bool> stays (ordered.size(), false);
    juce::StringArray failedFiles, bankPresets;

    for (size_t i = 0; i < ordered.size(); ++i)
    {
        const auto& preset = ordered[i];
        if (preset.inBank)
        {
            // Stays in the list without a line in the report, unlike the kinds refused below.
            stays[i] = true;
            continue;
        }
        if (preset.kind != PresetDescriptor::factoryProgram && preset.kind != PresetDescriptor::userProgram
            && preset.kind != PresetDescriptor::vstProgram)
        {
            bankPresets.add (preset.name);
            stays[i] = true;
            continue;
        }
        if (preset.url.startsWith ("[Fact]"))
        {
            // No file is touched. The address goes on a local copy of the deleted list, which is
            // stored at the end, and the entry still leaves the list because stays remains false.
            deletedFactory.addIfNotAlreadyThere (preset.url);
            favourites.removeString (preset.url);
            continue;
        }

        // A trailing "/0" is cut off to get the file's address: "a/Lead.fxp/0" becomes
        // "a/Lead.fxp".
        const auto address = preset.url.endsWith ("/0") ? preset.url.dropLastCharacters (2) : preset.url;
        const auto path = manager.getFileSystem().resolveUrl (address);
        // An address that names no place in the library (one it cannot
        // reach, or a name no check lets through) leaves its file, if any,
        // where it is: that is reported like any other file that stayed.
        if (path.isEmpty())
        {
            failedFiles.add (filesystem::showControlCharacters (address.fromLastOccurrenceOf ("/", false, false)));
            stays[i] = true;
            continue;
        }
        const juce::File file (path);
        // A file already gone counts as deleted. exists() follows links, so the second test lets a
        // link with a missing target go on to the trash step.
        if (! file.exists() && ! file.isSymbolicLink())
            continue;
        // moveToTrash comes last because it acts: a folder, or a file the library does not hold,
        // is turned away before it and reported below.
        if (! file.isDirectory() && library.holds (file) && desktoptrash::moveToTrash (file))
        {
            manager.libraryItemMoved (address, {});
            continue;
        }
        failedFiles.add (file.getFileName());
        stays[i] = true;
    }

    juce::String report;
    if (! failedFiles.isEmpty())
        report << "The following files could not be deleted:\n" << failedFiles.joinIntoString ("\n") << "\n";
    if (! bankPresets.isEmpty())
        report << "The following files could not be deleted because they are part of an FXB bank file:\n"
               << bankPresets.joinIntoString ("\n") << "\n";

    // Runs backwards through the list order, so a removal does not shift the presets still to go.
    // The test compares before it decrements, which suits the unsigned i: three entries give 2, 1,
    // 0.
    for (auto i = ordered.size(); i-- > 0;)
    {
        if (stays[i])
            continue;
        const auto position = positionOf (ordered[i].url);
        if (position >= 0)
            presets.removePreset (position);
    }

    // Cleared before the broadcast, because PresetListView selects the presets it had selected
    // again when it hears of a change.
    view->deselectAll();
    presets.broadcast();
    preferences::setDeletedFactoryPresets (preferences, deletedFactory);

    if (report.isNotEmpty())
        showMessageAlert (juce::MessageBoxIconType::WarningIcon, report, nullptr, this);
}
