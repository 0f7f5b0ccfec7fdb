/*
 * Installs the locale on construction and undoes it on destruction; if newlocale fails, neither
 * changes anything.
 */
#include "framework/presets/ScopedCLocale.h"

ScopedCLocale::ScopedCLocale()
    : cLocale (newlocale (LC_ALL_MASK, "C", static_cast<locale_t> (nullptr))),
      previous (cLocale != static_cast<locale_t> (nullptr) ? uselocale (cLocale) : static_cast<locale_t> (nullptr))
{
}

ScopedCLocale::~ScopedCLocale()
{
    if (cLocale == static_cast<locale_t> (nullptr))
        return;

    // Restored first: a locale in use must not be freed.
    uselocale (previous);
    freelocale (cLocale);
}
