// The document's A/B compare, the preset browser's snapshot and partsets.
#include "framework/presets/DocumentState.h"

#include "framework/core/actions/ActionHandler.h"
#include "framework/core/platform/ProductInfo.h"
#include "framework/core/actions/ActionHistory.h"
#include "framework/core/actions/CompoundAction.h"
#include "framework/presets/ModifiedFlag.h"
#include "framework/presets/PartsetDescriptor.h"
#include "framework/presets/PresetMessages.h"
#include "framework/presets/ScopedCLocale.h"

#include <stdexcept>

namespace
{
// Tells the history where to go when the compare switches sides: toStart goes with the saved
// preset, backToRemembered with the returning edits.
enum RewindMode
{
    toStart = 0,
    backToRemembered = 1
};
}

// The modified flag tells which side is showing. With edits present, the first press keeps them,
// reads the saved preset and clears the flag; the second finds the flag clear, reads the edits and
// sets it again. With no edits kept, or edits equal to the saved preset, an unmodified document
// stays as it is.
void DocumentState::toggleCompare()
{
    try
    {
        // Captured first, because readProgram overwrites the live values.
        auto current = createProgramElement();

        if (modifiedFlag.isModified())
        {
            editedState = std::move (current);
            readProgram (*savedState, attributes.getUrl());
            clearModified();
            history.rewind (toStart);
        }
        else if (editedState != nullptr && ! savedState->isEquivalentTo (editedState.get(), true))
        {
            // Moving the edits out leaves none stored; a further press captures them afresh from
            // the live state.
            const auto edits = std::move (editedState);
            readProgram (*edits, attributes.getUrl());
            // Has to follow readProgram, which clears the flag.
            modifiedFlag.setModified (true);
            history.rewind (backToRemembered);
        }
    }
    catch (...)
    {
        // The error ends here with the default preset, whereas loadProgram passes it on.
        resetToDefault();
    }
}

void DocumentState::storeCompareState()
{
    auto taken = std::make_unique<BrowseSnapshot>();
    taken->url = attributes.getUrl();
    taken->modified = modifiedFlag.isModified();
    taken->state = createProgramElement();
    // The pointers are shared, not the elements copied; only the current state is written out
    // anew.
    taken->savedState = savedState;
    taken->editedState = editedState;
    snapshot = std::move (taken);
    history.savePosition();
}

void DocumentState::restoreCompareState()
{
    if (snapshot == nullptr)
        return;

    // Taking the snapshot out uses it up, so a second restore does nothing until another is
    // stored.
    const auto taken = std::move (snapshot);
    try
    {
        readProgram (*taken->state, taken->url);
        // Follows readProgram, which has just cleared the flag. The saved and edited states come
        // back only once that read has succeeded.
        modifiedFlag.setModified (taken->modified);
        savedState = taken->savedState;
        editedState = taken->editedState;
        history.restorePosition();
    }
    catch (...)
    {
        resetToDefault();
    }
}

std::shared_ptr<juce::XmlElement> DocumentState::createPartsetElement (const PartsetDescriptor&)
{
    const juce::ScopedLock scope (lock);
    const ScopedCLocale cLocale;

    auto partset = std::make_shared<juce::XmlElement> ("Partset");
    partset->setAttribute ("Version", formatVersion);
    partset->setAttribute ("Application", productinfo::productName);
    return partset;
}

void DocumentState::loadPartset (std::shared_ptr<juce::XmlElement> partset, const PartsetDescriptor& descriptor)
{
    // Checked before an action is made, so an unsuitable element throws with the document
    // unchanged.
    if (partset == nullptr || ! partset->hasTagName ("Partset") || partset->getChildByName ("Parameters") == nullptr)
        throw std::runtime_error (presetmessages::invalidPresetFile());

    std::shared_ptr<AbstractAction> action = descriptor.makeLoadAction (*partset);
    if (action == nullptr)
        return;

    // The load runs through the action handler as an undoable step, unlike a program load.
    // Listeners are told afterwards, and not at all when the descriptor gives no action.
    actionHandler.performUndoable (action, false);
    broadcast();
}
