/*
 * Connects a preset view to its listeners and supplies what views share when showing presets. The
 * notify methods pass a user action to each listener together with the view it came from. The free
 * functions build the shown name and the text of a drag, and the icon class paints one entry using
 * that name.
 */
#include "framework/editor/presetmanager/PresetView.h"

#include "framework/presets/LibraryAddress.h"
#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/layout/RectangleFitting.h"
#include "framework/ui/theme/Theme.h"

// The descriptor is taken by value, so the reference given to listeners stays valid even if one of
// them rebuilds the list it came from.
void PresetView::notifySelectionChanged (PresetDescriptor preset)
{
    listeners.call ([&] (Listener& l) { l.selectionChanged (*this, preset); });
}

void PresetView::notifyPresetClicked (PresetDescriptor preset, const juce::MouseEvent& event)
{
    listeners.call ([&] (Listener& l) { l.presetClicked (*this, preset, event); });
}

void PresetView::notifyPresetDoubleClicked (PresetDescriptor preset, const juce::MouseEvent& event)
{
    // Listeners hear of the selection before the double click, so they can already treat the
    // preset as selected when the second call arrives.
    notifySelectionChanged (preset);
    listeners.call ([&] (Listener& l) { l.presetDoubleClicked (*this, preset, event); });
}

void PresetView::notifyReturnKeyPressed()
{
    listeners.call ([this] (Listener& l) { l.returnKeyPressed (*this); });
}

void PresetView::notifyDeleteKeyPressed()
{
    listeners.call ([this] (Listener& l) { l.deleteKeyPressed (*this); });
}

juce::String getPresetDisplayName (const PresetDescriptor& preset)
{
    if (! preset.inBank)
        return preset.name;
    if (filesystem::isUserFxbUrl (preset.url))
        return preset.name + " (fxb)";
    if (filesystem::isUserBankUrl (preset.url))
        return preset.name + " (xml bank)";
    return preset.name + " (bank)";
}

juce::String makePresetDragDescription (const std::vector<const PresetDescriptor*>& presets)
{
    if (presets.empty())
        return {};
    // The first line is the parent address of the first preset only, then two lines follow for
    // each preset. One movable preset U in folder P gives "P", "U", "move".
    auto text = presets.front()->parentUrl + "\n";
    for (const auto* preset : presets)
    {
        const auto copies = preset->inBank || preset->kind == PresetDescriptor::factoryProgram;
        text << preset->url << "\n" << (copies ? "copy" : "move") << "\n";
    }
    return text;
}

PresetIcons::PresetIcons()
    : document (gfx::createIcon ("framework/document.svg", theme::getColour (14))),
      favouriteIcon (gfx::createIcon ("framework/favourite.svg", theme::getColour (16)))
{
}

void PresetIcons::drawEntry (juce::Graphics& g, const PresetDescriptor& preset, bool favourite, const juce::Font& font,
                             int w, int h) const
{
    g.setColour (theme::getColour (5));
    g.setFont (font);
    // An entry 30 wide or less shows the icon alone. Otherwise the text starts at 24, so a width
    // of 100 leaves it 76.
    if (w > 30)
        g.drawText (getPresetDisplayName (preset), 24, 0, w - 24, h, juce::Justification::centredLeft, true);

    const auto* icon = favourite ? favouriteIcon.get() : document.get();
    const auto box = fitRectangleKeepingAspect (icon->getDrawableBounds(), { 3.0f, 3.0f, 16.0f, 16.0f }, 3);
    icon->drawWithin (g, box, juce::RectanglePlacement::stretchToFit, 1.0f);
}
