/*
 * Builds one tab per page entry, with the entry's index as the tab's id, and swaps the page
 * component when a tab reports its selection. The dialog owns the page while the container is only
 * its parent, so replacing the pointer deletes the old page, which thereby leaves the container.
 */
#include "framework/editor/preferences/PreferencesDialog.h"

#include "framework/ui/theme/Theme.h"

#include <utility>

namespace
{
constexpr int tabTop = 4;
constexpr int tabHeight = 28;
constexpr int tabWidth = 120;
constexpr int containerLeft = 132;
}

void PreferencesDialog::Container::paint (juce::Graphics& g)
{
    const auto background = theme::getColour (0);
    g.fillAll (background.withSaturation (background.getSaturation() * 0.85f));
}

PreferencesDialog::PreferencesDialog (std::vector<PreferencesPage> pageEntries, const juce::String& initialPage)
    : pages (std::move (pageEntries))
{
    // The first page is the fallback when no title matches; if several match, the last one wins.
    int initialIndex = 0;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        tabs.push_back (std::make_unique<TabButton> (int (i), pages[i].title));
        if (pages[i].title == initialPage)
            initialIndex = int (i);
    }

    if (! pages.empty())
    {
        // The dialog does not listen to its tabs yet, so the first page is built here and not in
        // radioButtonSelected().
        tabs[size_t (initialIndex)]->select (false);
        page.reset (pages[size_t (initialIndex)].factory());
        shownIndex = initialIndex;
        if (page != nullptr)
            container.addAndMakeVisible (*page);
    }
    for (auto& tab : tabs)
    {
        tab->addListener (this);
        addAndMakeVisible (*tab);
    }

    addAndMakeVisible (container);
    setSize (dialogWidth, dialogHeight);
}

PreferencesDialog::~PreferencesDialog()
{
    for (auto& tab : tabs)
        tab->removeListener (this);
    page.reset();
}

void PreferencesDialog::resized()
{
    // The tab with index 2 starts at 4 + 28 * 2 = 60.
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->setBounds (0, tabTop + tabHeight * int (i), tabWidth, tabHeight);
    container.setBounds (containerLeft, 0, juce::jmax (0, getWidth() - containerLeft), getHeight());
    if (page != nullptr)
        page->setBounds (container.getLocalBounds());
}

void PreferencesDialog::radioButtonSelected (ukit::RadioButton*, int, int id)
{
    if (id < 0 || id >= int (pages.size()))
        return;

    // The old page stores its settings as it is deleted, after the new one
    // was built: no two pages show the same setting.
    page.reset (pages[size_t (id)].factory());
    shownIndex = id;
    if (page != nullptr)
        container.addAndMakeVisible (*page);

    // The dialog's size has not changed, so the new page gets its bounds only through this direct
    // call.
    resized();
    if (page != nullptr)
        page->grabKeyboardFocus();
}
