#include "support/XServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <mutex>

namespace
{
std::mutex errorsLock;
std::vector<xserver::Error> errors;

int recordError (Display* display, XErrorEvent* event)
{
    char text[256] = {};
    XGetErrorText (display, event->error_code, text, sizeof (text));
    const std::lock_guard<std::mutex> scope (errorsLock);
    errors.push_back ({ event->error_code, event->request_code, event->minor_code, text });
    return 0;
}

// Installed before the first test opens a display, and left in place to the
// end: JUCE's display connection lives as long as its last initialiser.
class XErrorEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { XSetErrorHandler (recordError); }
};

const auto* const xErrorEnvironment = ::testing::AddGlobalTestEnvironment (new XErrorEnvironment());
}

namespace xserver
{
std::size_t errorCount()
{
    const std::lock_guard<std::mutex> scope (errorsLock);
    return errors.size();
}

std::vector<Error> errorsSince (std::size_t first)
{
    const std::lock_guard<std::mutex> scope (errorsLock);
    if (first >= errors.size())
        return {};
    return { errors.begin() + std::ptrdiff_t (first), errors.end() };
}

bool isViewable (unsigned long window)
{
    // One connection for the process: a test asks again whenever JUCE's
    // loop wakes, and each new connection costs the server a handshake.
    static const std::unique_ptr<Display, int (*) (Display*)> display (XOpenDisplay (nullptr), XCloseDisplay);
    if (display == nullptr)
        return false;
    XWindowAttributes attributes {};
    return XGetWindowAttributes (display.get(), window, &attributes) != 0 && attributes.map_state == IsViewable;
}
}
