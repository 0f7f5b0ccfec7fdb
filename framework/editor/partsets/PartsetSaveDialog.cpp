/*
 * Saves the document's values for one partset group under a name the user types.
 * showPartsetSaveDialog gives the name dialog its validator and the modal dialog a callback; once
 * closed as accepted, the callback reads the name and calls writePartsetFile. That function does
 * not depend on the dialog and checks the name itself.
 */
#include "framework/editor/partsets/PartsetSaveDialog.h"

#include "framework/editor/EditorBase.h"
#include "framework/editor/dialogs/ModalDialog.h"
#include "framework/editor/partsets/PartsetNameValidator.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/PartsetDescriptor.h"
#include "framework/presets/PresetFileWriter.h"

#include <stdexcept>

namespace partsetsave
{
// A const at namespace scope would be local to this source file; the extern declaration in the
// header makes it visible to others.
const char* const cannotWriteMessage =
    "Partial preset could not be saved because Echolith cannot write to the specified file.";

namespace
{
class PartsetNameDialogClosedCallback : public ModalDialogCallback
{
public:
    PartsetNameDialogClosedCallback (GenericNameDialog& nameDialog, const juce::String& folder,
                                     const PartsetDescriptor& descriptor, DocumentState& state)
        : dialog (&nameDialog),
          folderPath (folder),
          partset (descriptor),
          document (state)
    {
    }

    void dialogClosed (bool accepted) override
    {
        // An exception from the write is not caught here and goes on to the caller of
        // dialogClosed.
        if (accepted && dialog != nullptr)
            writePartsetFile (folderPath, dialog->getName(), partset, document);
    }

private:
    juce::Component::SafePointer<GenericNameDialog> dialog;
    const juce::String folderPath;
    // Held by reference, as is the document, so both must outlive the dialog; the folder path is a
    // copy.
    const PartsetDescriptor& partset;
    DocumentState& document;
};
}

void writePartsetFile (const juce::String& folderPath, const juce::String& name, const PartsetDescriptor& partset,
                       DocumentState& document)
{
    // Applies the validator's own rules again, so a name it would refuse ends in the exception.
    const auto file = PartsetNameValidator::fileFor (folderPath, name);
    if (file == juce::File())
        throw std::runtime_error (cannotWriteMessage);

    auto element = document.createPartsetElement (partset);
    // The document gives the bare "Partset" element; without the group's
    // values the file could never be loaded again.
    if (element == nullptr
        || (element->getChildByName ("Parameters") == nullptr && ! partset.writeParameters (*element)))
        throw std::runtime_error (cannotWriteMessage);
    element->setAttribute ("Name", name);
    try
    {
        PresetFileWriter().writeXmlFile (*element, file.getFullPathName());
    }
    catch (const std::exception&)
    {
        // Gives the caller the one known message in place of the writer's own error text.
        throw std::runtime_error (cannotWriteMessage);
    }
}

void showPartsetSaveDialog (const juce::String& folderPath, const PartsetDescriptor& partset, DocumentState& document,
                            EditorBase& editor)
{
    // Made before the callback, which keeps a pointer to it for reading the name.
    auto* dialog = new GenericNameDialog ({}, new PartsetNameValidator (folderPath), "Name:");
    auto callback = std::make_shared<PartsetNameDialogClosedCallback> (*dialog, folderPath, partset, document);
    showModalDialog ("Save Partial Preset", dialog, &editor, editor.getScale(), std::move (callback), true,
                     juce::DocumentWindow::closeButton);
}
}
