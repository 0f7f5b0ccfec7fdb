/*
 * Keeps a section's rows and its open state, listens to its rows, and passes their changes on as
 * broadcasts of its own. A row joins the list before the group listens to it.
 */
#include "framework/ui/properties/PropertiesDisplayGroup.h"

#include "framework/ui/properties/HeaderComp.h"

PropertiesDisplay::Group::Group (PropertiesDisplay& display_, const juce::String& name)
    : PropertyObject (name),
      display (display_),
      header (std::make_unique<HeaderComp> (*this, display_))
{
}

PropertiesDisplay::Group::~Group()
{
    // Rows are unhooked before the group's members go, so none can broadcast to a group being torn
    // down.
    for (auto& item : items)
        item.removeListener (this);
}

void PropertiesDisplay::Group::setOpen (bool newOpen, bool notify)
{
    if (open == newOpen)
        return;
    // Stored before the broadcast, so whoever reacts to it reads the new state.
    open = newOpen;
    broadcast();
    if (notify)
        display.tellOpennessChanged (*this, open);
}

void PropertiesDisplay::Group::addProperty (PropertyEditor* item)
{
    // A null row throws here, before the next line would dereference it.
    items.add (item);
    item->addListener (this);
}

void PropertiesDisplay::Group::insertProperty (int index, PropertyEditor* item)
{
    items.insert (index, item);
    item->addListener (this);
}

void PropertiesDisplay::Group::removeProperty (int index)
{
    // The display must hear of the row while it exists: its filtered lists hold plain pointers,
    // and remove deletes the row.
    display.forget (items[index]);
    items.remove (index);
}

void PropertiesDisplay::Group::replaceProperty (int index, PropertyEditor* item)
{
    auto& old = items[index];
    items.replace (index, item);
    display.forget (old);
    item->addListener (this);
}

void PropertiesDisplay::Group::addHeaderComponent (juce::Component* component, Placement placement)
{
    headerComponents.emplace_back (std::unique_ptr<juce::Component> (component), std::move (placement));
}
