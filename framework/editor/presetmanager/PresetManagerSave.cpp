#include "framework/core/processor/PresetLoader.h"
#include "framework/editor/PopupAlerts.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/editor/presetmanager/PresetManagerContents.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/FolderEntry.h"
#include "framework/presets/LibraryAddress.h"

// Saving the current preset into the selected user folder: the name checks,
// the replace question and the write.

PresetSavedCallbackImpl::PresetSavedCallbackImpl (PresetManagerComponent& managerToClose)
    : manager (&managerToClose)
{
}

void PresetSavedCallbackImpl::presetSaved()
{
    if (manager != nullptr)
        manager->close (true);
}

// Saves when the user agrees to replace the file; the alert calls it only
// while the manager exists.
class ConfirmPresetOverwriteCallback : public PopupAlertDialogCallback
{
public:
    ConfirmPresetOverwriteCallback (PresetManagerComponent& managerToUse, juce::NamedValueSet propertiesToSave,
                                    std::unique_ptr<PresetSavedCallback> callback)
        : manager (managerToUse),
          properties (std::move (propertiesToSave)),
          saved (std::move (callback))
    {
    }

    void alertClosed (int result) override
    {
        if (result == 1)
            manager.commitSave (properties, std::move (saved));
    }

private:
    PresetManagerComponent& manager;
    juce::NamedValueSet properties;
    std::unique_ptr<PresetSavedCallback> saved;
};

juce::NamedValueSet PresetManagerComponent::collectSaveProperties (const juce::String& folderUrl) const
{
    // Blanks around a name are never kept, as in the folder dialogs: a name
    // of only spaces is then empty and refused.
    const auto name = contents->getFieldText ("Name").trim();
    juce::NamedValueSet properties;
    properties.set ("Name", name);
    properties.set ("Author", contents->getFieldText ("Author"));
    properties.set ("Tags", contents->getFieldText ("Tags"));
    properties.set ("Notes", contents->getFieldText ("Notes"));
    properties.set ("URL", folderUrl + "/" + (name.endsWith (".xml") ? name : name + ".xml"));
    return properties;
}

void PresetManagerComponent::save (std::unique_ptr<PresetSavedCallback> callback)
{
    // Only a user folder takes presets: a double-click or Return in the list
    // saves without OK's check, whatever node is selected.
    const auto folderUrl = getSelectedFolderUrl();
    if (! filesystem::isUserUrl (folderUrl))
        return;

    const auto properties = collectSaveProperties (folderUrl);
    const auto name = properties["Name"].toString();
    switch (filesystem::checkStorableName (name, ".xml"))
    {
        case filesystem::NameProblem::empty:
            return showMessageAlert (juce::MessageBoxIconType::WarningIcon, "Please specify a name for this preset",
                                     nullptr, this);
        case filesystem::NameProblem::invalidLetters:
            return showMessageAlert (juce::MessageBoxIconType::WarningIcon,
                                     "This name cannot be used because it contains invalid letters.", nullptr, this);
        case filesystem::NameProblem::tooLong:
            return showMessageAlert (juce::MessageBoxIconType::WarningIcon, "This name is too long.", nullptr, this);
        case filesystem::NameProblem::none: break;
    }

    const auto path = fileSystem.resolveUrl (properties["URL"].toString());
    const auto file = path.isNotEmpty() ? filesystem::withExtension (juce::File (path), ".xml") : juce::File();
    if (file == juce::File())
        return showMessageAlert (juce::MessageBoxIconType::WarningIcon,
                                 "This name cannot be used because it contains invalid letters.", nullptr, this);
    if (! file.exists() && ! file.isSymbolicLink())
        return commitSave (properties, std::move (callback));

    showYesNoAlert (juce::MessageBoxIconType::QuestionIcon,
                    "The specified file already exists. Do you want to replace it?",
                    new ConfirmPresetOverwriteCallback (*this, properties, std::move (callback)), this);
}

void PresetManagerComponent::commitSave (const juce::NamedValueSet& properties,
                                         std::unique_ptr<PresetSavedCallback> callback)
{
    auto& attributes = document.getAttributes();
    const juce::StringArray before { attributes.getName(), attributes.getAuthor(), attributes.getTags(),
                                     attributes.getNotes(), attributes.getUrl() };
    const auto apply = [&attributes] (const juce::StringArray& values)
    {
        attributes.setName (values[0]);
        attributes.setAuthor (values[1]);
        attributes.setTags (values[2]);
        attributes.setNotes (values[3]);
        attributes.setUrl (values[4]);
    };
    apply ({ properties["Name"].toString(), properties["Author"].toString(), properties["Tags"].toString(),
             properties["Notes"].toString(), properties["URL"].toString() });

    // The loader has shown why a save failed; the document must then not
    // name a file that was never written.
    if (! loader.savePreset())
        apply (before);
    else if (callback != nullptr)
        callback->presetSaved();
}
