#pragma once

#include <locale.h>

// Switches the calling thread, and only it, to the "C" locale for the
// object's lifetime, so that numbers in preset documents are written and
// read with a full stop whatever the user's region. Other threads keep
// their locale.
class ScopedCLocale
{
public:
    ScopedCLocale();
    ~ScopedCLocale();

    ScopedCLocale (const ScopedCLocale&) = delete;
    ScopedCLocale& operator= (const ScopedCLocale&) = delete;

private:
    locale_t cLocale;
    locale_t previous;
};
