/*
 * Builds and lays out the area above the manager's bottom bar, with the lists on the left and a
 * titled panel on the right that shows either the property fields or the MIDI programs. The shared
 * panel state decides which: a radio button only stores its id there, and the broadcast that
 * follows makes showPanel swap the child, the title and the selected button. Descriptors and
 * documents are written into the same fields, and the panel title follows the Name field while the
 * properties are shown.
 */
#include "framework/editor/presetmanager/PresetManagerContents.h"

#include "framework/core/util/TextFormatting.h"
#include "framework/editor/EditorBase.h"
#include "framework/editor/presetmanager/PresetManagerLists.h"
#include "framework/editor/presetmanager/PresetManagerUiState.h"
#include "framework/editor/presetmanager/ProgramContainer.h"
#include "framework/editor/presetmanager/TextProperty.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/FileSystem.h"
#include "framework/ui/layout/TitleContainerComp.h"
#include "framework/ui/theme/PropertiesDisplayStyle.h"
#include "framework/ui/theme/Theme.h"

std::unique_ptr<ukit::SvgRadioButton> createIconRadioButton (const juce::String& svgResource, int id)
{
    // The id comes back in radioButtonSelected. For the panel buttons it is the panel number, 0
    // for properties and 1 for programs.
    auto button = std::make_unique<ukit::SvgRadioButton> (0, id, svgResource);
    button->setPadding (3.0f);
    return button;
}

void PresetManagerComponent::Contents::NonOwningContainer::setChild (juce::Component* newChild)
{
    // The previous child is only detached, since it belongs to someone else and may be shown again
    // later.
    if (child != nullptr)
        removeChildComponent (child);
    child = newChild;
    if (child != nullptr)
        addAndMakeVisible (child);
    // Swapping the child does not change the container's own bounds, so the new child is given its
    // size by hand.
    resized();
}

void PresetManagerComponent::Contents::NonOwningContainer::resized()
{
    if (child != nullptr)
        child->setBounds (getLocalBounds());
}

// The manager's own pointer to the contents is still null while this runs, so nothing called from
// here can reach the contents through the manager.
PresetManagerComponent::Contents::Contents (PresetManagerComponent& managerToUse, presetfinder::Presets& presets,
                                            presetfinder::FindPresets& finder, PresetStore& presetStore,
                                            juce::PropertySet* preferences, EditorBase& editor, int width,
                                            UiState& viewState, UiConfig& panelStateToUse,
                                            RecentPresetList& recentPresets)
    : manager (managerToUse),
      panelState (panelStateToUse),
      panelWidth (width)
{
    lists =
        std::make_unique<Lists> (manager, presets, finder, presetStore, preferences, editor, viewState, recentPresets);
    propertiesButton = createIconRadioButton ("framework/info.svg", 0);
    programsButton = createIconRadioButton ("framework/list2.svg", 1);

    // In the other modes programs stays null, which makes showPanel fall back to the properties.
    const auto programMode = manager.getMode() == kProgramList;
    if (programMode)
        programs = std::make_unique<ProgramContainer> (manager, editor.getShortcuts());

    properties = std::make_unique<PropertiesDisplay> (theme::createPropertiesDisplayStyle());
    auto container = std::make_unique<NonOwningContainer>();
    // The container moves into the panel on the next line, so a plain pointer is kept to change
    // its child later. It is valid as long as the panel lives.
    panelContent = container.get();
    panel = std::make_unique<TitleContainerComp> (std::move (container));

    if (programMode)
    {
        // Set before this object listens to the panel state, because a notification now would run
        // showPanel while the fields do not exist yet.
        panelState.setPanel (1);
        const auto item = RowLayout::Item (22, 22).setAlignEnd (true).setMargins (3);
        panel->getTitleComp().addItem (programsButton.get(), item, 0);
        panel->getTitleComp().addItem (propertiesButton.get(), item, 1);
        programsButton->setTooltip ("Show MIDI program change list");
        propertiesButton->setTooltip ("Show the selected preset properties");
        programsButton->addListener (this);
        propertiesButton->addListener (this);
    }

    panelState.addListener (this);
    addAndMakeVisible (*panel);
    panel->getTitleComp().setSubtitle ("Properties");

    properties->setTopMargin (4);
    properties->setLabelWidth (75);

    const auto saveMode = manager.getMode() == kSave;
    // Outside the save mode the fields only display. Notes and Tags wrap over several lines, but
    // Return starts a new line only in Notes. The fields are handed to the properties display, and
    // the members are plain pointers that nothing in this class deletes.
    const auto add = [this, saveMode] (const char* fieldName, int height, bool multiLine, bool returnStartsLine)
    {
        auto* field = new TextProperty (fieldName, 100, height, manager);
        auto& editorField = field->getTextEditor();
        if (multiLine)
        {
            editorField.setMultiLine (true, true);
            editorField.setReturnKeyStartsNewLine (returnStartsLine);
            editorField.setJustification (juce::Justification::topLeft);
            editorField.setIndents (5, 3);
        }
        properties->addProperty (field);
        if (! saveMode)
            field->makeDisplay();
        return field;
    };
    name = add ("Name", 24, false, false);
    author = add ("Author", 24, false, false);
    notes = add ("Notes", 100, true, true);
    tags = add ("Tags", 50, true, false);
    // A preset about to be saved has no modification time to show, so this pointer stays null in
    // the save mode, and code that walks the fields has to allow for it.
    if (! saveMode)
        modified = add ("Modified", 24, false, false);

    addAndMakeVisible (*lists);
    // Comes after the fields are made, because the panel title is read from the Name field.
    showPanel();
}

PresetManagerComponent::Contents::~Contents()
{
    // The panel state belongs to the manager and outlives this object, so it must not keep a
    // pointer to it.
    panelState.removeListener (this);
    programsButton->removeListener (this);
    propertiesButton->removeListener (this);
}

TextProperty* PresetManagerComponent::Contents::getField (const juce::String& fieldName) const
{
    // Compares with the exact name each field was created under. An unknown name gives null, just
    // like a field the mode does not have.
    for (auto* field : { name, author, notes, tags, modified })
        if (field != nullptr && field->getName() == fieldName)
            return field;
    return nullptr;
}

juce::String PresetManagerComponent::Contents::getFieldText (const juce::String& fieldName) const
{
    const auto* field = getField (fieldName);
    return field != nullptr ? field->getText() : juce::String();
}

void PresetManagerComponent::Contents::setField (TextProperty* field, const juce::String& text)
{
    // Accepting null lets callers set Modified without asking for the mode.
    if (field != nullptr)
        field->setText (text);
}

void PresetManagerComponent::Contents::setTitleFromName()
{
    // While the programs are shown the title reads MIDI and must stay so. Switching back reads the
    // name afresh in showPanel.
    if (panelState.getPanel() == 0)
        panel->getTitleComp().setTitle (name->getText());
}

void PresetManagerComponent::Contents::showDescriptor (const PresetDescriptor& descriptor)
{
    setField (name, descriptor.name);
    setField (author, descriptor.author);
    setField (notes, descriptor.notes);
    setField (tags, descriptor.tags);
    // A descriptor without a file time shows a dash rather than a date made from an unset value.
    setField (modified, descriptor.hasFileTime ? formatRelativeDate (juce::Time (descriptor.fileTime), false, false)
                                               : juce::String ("-"));
    setTitleFromName();
    panel->repaint();
}

void PresetManagerComponent::Contents::showDocument (DocumentState& document, filesystem::FileSystem& fileSystem)
{
    const auto& attributes = document.getAttributes();
    setField (name, attributes.getName());
    setField (author, attributes.getAuthor());
    setField (notes, attributes.getNotes());
    setField (tags, attributes.getTags());

    // A program inside a bank resolves to a path below the bank file, which
    // names no file: its time would read as 1970.
    const auto path = fileSystem.resolveUrl (attributes.getUrl());
    // An empty path becomes a default File, which does not exist, so the field below shows a dash.
    const auto file = path.isNotEmpty() ? juce::File (path) : juce::File();
    setField (modified, file.existsAsFile() ? formatRelativeDate (file.getLastModificationTime(), false, false)
                                            : juce::String ("-"));
    setTitleFromName();
}

void PresetManagerComponent::Contents::clearFields()
{
    // The manager tests the mode as well. Testing it here protects the typed text from other
    // callers too.
    if (manager.getMode() == kSave)
        return;
    for (auto* field : { name, author, notes, tags, modified })
        setField (field, {});
    setTitleFromName();
    panel->repaint();
}

void PresetManagerComponent::Contents::setSaveName (const juce::String& text)
{
    setField (name, text);
    setTitleFromName();
    panel->repaint();
}

void PresetManagerComponent::Contents::showPanel()
{
    auto& title = panel->getTitleComp();
    // Panel 1 counts only when there is a program list to show. Otherwise the properties appear.
    if (panelState.getPanel() == 1 && programs != nullptr)
    {
        panelContent->setChild (programs.get());
        title.setTitle ("MIDI");
        title.setSubtitle ("Programs");
    }
    else
    {
        panelContent->setChild (properties.get());
        title.setTitle (name->getText());
        title.setSubtitle ("Properties");
    }
    // Keeps the button in step when the panel was set by something other than a click on it.
    getPanelButton (panelState.getPanel()).select (false);
    title.repaint();
}

void PresetManagerComponent::Contents::resized()
{
    const auto area = getLocalBounds();
    // The panel keeps its width before the lists get any. With a panel of 250 in an area of 800,
    // it starts at 550 and the lists are 549 wide, leaving a gap of one pixel. In an area of 200
    // the panel takes it all and the lists shrink to 0.
    const auto d = juce::jmin (panelWidth, area.getWidth());
    panel->setBounds (area.getRight() - d, area.getY(), d, area.getHeight());
    lists->setBounds (area.getX(), area.getY(), juce::jmax (0, area.getWidth() - d - 1), area.getHeight());
}

void PresetManagerComponent::Contents::broadcasterChanged (Broadcaster&)
{
    showPanel();
    resized();
}

void PresetManagerComponent::Contents::radioButtonSelected (ukit::RadioButton*, int, int id)
{
    // The panel is not switched here. The change comes back through broadcasterChanged, so a click
    // and a change made elsewhere take the same path.
    panelState.setPanel (id);
}
