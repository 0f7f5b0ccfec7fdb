#include "framework/editor/preferences/AppearanceDialog.h"

#include "framework/core/platform/ProductInfo.h"
#include "framework/editor/EditorBase.h"
#include "framework/ui/helpers/Labels.h"

namespace
{
// Room for "200%" in the framework's font after the text box's indent: at
// 40 pixels its first digit is cut off.
constexpr int zoomTextWidth = 46;
}

AppearanceDialog::AppearanceDialog (EditorBase& editorToChange)
    : editor (&editorToChange),
      zoomTitle (makeTitleLabel ("Magnification", 1)),
      rendererTitle (makeTitleLabel ("Graphics Driver", 1)),
      zoomSlider (&percent, zoomTextWidth),
      chosenZoom (editorToChange.getScale())
{
    zoomHelp.setText ("Proportionally scale the entire user interface. Changes will not take affect until this "
                      "dialog is closed.");
    rendererHelp.setText (juce::String ("Sets the graphics driver that will be used to render the ")
                          + productinfo::productName + " interface.");

    zoomSlider.setMinimum (0.5, false);
    zoomSlider.setMaximum (2.0, false);
    zoomSlider.setInterval (0.1, false);
    zoomSlider.setDefaultValue (1.0);
    zoomSlider.setValue (chosenZoom, false);
    zoomSlider.addListener (this);

    std::vector<DropDown::Item> items;
    const auto names = editorToChange.getRendererNames();
    for (int i = 0; i < names.size(); ++i)
        items.push_back (DropDown::makeItem (i, names[i]));
    rendererBox.setItems (std::move (items));
    rendererBox.setSelectedId (editorToChange.getCurrentRendererIndex(), false);
    rendererBox.addListener (this);

    for (auto* part : std::initializer_list<juce::Component*> { zoomTitle.get(), &zoomHelp, &zoomSlider,
                                                                rendererTitle.get(), &rendererHelp, &rendererBox })
        addAndMakeVisible (part);
}

AppearanceDialog::~AppearanceDialog()
{
    // A zoom typed but not yet entered counts, as it would on leaving the
    // field.
    zoomSlider.commitTextIfChanged();
    rendererBox.removeListener (this);
    zoomSlider.removeListener (this);
    if (editor == nullptr || chosenZoom == editor->getScale())
        return;
    // An editor that is closing only takes the zoom to store it; resizing
    // it would resize its window, or ask the host to, while both go away.
    if (editor->isClosing())
        editor->setScaleTransformOnly (chosenZoom);
    else
        editor->setScale (chosenZoom);
}

void AppearanceDialog::resized()
{
    const auto helpWidth = juce::jmax (0, getWidth() - 16);
    zoomTitle->setBounds (8, 8, 200, 20);
    zoomHelp.fitToWidth (helpWidth);
    zoomHelp.setTopLeftPosition (8, 32);
    zoomSlider.setBounds (24, 68, juce::jmax (0, getWidth() - 48), 22);

    rendererTitle->setBounds (8, 100, 200, 20);
    rendererHelp.fitToWidth (helpWidth);
    rendererHelp.setTopLeftPosition (8, 124);
    rendererBox.setBounds (8, rendererHelp.getBottom() + 8, 200, 22);
}

void AppearanceDialog::gestureEnded (AbstractRotary* rotary)
{
    chosenZoom = rotary->getValue();
}

void AppearanceDialog::dropDownSelectionChanged (DropDown*, int newId)
{
    if (editor != nullptr)
        editor->setRendererIndex (newId);
}

std::function<juce::Component*()> makeAppearancePreferencesPageFactory (EditorBase& editor)
{
    return [&editor] { return new AppearanceDialog (editor); };
}
