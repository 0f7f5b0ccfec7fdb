#include "standalone/JackLibrary.h"

#include <dlfcn.h>

namespace
{
void* openLibrary()
{
    // JUCE's JACK devices have usually opened it already; otherwise open it
    // the way they do, so that both end up with the same library.
    if (auto* handle = dlopen ("libjack.so.0", RTLD_LAZY | RTLD_NOLOAD))
        return handle;
    if (auto* handle = dlopen ("libjack.so.0", RTLD_LAZY))
        return handle;
    return dlopen ("libjack.so", RTLD_LAZY);
}

template <typename Function>
void lookUp (void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function> (dlsym (library, name));
}
}

const JackLibrary& JackLibrary::get()
{
    static const JackLibrary library = []
    {
        JackLibrary functions;
        if (auto* handle = openLibrary())
        {
            lookUp (handle, "jack_client_open", functions.clientOpen);
            lookUp (handle, "jack_client_close", functions.clientClose);
            lookUp (handle, "jack_on_shutdown", functions.onShutdown);
            lookUp (handle, "jack_transport_query", functions.transportQuery);
        }
        return functions;
    }();
    return library;
}

jack_transport_state_t jackTransportQuery (jack_client_t* client, jack_position_t* position) noexcept
{
    const auto query = JackLibrary::get().transportQuery;
    if (client == nullptr || query == nullptr)
        return JackTransportStopped;
    return query (client, position);
}
