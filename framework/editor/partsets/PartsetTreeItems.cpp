/*
 * Supplies the rows of the partset browser and turns mouse and selection events into calls on it.
 * The root fills itself from collectPartsets whenever it opens and drops its rows when it closes,
 * so a row lives only until the next rebuild. Both kinds of row share paintPartsetRow. Their menus
 * answer asynchronously, when the browser may be gone, so each answer first checks a SafePointer
 * to it.
 */
#include "framework/editor/partsets/PartsetTreeItems.h"

#include "framework/editor/partsets/PartsetBrowserComponent.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/PartsetDescriptor.h"
#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"

namespace
{
void paintPartsetRow (juce::TreeViewItem& item, juce::Graphics& g, int width, int height, const juce::String& text,
                      const juce::Font& font, const juce::Drawable& icon)
{
    // The row's own x of 0 lies to the right of the indent. With the item 20 pixels into the tree,
    // left is -20 and the fill is width + 20 wide, so it ends at the row's right edge.
    if (item.isSelected())
    {
        auto* tree = item.getOwnerView();
        const bool focused = tree != nullptr && tree->hasKeyboardFocus (true);
        // From the tree's left edge, under the indent as well.
        const auto left = -item.getItemPosition (true).getX();
        theme::fillRowBackground (g, juce::Rectangle<int> (left, 0, width - left, height).toFloat(), focused);
    }
    g.setColour (theme::getColour (5));
    g.setFont (font);
    // The icon covers x 3 to 19 and the text starts at 24. A row narrower than that gets an empty
    // text area, not a negative one, and text that does not fit ends in an ellipsis.
    g.drawText (text, juce::Rectangle<int> (24, 0, juce::jmax (0, width - 24), height),
                juce::Justification::centredLeft, true);
    icon.drawWithin (g, { 3.0f, 3.0f, 16.0f, 16.0f }, juce::RectanglePlacement::xLeft, 1.0f);
}

// Ids start at 1 because a menu closed without a choice reports 0. The root and the partset rows
// have separate menus, so both can use 1.
constexpr int restoreFactoryItem = 1;
constexpr int showDirectoryItem = 2;
constexpr int deleteItem = 1;
}

RootPartsetTreeViewItem::RootPartsetTreeViewItem (PartsetBrowserComponent& owner)
    : browser (owner),
      font (FontHolder::getInstance()->getDefaultFont())
{
}

void RootPartsetTreeViewItem::itemOpennessChanged (bool isNowOpen)
{
    // Deletes the old rows on opening as well as on closing, so that no partset is listed twice.
    clearSubItems();
    if (! isNowOpen)
        return;
    for (const auto& [name, url] : browser.collectPartsets())
        addSubItem (new NodePartsetTreeViewItem (browser, name, url));
}

void RootPartsetTreeViewItem::paintItem (juce::Graphics& g, int width, int height)
{
    paintPartsetRow (*this, g, width, height, browser.getPartset().getTitle(), font, browser.getFolderIcon());
}

juce::PopupMenu RootPartsetTreeViewItem::createMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (restoreFactoryItem, "Restore Factory Partsets");
    menu.addSeparator();
    menu.addItem (showDirectoryItem, filesystem::getShowDirectoryText());
    return menu;
}

void RootPartsetTreeViewItem::handleMenuResult (int result)
{
    if (result == restoreFactoryItem)
        browser.restoreFactoryPartsets();
    else if (result == showDirectoryItem)
        browser.showDirectory();
}

void RootPartsetTreeViewItem::itemClicked (const juce::MouseEvent& event)
{
    if (! event.mods.isPopupMenu() || getOwnerView() == nullptr)
        return;
    // The root is rebuilt by its own menu's actions, so the choice reaches
    // it through the browser, and only while the browser lives.
    juce::Component::SafePointer<PartsetBrowserComponent> owner (&browser);
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (getOwnerView()),
                                [owner, this] (int result)
                                {
                                    // Using this is covered by the same check: the browser owns
                                    // the root and keeps it for life, and a rebuild replaces only
                                    // the rows below it.
                                    if (owner != nullptr)
                                        handleMenuResult (result);
                                });
}

NodePartsetTreeViewItem::NodePartsetTreeViewItem (PartsetBrowserComponent& owner, const juce::String& partsetName,
                                                  const juce::String& address)
    : browser (owner),
      name (partsetName),
      url (address),
      font (FontHolder::getInstance()->getRegularFont())
{
    // Without this the tree would clip the selection background that paintPartsetRow draws under
    // the indent.
    setDrawsInLeftMargin (true);
}

void NodePartsetTreeViewItem::paintItem (juce::Graphics& g, int width, int height)
{
    paintPartsetRow (*this, g, width, height, name, font, browser.getDocumentIcon());
}

void NodePartsetTreeViewItem::itemClicked (const juce::MouseEvent& event)
{
    if (! event.mods.isPopupMenu() || getOwnerView() == nullptr)
        return;
    juce::PopupMenu menu;
    menu.addItem (deleteItem, "Delete");
    // The menu's answer uses the browser and not this row, which a rebuild may delete while the
    // menu is open. Delete then applies to the whole selection, not just to the row clicked.
    juce::Component::SafePointer<PartsetBrowserComponent> owner (&browser);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (getOwnerView()),
                        [owner] (int result)
                        {
                            if (owner != nullptr && result == deleteItem)
                                owner->askToRemoveSelected();
                        });
}

void NodePartsetTreeViewItem::itemDoubleClicked (const juce::MouseEvent& event)
{
    if (! event.mods.isPopupMenu())
        browser.close (true);
}

void NodePartsetTreeViewItem::itemSelectionChanged (bool isNowSelected)
{
    // Runs for a selection by mouse or keyboard alike. When several rows get selected, each loads
    // in turn and the last one stays; deselecting loads nothing.
    if (isNowSelected)
        browser.loadPartset (url);
}
