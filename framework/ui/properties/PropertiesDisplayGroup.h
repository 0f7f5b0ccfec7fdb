#pragma once

#include "framework/ui/properties/PropertiesDisplay.h"

#include <functional>

class HeaderComp;

// A collapsible section of the form, with a header that shows its name and
// an arrow, and may carry controls of its own. A broadcast of the group,
// or of one of its rows, which the group passes on, refreshes the form.
class PropertiesDisplay::Group : public Broadcaster, public PropertyObject, public Broadcaster::Listener
{
public:
    using Placement = std::function<void (juce::Component&, juce::Rectangle<int>)>;

    Group (PropertiesDisplay& display, const juce::String& name);
    ~Group() override;

    // With notify, the display's listeners hear of the change.
    void setOpen (bool open, bool notify);
    bool isOpen() const noexcept { return open; }

    void addProperty (PropertyEditor* item);
    void insertProperty (int index, PropertyEditor* item);
    void removeProperty (int index);
    void replaceProperty (int index, PropertyEditor* item);
    int getNumProperties() const noexcept { return items.size(); }
    PropertyEditor& getProperty (int index) { return items[index]; }
    int indexOfProperty (const PropertyEditor* item) const { return items.indexOf (item); }

    // The group owns the control; the placement gets the header rectangle.
    void addHeaderComponent (juce::Component* component, Placement placement);

    PropertiesDisplay& getDisplay() const noexcept { return display; }
    HeaderComp& getHeader() const noexcept { return *header; }

    void broadcasterChanged (Broadcaster&) override { broadcast(); }

private:
    friend class PropertiesDisplay;

    bool open = true;
    PropertiesDisplay& display;
    PropertyList items;
    std::vector<std::pair<std::unique_ptr<juce::Component>, Placement>> headerComponents;
    std::unique_ptr<HeaderComp> header;
};
