/*
 * Coordinates one session of the preset manager: a tree folder or a search fills the shared found
 * presets, a chosen one arrives through showProperties as the selected descriptor, and OK loads,
 * saves or simply accepts, depending on the mode. The OK button, Return and command messages end
 * in okPressed, and the ways out meet in close, which reports the result once. The mode is fixed
 * at construction and decides which controls exist, so the search field and the program list may
 * be null. Favourites are held as a working copy that is read from the preferences at the start
 * and written back on destruction.
 */
#include "framework/editor/presetmanager/PresetManagerComponent.h"

#include "framework/core/commands/Shortcuts.h"
#include "framework/core/platform/Preferences.h"
#include "framework/core/processor/PresetLoader.h"
#include "framework/editor/EditorBase.h"
#include "framework/editor/presetmanager/FoundPresetsList.h"
#include "framework/editor/presetmanager/PresetManagerContents.h"
#include "framework/editor/presetmanager/PresetManagerLists.h"
#include "framework/editor/presetmanager/PresetManagerUiState.h"
#include "framework/editor/presetmanager/PresetTreeView.h"
#include "framework/editor/presetmanager/PresetTreeViewItem.h"
#include "framework/editor/presetmanager/ProgramContainer.h"
#include "framework/editor/presetmanager/TextProperty.h"
#include "framework/presets/AddressMove.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/PresetStore.h"
#include "framework/presets/presetfinder/FindPresets.h"
#include "framework/ui/components/Block.h"
#include "framework/ui/theme/Theme.h"

#include <algorithm>

// The order of the body matters. The contents take references to the presets, the finder and both
// state objects, so those are made in the initialiser list, and the folder and document can be
// shown only once the contents exist.
PresetManagerComponent::PresetManagerComponent (EditorBase& editorToUse, int modeToUse, DocumentState& documentToUse,
                                                PresetStore& store, PresetLoader& loaderToUse, FactoryPresets& factory,
                                                filesystem::FileSystem& files, const juce::String& currentUrlToUse,
                                                juce::PropertySet* preferencesToUse, int propertiesWidth,
                                                std::unique_ptr<CloseCallback> callback,
                                                RecentPresetList& recentPresets)
    : viewState (std::make_unique<UiState> (preferencesToUse)),
      editor (editorToUse),
      mode (modeToUse),
      presets (std::make_unique<presetfinder::Presets>()),
      finder (std::make_unique<presetfinder::FindPresets> (*presets, preferencesToUse, factory,
                                                           editorToUse.getCore().getPresetFileParser(), files)),
      document (documentToUse),
      presetStore (store),
      panelState (std::make_unique<UiConfig>()),
      loader (loaderToUse),
      fileSystem (files),
      bar (std::make_unique<components::Block> (theme::getColour (0))),
      preferences (preferencesToUse),
      currentUrl (currentUrlToUse),
      favourites (preferences::getFavourites (preferencesToUse)),
      closeCallback (std::move (callback))
{
    setOpaque (true);
    addAndMakeVisible (*bar);

    contents = std::make_unique<Contents> (*this, *presets, *finder, presetStore, preferences, editor, propertiesWidth,
                                           *viewState, *panelState, recentPresets);
    addAndMakeVisible (*contents);

    // The save mode has no search field, so code that can run in any mode tests the pointer first.
    if (mode != kSave)
    {
        searchField = std::make_unique<SearchComponent>();
        searchField->addListener (this);
        bar->addAndMakeVisible (*searchField);
    }
    okButton = std::make_unique<juce::TextButton> ("OK");
    cancelButton = std::make_unique<juce::TextButton> ("Cancel");
    for (auto* button : { okButton.get(), cancelButton.get() })
    {
        bar->addAndMakeVisible (*button);
        button->addListener (this);
        button->setWantsKeyboardFocus (true);
    }

    // The folder is chosen before the document is shown, so whatever the folder selection puts
    // into the fields is replaced by the document's own properties.
    chooseStartFolder();
    contents->showDocument (document, fileSystem);

    if (auto* programs = contents->getProgramContainer())
    {
        programs->getAssignButton().addListener (this);
        programs->getNewButton().addListener (this);
    }
    // The current preset cannot be selected yet if the search has not delivered it, so its address
    // is left with the list instead.
    if (mode == kBrowse && currentUrl.isNotEmpty())
        getFoundPresetsList().selectWhenFound (currentUrl);
    // This comes last because in the save mode the button depends on the folder selected in the
    // tree above.
    updateOkButton();
}

PresetManagerComponent::~PresetManagerComponent()
{
    // The search thread must not deliver into views that are going away.
    finder->cancel();
    // A manager destroyed without OK or Cancel still reports a refusal, so its owner and listeners
    // hear of the end in either case.
    if (! closedFlag)
        close (false);
    // Written after close, so a change to the favourites made by the close callback or a listener
    // is stored too.
    preferences::setFavourites (preferences, favourites);
    if (searchField != nullptr)
        searchField->removeListener (this);
    if (auto* programs = contents->getProgramContainer())
    {
        programs->getAssignButton().removeListener (this);
        programs->getNewButton().removeListener (this);
    }
    // Destroyed here rather than with the members, because favourites and selected are declared
    // after contents and would otherwise be gone before the views.
    contents.reset();
}

// Works out the address to start from, then opens the tree there. In the save mode the result is
// steered to a user folder: with the document in the favourites view and a factory preset as the
// current address, the parent folder is a factory one, so the start becomes the user root.
void PresetManagerComponent::chooseStartFolder()
{
    auto start = document.getFolderUrl();
    const auto isView = [] (const juce::String& url)
    { return filesystem::isCategoryUrl (url) || filesystem::isFavouritesUrl (url) || filesystem::isRecentsUrl (url); };

    // Categories, favourites and recents are views without a place of their own to save into, so
    // the folder of the current preset stands in for them.
    if (mode == kSave && ! filesystem::isUserUrl (start) && ! filesystem::isUserBankUrl (start))
    {
        start = isView (start) ? filesystem::getParentUrl (currentUrl) : juce::String (filesystem::userPrefix);
        if (filesystem::isFactoryUrl (start))
            start = filesystem::userPrefix;
    }
    // Factory folders and views keep their address. Others, such as a user bank, get the user
    // prefix in place of their own.
    if (! filesystem::isFactoryUrl (start) && ! isView (start))
        start = filesystem::replacePrefix (start, filesystem::userPrefix);

    // The stored open state goes in first, so that opening the root and selecting the path have
    // the last word over it.
    auto& lists = contents->getLists();
    if (preferences != nullptr)
        preferences::restoreTreeViewState (preferences, lists.getTree(), Lists::foldersKey);
    lists.getRoot().setOpen (true);

    static const char* const known[] = { "[User]", "[BkCk]", "[UsFp]", "[UsFb]", "[UsBk]",
                                         "[Fact]", "[Ctgr]", "[Fvrt]", "[Rcnt]" };
    // An address that starts with none of these prefixes selects the factory root instead.
    const auto isKnown = std::any_of (std::begin (known), std::end (known),
                                      [&start] (const char* prefix) { return start.startsWith (prefix); });
    juce::StringArray parts;
    filesystem::splitPath (isKnown ? start : juce::String (filesystem::factoryPrefix), parts);
    lists.getRoot().selectPath (parts);
}

void PresetManagerComponent::focusStartComponent()
{
    if (! isShowing())
        return;
    if (mode == kSave)
    {
        // Contents creates the Name field in every mode, so the pointer needs no test.
        auto& name = contents->getField ("Name")->getTextEditor();
        name.grabKeyboardFocus();
        name.selectAll();
        return;
    }
    contents->getLists().getTree().grabKeyboardFocus();
}

FoundPresetsList& PresetManagerComponent::getFoundPresetsList()
{
    return contents->getLists().getFoundPresetsList();
}

void PresetManagerComponent::showProperties (const PresetDescriptor& descriptor)
{
    contents->showDescriptor (descriptor);
    selected = descriptor;
    updateOkButton();
}

// In the save mode the fields hold what the user is about to save, so losing the list selection
// must leave them alone.
void PresetManagerComponent::clearProperties()
{
    if (mode == kSave)
        return;
    contents->clearFields();
    selected.reset();
    updateOkButton();
}

void PresetManagerComponent::libraryItemMoved (const juce::String& from, const juce::String& to)
{
    favourites.followMove (from, to);
    loader.libraryItemMoved (from, to);
    // An address that the move would change is one the move covers: moving a folder changes the
    // addresses of presets below it, while a preset elsewhere keeps both its address and its
    // selection.
    if (selected && filesystem::addressAfterMove (selected->url, from, to) != selected->url)
        clearProperties();
}

void PresetManagerComponent::setSaveName (const juce::String& name)
{
    contents->setSaveName (name);
}

void PresetManagerComponent::paint (juce::Graphics& g)
{
    // The constructor declares the component opaque, so the whole area has to be filled here.
    g.fillAll (juce::Colour (0xff101010));
}

void PresetManagerComponent::resized()
{
    // The bar takes the bottom 36 pixels and the contents stop one pixel above it, where the
    // background shows as a line. At height 400 the contents cover 0 to 363 and the bar starts at
    // 364. A window lower than 36 gives everything to the bar.
    const auto area = getLocalBounds();
    if (area.getHeight() >= 36)
    {
        bar->setBounds (area.getX(), area.getBottom() - 36, area.getWidth(), 36);
        contents->setBounds (area.getX(), area.getY(), area.getWidth(), area.getHeight() - 37);
    }
    else
    {
        bar->setBounds (area);
        contents->setBounds (area.getX(), area.getY(), area.getWidth(), 0);
    }
    const auto w = bar->getWidth();
    if (searchField != nullptr)
        searchField->setBounds (8, 5, 250, 24);
    // Both buttons are 64 wide with gaps of 8: in a bar of 800, OK spans 656 to 720 and Cancel 728
    // to 792.
    okButton->setBounds (w - 144, 5, 64, 24);
    cancelButton->setBounds (w - 72, 5, 64, 24);
}

bool PresetManagerComponent::keyPressed (const juce::KeyPress& key)
{
    auto& shortcuts = editor.getShortcuts();
    if (key == juce::KeyPress::escapeKey)
        close (false);
    else if (key == juce::KeyPress::returnKey)
        okPressed();
    else if (shortcuts.matches ("browser--show-as-grid", key))
        viewState->setViewMode (0);
    else if (shortcuts.matches ("browser--show-as-list", key))
        viewState->setViewMode (1);
    // Unmatched keys are reported as used too, so they do not travel on to the parent components.
    return true;
}

void PresetManagerComponent::handleCommandMessage (int commandId)
{
    if (commandId == 0)
        okPressed();
    else if (commandId == 1)
        close (false);
}

void PresetManagerComponent::visibilityChanged()
{
    if (! isVisible())
        return;
    // The start folder is selected in the constructor, before the tree has a size to scroll in, so
    // the selection is brought into view again on showing.
    auto& tree = contents->getLists().getTree();
    if (auto* item = tree.getSelectedItem (0))
        tree.scrollToKeepItemVisible (item);
}

void PresetManagerComponent::buttonClicked (juce::Button* button)
{
    if (button == okButton.get())
        okPressed();
    else if (button == cancelButton.get())
        close (false);
    else if (auto* programs = contents->getProgramContainer())
    {
        if (button == &programs->getAssignButton())
            assignSelectedToPrograms();
        else if (button == &programs->getNewButton())
        {
            // Selecting the first row makes the next assignment fill the emptied list from the
            // top.
            programs->getList().clearAll();
            selectProgramRow (0);
        }
    }
}

void PresetManagerComponent::runSearch()
{
    // Reached from the callbacks of the search field, so the field exists here. An empty text
    // starts no search and leaves the found presets as they are.
    const auto text = searchField->getText();
    if (text.isNotEmpty())
        finder->search (1, text, presetStore.getCurrentBank());
}

void PresetManagerComponent::searchReturnKeyPressed (SearchComponent&)
{
    runSearch();
}

void PresetManagerComponent::searchButtonClicked (SearchComponent&)
{
    runSearch();
}

void PresetManagerComponent::searchEscapeKeyPressed (SearchComponent&)
{
    close (false);
}

void PresetManagerComponent::okPressed()
{
    if (mode == kBrowse)
    {
        // Return and command messages get here without passing the button, so its disabled state
        // alone would not stop an OK with nothing selected.
        if (! selected)
            return;
        // Once a preset has been loaded from the manager, OK does not load again and only records
        // the selected address among the recent ones.
        if (presetLoaded)
            loader.addRecentPreset (selected->url);
        else
            editor.loadPreset (selected->url, true);
        presetLoaded = true;
        close (true);
    }
    else if (mode == kSave)
        save (std::make_unique<PresetSavedCallbackImpl> (*this));
    else
        close (true);
}

void PresetManagerComponent::updateOkButton()
{
    // The buttons are made after the contents, so a call that arrives while the contents are being
    // built finds none.
    if (okButton == nullptr)
        return;
    if (mode == kSave)
        okButton->setEnabled (filesystem::isUserUrl (getSelectedFolderUrl()));
    else if (mode == kBrowse)
        okButton->setEnabled (selected.has_value());
    else
        okButton->setEnabled (true);
}

void PresetManagerComponent::close (bool accepted)
{
    if (closedFlag)
        return;
    // Set before anyone is told, so a nested call to close from the callback or a listener returns
    // at once. The callback is moved out of its member and can run only once.
    closedFlag = true;
    if (auto callback = std::move (closeCallback))
        callback->closed (accepted);

    // A listener may delete the manager. The pointer then turns null and the check ends the round
    // before the next listener is called.
    juce::Component::SafePointer<PresetManagerComponent> self (this);
    listeners.callChecked ([&self] { return self == nullptr; },
                           [this, accepted] (Listener& l) { l.presetManagerClosed (*this, accepted); });
}

void PresetManagerComponent::restoreFactoryPresets()
{
    // Storing an empty list means no factory preset counts as deleted any more.
    preferences::setDeletedFactoryPresets (preferences, URLs());
}

juce::String PresetManagerComponent::getSelectedFolderUrl() const
{
    // The cast gives null both for no selection and for an item of another type, and either yields
    // an empty address.
    auto* item = dynamic_cast<PresetTreeViewItem*> (contents->getLists().getTree().getSelectedItem (0));
    return item != nullptr ? item->getUrl() : juce::String();
}

URLs PresetManagerComponent::getFoundUrls() const
{
    // Addresses keep the order in which the view shows them, and a preset shown twice is listed
    // once.
    URLs urls;
    auto& view = contents->getLists().getFoundPresetsList().getView();
    for (int i = 0; i < view.getNumShown(); ++i)
        urls.addIfNotAlreadyThere (view.getShown (i).url);
    return urls;
}

bool PresetManagerComponent::isOwnPresetDrag (const juce::DragAndDropTarget::SourceDetails& details)
{
    // The source is weakly held and may be gone before the drag ends. A drag from elsewhere in the
    // manager, or one that carries no address, is refused.
    auto* source = details.sourceComponent.get();
    return source != nullptr && contents->getLists().getFoundPresetsList().isParentOf (source)
           && details.description.isString() && details.description.toString().isNotEmpty();
}
