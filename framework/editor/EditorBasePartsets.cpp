#include "framework/editor/EditorBase.h"

#include "framework/editor/PopupAlerts.h"
#include "framework/editor/partsets/PartsetBrowserComponent.h"
#include "framework/editor/partsets/PartsetSaveDialog.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/PartsetLibrary.h"

#include <stdexcept>

// The partset browser and the partset save dialog.

void EditorBase::openPartsetBrowser (int partsetId)
{
    cancelAllModalComponents();
    showMainContent();

    auto& library = core.getPartsetLibrary();
    try
    {
        const auto& partset = library.getById (partsetId);
        document.storeCompareState();
        auto browser = std::make_unique<PartsetBrowserComponent> (
            partset, library.getDeletedFactoryPartsets (partset.getName()), library.findByName (partset.getName()),
            partsetId, core, core.getFileSystem(), *this);
        // Escape must reach the browser's Cancel, not the box's silent close.
        juce::Component::SafePointer<juce::Component> tree (&browser->getTree());
        showHoverBox (
            std::move (browser),
            { partset.getX(), partset.getY(), PartsetBrowserComponent::width, PartsetBrowserComponent::height }, false);
        if (tree != nullptr && tree->isShowing())
            tree->grabKeyboardFocus();
    }
    catch (const std::runtime_error&)
    {
        // An id the library does not hold opens nothing.
    }
}

void EditorBase::partsetBrowserClosed (PartsetBrowserComponent& browser, bool accepted)
{
    if (accepted)
    {
        core.getPartsetLibrary().setDeletedFactoryPartsets (browser.getPartset().getName(),
                                                            browser.getDeletedFactoryPartsets());
        return;
    }
    document.restoreCompareState();
    flushParameterNotifications();
}

void EditorBase::savePartset (int partsetId)
{
    const PartsetDescriptor* partset = nullptr;
    try
    {
        partset = &core.getPartsetLibrary().getById (partsetId);
    }
    catch (const std::runtime_error&)
    {
        return;
    }

    // The group's own folder, made when missing; without it the file would
    // land at the root of the file system.
    const auto folder = getFileSystem().getDataFolder ("Partsets/" + partset->getName());
    if (folder.isEmpty())
    {
        showMessageAlert (juce::MessageBoxIconType::WarningIcon, partsetsave::cannotWriteMessage, nullptr, this);
        return;
    }
    partsetsave::showPartsetSaveDialog (folder, *partset, document, *this);
}
