#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PartsetBrowserComponent;

// The partset browser's root: the group's title over its partsets, which
// are built when it opens and deleted when it closes.
class RootPartsetTreeViewItem : public juce::TreeViewItem
{
public:
    static constexpr int rowHeight = 22;

    explicit RootPartsetTreeViewItem (PartsetBrowserComponent& browser);

    bool mightContainSubItems() override { return true; }
    int getItemHeight() const override { return rowHeight; }
    void itemOpennessChanged (bool isNowOpen) override;
    void paintItem (juce::Graphics& g, int width, int height) override;
    void itemClicked (const juce::MouseEvent& event) override;

    juce::PopupMenu createMenu() const;
    void handleMenuResult (int result);

private:
    PartsetBrowserComponent& browser;
    juce::Font font;
};

// One factory partset or user partset file, by its library address.
class NodePartsetTreeViewItem : public juce::TreeViewItem
{
public:
    static constexpr int rowHeight = 23;

    NodePartsetTreeViewItem (PartsetBrowserComponent& browser, const juce::String& name, const juce::String& url);

    const juce::String& getName() const noexcept { return name; }
    const juce::String& getUrl() const noexcept { return url; }

    bool mightContainSubItems() override { return false; }
    int getItemHeight() const override { return rowHeight; }
    void paintItem (juce::Graphics& g, int width, int height) override;
    void itemClicked (const juce::MouseEvent& event) override;
    void itemDoubleClicked (const juce::MouseEvent& event) override;
    void itemSelectionChanged (bool isNowSelected) override;

private:
    PartsetBrowserComponent& browser;
    const juce::String name;
    const juce::String url;
    juce::Font font;
};
