#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/ui/events/NotificationList.h"
#include "framework/ui/properties/PropertyList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

// A scrollable form: rows of labelled property editors, top-level or in
// collapsible groups, filtered by a search text. The display owns its
// rows, groups and style; it lays the rows out again on every resize and
// setting change, but not when rows are added or taken away. The focused
// editor is kept in view while the user tabs through the form.
//
// Message thread only.
class PropertiesDisplay : public juce::Component, public Broadcaster::Listener
{
public:
    class Group;

    // How the labels and the separators under the groups are drawn.
    class Style
    {
    public:
        virtual ~Style() = default;
        virtual void drawLabel (juce::Graphics& g, const PropertiesDisplay& display, const PropertyEditor& item,
                                int rowIndex, bool inGroup) const = 0;
        virtual void drawBackground (juce::Graphics&, const juce::Rectangle<int>&) const {}
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void groupOpennessChanged (Group&, bool) {}
        virtual void viewScrolled (PropertiesDisplay&, double) {}
    };

    explicit PropertiesDisplay (std::unique_ptr<Style> style);
    ~PropertiesDisplay() override;

    // The display takes the rows; a null row throws boost::bad_pointer and
    // changes nothing.
    void addProperty (PropertyEditor* item);
    void insertProperty (int index, PropertyEditor* item);
    void removeProperty (int index);
    void replaceProperty (int index, PropertyEditor* item);
    int getNumProperties() const noexcept { return items.size(); }
    PropertyEditor& getProperty (int index) { return items[index]; }
    int indexOfProperty (const PropertyEditor* item) const { return items.indexOf (item); }

    Group& addGroup (const juce::String& name, bool open);
    int getNumGroups() const noexcept { return static_cast<int> (groups.size()); }
    Group& getGroup (int index) const { return *groups[static_cast<std::size_t> (index)]; }

    void setTopMargin (int margin);
    void setLabelWidth (int width);
    void setRowHeight (int height);
    void setFilterEnabled (bool enabled);
    void setFilterText (const juce::String& text);
    int getLabelWidth() const noexcept { return labelWidth; }
    int getRowHeight() const noexcept { return rowHeight; }

    void clear();
    void scrollTo (int y);
    void setAllGroupsOpen (bool open);

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    juce::Viewport& getViewport() noexcept;
    juce::Component& getContent() noexcept;
    juce::Colour getBackgroundColour() const noexcept { return background; }

    // Filter pass, layout, and a second layout when a scroll bar came or
    // went.
    void refresh();

    void resized() override;
    void broadcasterChanged (Broadcaster&) override;

private:
    friend class Group;
    class Content;
    class TheViewport;
    class FocusTraverser;
    struct VisibleGroup
    {
        Group* group;
        std::vector<PropertyEditor*> items;
    };

    void change (int& field, int value);
    void settingChanged();
    bool matches (const juce::String& name) const;
    void filter();
    void layOut();
    int layOutRow (PropertyEditor& item, int y, int width, bool last);
    void forget (const PropertyEditor& item);
    void tellOpennessChanged (Group& group, bool open);
    void tellScrolled (double position);
    void keepInView (juce::Component* focused);
    void paintContent (juce::Graphics& g) const;

    NotificationList<Listener> listeners;
    std::unique_ptr<Style> style;
    std::unique_ptr<TheViewport> viewport;
    std::unique_ptr<Content> content;
    int labelWidth = 100, rowHeight = 24, topMargin = 0;
    std::vector<std::unique_ptr<Group>> groups;
    PropertyList items;
    juce::Colour background;
    bool filterEnabled = false;
    juce::String filterText;
    std::vector<PropertyEditor*> visibleItems;
    std::vector<VisibleGroup> visibleGroups;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PropertiesDisplay)
};
