#pragma once

#include "framework/editor/preferences/PreferencesPage.h"
#include "framework/editor/preferences/TabButton.h"

#include <memory>
#include <vector>

// The preferences dialog: one tab per page down its left side and the page
// of the chosen tab beside them. Exactly one page exists at a time; choosing
// another tab builds the new page first and then deletes the old one, which
// stores its settings as it goes, as the page shown does when the dialog is
// deleted.
//
// Message thread only.
class PreferencesDialog : public juce::Component, public ukit::RadioButton::Listener
{
public:
    static constexpr int dialogWidth = 600;
    static constexpr int dialogHeight = 640;

    // Where the pages are shown: filled with the dialog background, a little
    // greyer.
    class Container : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override;
    };

    // Opens on the page titled initialPage, or on the first one when none
    // is.
    PreferencesDialog (std::vector<PreferencesPage> pages, const juce::String& initialPage);
    ~PreferencesDialog() override;

    int getNumTabs() const noexcept { return int (tabs.size()); }
    TabButton& getTab (int index) { return *tabs.at (size_t (index)); }
    // -1 before any page was shown.
    int getShownIndex() const noexcept { return shownIndex; }
    // Null when there are no pages.
    juce::Component* getPage() const noexcept { return page.get(); }
    Container& getContainer() noexcept { return container; }

    void resized() override;
    // An index outside the pages is ignored.
    void radioButtonSelected (ukit::RadioButton* button, int groupId, int id) override;

private:
    std::vector<PreferencesPage> pages;
    std::vector<std::unique_ptr<TabButton>> tabs;
    Container container;
    std::unique_ptr<juce::Component> page;
    int shownIndex = -1;

    JUCE_DECLARE_NON_COPYABLE (PreferencesDialog)
};
