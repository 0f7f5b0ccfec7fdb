/*
 * Looks a row up by its address, not its name; null gives -1.
 */
#include "framework/ui/properties/PropertyList.h"

int PropertyList::indexOf (const PropertyEditor* item) const
{
    for (int i = 0; i < size(); ++i)
        if (&items[static_cast<std::size_t> (i)] == item)
            return i;
    return -1;
}
