/*
 * Sets up the colours and the lifetime of the shared look and feel. The constructor turns native
 * alerts off, then copies one table of id and colour pairs into the base class's colour map.
 * Drawing code reads them back with findColour, on the look and feel itself or on the component
 * being drawn, which falls back to this map when neither it nor its parents set a colour. The
 * destructor takes the object out of the singleton holder.
 */
#include "framework/ui/lookandfeel/WexLookAndFeel.h"

#include "framework/ui/theme/Theme.h"

// The code editor and the colour selector are in the extra module.
#include <juce_gui_extra/juce_gui_extra.h>

// Defines the static member that the singleton macro in the class declares, so it belongs in
// exactly one source file.
JUCE_IMPLEMENT_SINGLETON (WexLookAndFeel)

WexLookAndFeel::WexLookAndFeel()
{
    // Alerts are drawn here, in the dark scheme, not by the desktop.
    setUsingNativeAlertWindows (false);

    using juce::Colour;
    // The palette is read once here and stored by value, while drawing code that calls
    // theme::getColour itself reads it at each paint.
    const auto text = theme::getColour (5);
    const auto focus = theme::getColour (4);
    // The top byte of a literal is its alpha: 0xff4a4a4a is opaque, while 0x00000000 paints
    // nothing. Ids not listed, such as the AlertWindow::outlineColourId that drawAlertBox uses,
    // keep the colour the V2 constructor gave them.
    const std::initializer_list<std::pair<int, Colour>> scheme {
        { juce::PopupMenu::backgroundColourId, theme::getColour (0).brighter (0.025f) },
        { juce::PopupMenu::textColourId, text },
        { juce::PopupMenu::highlightedTextColourId, text },
        { juce::PopupMenu::headerTextColourId, text },
        { juce::PopupMenu::highlightedBackgroundColourId, Colour (0xff1565c0) },
        { juce::TextButton::textColourOnId, text },
        { juce::TextButton::textColourOffId, text },
        { juce::TextButton::buttonColourId, Colour (0xff383838) },
        { juce::TextButton::buttonOnColourId, focus },
        { juce::DrawableButton::backgroundOnColourId, Colour (0x00000000) },
        { juce::Label::textColourId, text },
        { juce::TextEditor::textColourId, text },
        { juce::TextEditor::outlineColourId, Colour (0xff202020) },
        { juce::TextEditor::highlightColourId, Colour (0xff1976d2) },
        { juce::TextEditor::highlightedTextColourId, text },
        { juce::TextEditor::backgroundColourId, Colour (0xff4a4a4a) },
        { juce::TextEditor::focusedOutlineColourId, focus },
        { juce::TextEditor::shadowColourId, Colour (0x00000000) },
        { juce::CaretComponent::caretColourId, Colour (0xffffffff) },
        { juce::CodeEditorComponent::backgroundColourId, Colour (0xfffafafa) },
        { juce::CodeEditorComponent::highlightColourId, Colour (0xffc4c4c4) },
        { juce::CodeEditorComponent::lineNumberTextId, Colour (0xff404040) },
        { juce::ScrollBar::backgroundColourId, Colour (0x00000000) },
        { juce::ScrollBar::thumbColourId, Colour (0xffa0a0a0) },
        { juce::FileChooserDialogBox::titleTextColourId, Colour (0xffffffff) },
        { juce::AlertWindow::backgroundColourId, theme::getColour (0) },
        { juce::AlertWindow::textColourId, text },
        { juce::ColourSelector::backgroundColourId, Colour (0xff484848) },
        { juce::ComboBox::backgroundColourId, Colour (0xff4a4a4a) },
        { juce::ComboBox::textColourId, text },
        { juce::TreeView::backgroundColourId, Colour (0xff4a4a4a) },
        { juce::TreeView::dragAndDropIndicatorColourId, Colour (0xff8099b7) },
        { juce::ListBox::backgroundColourId, theme::getColour (1) },
        { juce::ListBox::textColourId, text },
        { juce::ListBox::outlineColourId, Colour (0x00000000) },
        { juce::TooltipWindow::backgroundColourId, Colour (0xfff0f0f0) },
        { juce::TooltipWindow::textColourId, Colour (0xff101010) },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, theme::getColour (2) },
        // JUCE 7 gives the file browser's path and name boxes colours of
        // their own, light by default; they follow the combo boxes and text
        // editors above, as they did when the boxes used those colours.
        { juce::FileBrowserComponent::currentPathBoxBackgroundColourId, Colour (0xff4a4a4a) },
        { juce::FileBrowserComponent::currentPathBoxTextColourId, text },
        { juce::FileBrowserComponent::currentPathBoxArrowColourId, text },
        { juce::FileBrowserComponent::filenameBoxBackgroundColourId, Colour (0xff4a4a4a) },
        { juce::FileBrowserComponent::filenameBoxTextColourId, text },
    };
    // The base constructor has already run, so these values replace its own. Should an id be
    // listed twice, the later entry wins.
    for (const auto& [id, colour] : scheme)
        setColour (id, colour);
}

WexLookAndFeel::~WexLookAndFeel()
{
    // DeletedAtShutdown deletes the object directly, not through deleteInstance, so the holder
    // must be cleared here or it would keep a dangling pointer.
    clearSingletonInstance();
}

// Only the painting is left out: a resizer bar still takes its space and can be dragged.
void WexLookAndFeel::drawStretchableLayoutResizerBar (juce::Graphics&, int, int, bool, bool, bool) {}
