/*
 * Shows the found presets as tiles and turns tile events into PresetView notifications. It keeps
 * no copy of the presets: a tile index is used directly as a position in the shared list, and a
 * change there is passed on as a broadcast. isFound guards the indices that painting, dragging and
 * mouse calls bring in. A scroll requested before the tiles have a size is stored and carried out
 * from resized.
 */
#include "framework/editor/presetmanager/PresetGridView.h"

#include "framework/presets/URLs.h"
#include "framework/presets/presetfinder/Presets.h"
#include "framework/ui/helpers/BadgeImage.h"
#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"

#include <algorithm>

// presets is held by reference and must outlive the view, because the destructor still unregisters
// from it.
PresetGridView::PresetGridView (presetfinder::Presets& presetsToShow, URLs& favouritesToUse,
                                keyboard::Shortcuts& shortcuts)
    : presets (presetsToShow),
      font (FontHolder::getInstance()->getDefaultFont()),
      favourites (favouritesToUse),
      tiles (std::make_unique<TiledList> (*this, shortcuts))
{
    tiles->setBackgroundColour (theme::getColour (1));
    tiles->setTileWidth (150);
    tiles->setTileHeight (22);
    tiles->setMultipleSelectionEnabled (true);
    tiles->addListener (this);
    addAndMakeVisible (*tiles);
    presets.addListener (this);
}

PresetGridView::~PresetGridView()
{
    tiles->removeListener (this);
    presets.removeListener (this);
}

bool PresetGridView::isFound (int index) const
{
    return index >= 0 && index < presets.size();
}

int PresetGridView::getNumSelected()
{
    return tiles->getNumSelected();
}

const PresetDescriptor& PresetGridView::getSelected (int i)
{
    // The reference points into the found list, so copy the descriptor before changing that list,
    // as deleteSelected does.
    return presets.getPreset (tiles->getSelected (i));
}

void PresetGridView::deselectAll()
{
    tiles->clearSelection (true);
}

void PresetGridView::selectUrls (const std::vector<juce::String>& urls)
{
    // Replaces the selection rather than adding to it. Addresses that are not among the found
    // presets are passed over.
    tiles->clearSelection (false);
    for (int i = 0; i < presets.size(); ++i)
        if (std::find (urls.begin(), urls.end(), presets.getPreset (i).url) != urls.end())
            tiles->addToSelection (i, false);
}

void PresetGridView::repaintPreset (const juce::String& url)
{
    // Stops at the first tile with this address.
    for (int i = 0; i < presets.size(); ++i)
        if (presets.getPreset (i).url == url)
            return tiles->repaintTile (i);
}

void PresetGridView::scrollToIndex (int position)
{
    // Without a size there is no visible area to scroll, so the position waits for resized, and a
    // later request replaces it. A scroll carried out here drops the stored one, or the next
    // resize would jump back to it.
    if (tiles->getWidth() > 0 && tiles->getHeight() > 0)
    {
        tiles->scrollToEnsureVisible (position);
        scrollPending = false;
    }
    else
    {
        scrollPending = true;
        pendingScroll = position;
    }
}

const PresetDescriptor& PresetGridView::getShown (int i)
{
    return presets.getPreset (i);
}

int PresetGridView::getNumItems()
{
    return presets.size();
}

void PresetGridView::paintTile (juce::Graphics& g, int index, bool isSelected, juce::Rectangle<int> area)
{
    if (! isFound (index))
        return;
    juce::Graphics::ScopedSaveState state (g);
    // Moves the origin to the tile, so the drawing below starts at 0, 0; the saved state puts it
    // back afterwards.
    g.setOrigin (area.getPosition());
    if (isSelected)
        theme::fillRowBackground (g, area.withZeroOrigin().toFloat(), tiles->hasKeyboardFocus (true));
    const auto& preset = presets.getPreset (index);
    icons.drawEntry (g, preset, favourites.contains (preset.url), font, area.getWidth(), area.getHeight());
}

juce::var PresetGridView::getDragSourceDescription (const TiledList::Indices& indices)
{
    std::vector<const PresetDescriptor*> dragged;
    for (auto index : indices)
        if (isFound (index))
            dragged.push_back (&presets.getPreset (index));
    const auto text = makePresetDragDescription (dragged);
    return text.isEmpty() ? juce::var() : juce::var (text);
}

juce::Image PresetGridView::createDragImage (const TiledList::Indices& indices)
{
    // A single preset shows its name, several show their number: three tiles give "3".
    const auto text = indices.size() == 1 && isFound (*indices.begin()) ? presets.getPreset (*indices.begin()).name
                                                                        : juce::String ((int) indices.size());
    return makeBadgeImage (text, (float) getApproximateScaleFactorForComponent (this));
}

void PresetGridView::broadcasterChanged (Broadcaster&)
{
    broadcast();
}

void PresetGridView::tileClicked (TiledList&, int index, const juce::MouseEvent& event)
{
    if (isFound (index))
        notifyPresetClicked (presets.getPreset (index), event);
}

void PresetGridView::tileDoubleClicked (TiledList&, int index, const juce::MouseEvent& event)
{
    if (isFound (index))
        notifyPresetDoubleClicked (presets.getPreset (index), event);
}

void PresetGridView::selectionChanged (TiledList&)
{
    // With no found preset at the anchor, the listeners hear nothing.
    const auto anchor = tiles->getAnchor();
    if (isFound (anchor))
        notifySelectionChanged (presets.getPreset (anchor));
}

void PresetGridView::resized()
{
    tiles->setBounds (getLocalBounds());
    // If the tiles still have no size, scrollToIndex stores the position again.
    if (scrollPending)
        scrollToIndex (pendingScroll);
}
