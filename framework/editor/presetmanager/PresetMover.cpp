/*
 * Transfers dropped presets one at a time and stops whenever an alert needs an answer. runQueue()
 * takes the next entry, chooses between move and copy and calls transferNext(), which returns true
 * to go on and false once an alert is open. The answer travels through the callback and the tree
 * to alertClosed(), which retries the same entry with overwriting allowed or goes on to the next.
 * The members position, current and move carry the state across that wait.
 */
#include "framework/editor/presetmanager/PresetMover.h"

#include "framework/editor/PopupAlerts.h"
#include "framework/editor/presetmanager/FoundPresetsList.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/editor/presetmanager/PresetTreeView.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/FolderEntry.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/LibraryFolder.h"
#include "framework/presets/PresetFileTransfer.h"
#include "framework/presets/PresetFileWriter.h"
#include "framework/presets/PresetStore.h"
#include "framework/presets/SafeFileName.h"
#include "framework/presets/presetfinder/Presets.h"

#include <exception>

namespace
{
// Alerts are told their answer only while the tree that parents them
// exists; the tree hands the answer to its mover.
class PresetMoverCallback : public PopupAlertDialogCallback
{
public:
    PresetMoverCallback (PresetTreeView& treeToUse, bool replaceQuestionToUse)
        : tree (treeToUse),
          replaceQuestion (replaceQuestionToUse)
    {
    }

    void alertClosed (int result) override { tree.moverAlertClosed (result, replaceQuestion); }

private:
    PresetTreeView& tree;
    // False for a failure message, whose OK also arrives as 1 and must not be taken for leave to
    // overwrite.
    const bool replaceQuestion;
};

// Turns a writer's exception into false, so a failed program is reported the same way as a failed
// file transfer.
bool writeProgram (const juce::XmlElement& program, const juce::File& target)
{
    try
    {
        PresetFileWriter().writeXmlFile (program, target.getFullPathName());
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// Such programs are read through the preset store rather than resolved to a file of their own.
bool isProgramInBank (const juce::String& url)
{
    return filesystem::isUserBankUrl (url) || filesystem::isUserFxbUrl (url) || filesystem::isFactoryUrl (url);
}
} // namespace

PresetMover::PresetMover (PresetTreeView& treeToUse, PresetManagerComponent& managerToUse, PresetDrag dragToUse,
                          juce::String destinationToUse, bool forceCopyToUse)
    : tree (treeToUse),
      manager (managerToUse),
      drag (std::move (dragToUse)),
      destination (std::move (destinationToUse)),
      forceCopy (forceCopyToUse)
{
}

bool PresetMover::runQueue()
{
    while (position < drag.entries.size())
    {
        // The position advances before the transfer, so after an alert the queue goes on with the
        // next entry, while current still holds this one for a retry.
        current = drag.entries[position++];
        // A bank keeps its programs: they are only ever copied out.
        move = ! forceCopy && ! current.copyOnly && ! isProgramInBank (current.url);
        if (! transferNext (false))
            return false;
    }
    return true;
}

// If the second of three presets already exists, Yes retries it with overwriting and then runs the
// third, while No goes straight to the third. A retry that fails has opened a new alert, so the
// queue waits again.
bool PresetMover::alertClosed (int result, bool replaceQuestion)
{
    if (replaceQuestion && result == 1 && ! transferNext (true))
        return false;
    return runQueue();
}

// An exception becomes null, which transferNext() reports as a preset that could not be opened.
std::unique_ptr<juce::XmlElement> PresetMover::readBankProgram() const
{
    try
    {
        return manager.getPresetStore().loadProgram (current.url);
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

// Falls back to the part after the last slash when the preset is not among the found ones.
juce::String PresetMover::getNameForMessages() const
{
    auto& presets = manager.getPresets();
    for (int i = 0; i < presets.size(); ++i)
        if (presets.getPreset (i).url == current.url)
            return presets.getPreset (i).name;
    return current.url.fromLastOccurrenceOf ("/", false, false);
}

// Returns false so that callers can show the message and pause the queue in one statement. The
// answer then skips the current preset.
bool PresetMover::fail (const juce::String& message)
{
    showMessageAlert (juce::MessageBoxIconType::WarningIcon, message, new PresetMoverCallback (tree, false), &tree);
    return false;
}

// Checks the source first, then the target, and touches files only after that. A retry with
// overwrite repeats all the checks, because files may have changed while the question was open.
bool PresetMover::transferNext (bool overwrite)
{
    const juce::String verb = move ? "moved." : "copied.";
    const filesystem::LibraryFolder library (manager.getFileSystem(), "Presets");
    auto& fileSystem = manager.getFileSystem();

    std::unique_ptr<juce::XmlElement> program;
    juce::File source;
    juce::String fileName;
    if (isProgramInBank (current.url))
    {
        program = readBankProgram();
        if (program == nullptr)
            return fail ("The preset could not be opened, so it could not be " + verb);
        fileName = filesystem::makeSafeFileName (program->getStringAttribute ("Name")) + ".xml";
    }
    else
    {
        const auto path = fileSystem.resolveUrl (current.url);
        source = path.isNotEmpty() ? juce::File (path) : juce::File();
        // Moved as itself, a link must lie in the library; copied through,
        // so must what it leads to.
        if (! library.holds (source) || ! library.resolve (path).existsAsFile())
            return fail ("The preset " + (path.isNotEmpty() ? source.getFileName() : getNameForMessages())
                         + " could not be " + verb);
        // A file without an extension gains one: "Pad" arrives as "Pad.xml", while "Pad.xml" keeps
        // its name.
        fileName = source.getFileName() + (source.getFileExtension().isEmpty() ? ".xml" : "");
    }

    const auto folder = library.resolve (fileSystem.resolveUrl (destination));
    const auto target = filesystem::folderEntry (folder, fileName);
    if (! folder.isDirectory() || target == juce::File())
        return fail ("The preset " + fileName + " could not be " + verb);

    // A preset dropped on its own folder counts as handled, with no question. The comparison uses
    // the source's unchanged name, so "Pad" in its own folder differs from the target "Pad.xml"
    // and is still transferred.
    if (source != juce::File()
        && filesystem::folderEntry (library.resolve (source.getParentDirectory().getFullPathName()),
                                    source.getFileName())
               == target)
        return true;
    // A link moved or copied onto the file it leads to would leave only a
    // link to itself once the target is replaced.
    if (source != juce::File() && filesystem::isSameFile (source, target))
        return fail ("The preset " + fileName + " could not be " + verb);

    // A link whose target is missing does not count as existing, so links are tested separately
    // and also lead to the question.
    if ((target.exists() || target.isSymbolicLink()) && ! overwrite)
    {
        showYesNoAlert (juce::MessageBoxIconType::QuestionIcon,
                        "The preset " + fileName + " already exists. Do you want to replace it?",
                        new PresetMoverCallback (tree, true), &tree);
        return false;
    }

    // The move flag is false for bank programs, so writing one out never reaches the list update
    // below.
    const auto done = program != nullptr ? writeProgram (*program, target)
                      : move             ? filesystem::moveFileReplacing (source, target)
                                         : filesystem::copyFileReplacing (source, target);
    if (! done)
        return fail ("The preset " + fileName + " could not be " + verb);
    if (move)
    {
        removeMovedFromList();
        // The new URL keeps the old one's prefix and takes the folder after the destination's
        // prefix. With prefixes P and Q of prefixLength letters, moving P/A/x.xml to Q/B reports
        // P/B/x.xml.
        manager.libraryItemMoved (current.url, current.url.substring (0, filesystem::prefixLength)
                                                   + destination.substring (filesystem::prefixLength) + "/" + fileName);
    }
    return true;
}

// Finds the preset by its old URL, which current still holds, and removes the first match. The
// broadcast follows even if nothing matched.
void PresetMover::removeMovedFromList()
{
    manager.getFoundPresetsList().deselectAll();
    auto& presets = manager.getPresets();
    for (int i = 0; i < presets.size(); ++i)
    {
        if (presets.getPreset (i).url == current.url)
        {
            presets.removePreset (i);
            break;
        }
    }
    presets.broadcast();
}
