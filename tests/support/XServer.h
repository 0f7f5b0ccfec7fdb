#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What the UI tests ask of the X server themselves, over Xlib, kept apart
// from JUCE's headers (Xlib's macros clash with JUCE's names).
namespace xserver
{
// JUCE installs Xlib error handlers only in a standalone application. In a
// test (or a host) Xlib's default handler ends the process on the first X
// error, focusing an unmapped window for one. The test executables that
// hold UI tests install a handler that records each error instead, so the
// fixture can fail the test that caused it.
struct Error
{
    int errorCode;
    int requestCode;
    int minorCode;
    std::string text;
};

// The errors recorded since the process started, from the given one on.
std::size_t errorCount();
std::vector<Error> errorsSince (std::size_t first);

// Whether the server shows the window now: JUCE gives focus only to a
// viewable window. Asked over a connection of our own, as JUCE's is private.
bool isViewable (unsigned long window);
}
