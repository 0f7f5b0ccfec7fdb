#pragma once

#include "framework/ui/properties/PropertyEditor.h"

#include <boost/ptr_container/ptr_vector.hpp>

#include <cstddef>

// An owning list of rows, for the form and for each of its groups. A null
// row throws boost::bad_pointer before anything changes.
class PropertyList
{
public:
    void add (PropertyEditor* item) { items.push_back (item); }
    void insert (int index, PropertyEditor* item) { items.insert (items.begin() + index, item); }
    // Deletes the item.
    void remove (int index) { items.erase (items.begin() + index); }
    // Deletes the old item.
    void replace (int index, PropertyEditor* item) { items.replace (static_cast<std::size_t> (index), item); }
    void clear() { items.clear(); }

    int size() const noexcept { return static_cast<int> (items.size()); }
    PropertyEditor& operator[] (int index) { return items[static_cast<std::size_t> (index)]; }
    const PropertyEditor& operator[] (int index) const { return items[static_cast<std::size_t> (index)]; }
    // -1 when the item is not in the list.
    int indexOf (const PropertyEditor* item) const;

    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    boost::ptr_vector<PropertyEditor> items;
};
