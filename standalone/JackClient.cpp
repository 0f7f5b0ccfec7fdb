/*
 * Opens a client of a JACK server through the entry points that JackLibrary::get() gives, hands
 * libjack this object's address for the shutdown call, and closes the client at the end unless
 * that call has come.
 */
#include "standalone/JackClient.h"

#include <utility>

namespace
{
jack_client_t* openClient (const char* name)
{
    const auto& library = JackLibrary::get();
    // Without a way to hear of the server's end, the client could not be
    // closed safely afterwards: go without one.
    if (library.clientOpen == nullptr || library.clientClose == nullptr || library.onShutdown == nullptr)
        return nullptr;

    jack_status_t status {};
    return library.clientOpen (name, JackNoStartServer, &status);
}
}

JackClient::JackClient (const char* name, ServerGoneNotice onServerGone)
    : notice (std::move (onServerGone)),
      client (openClient (name))
{
    if (client != nullptr)
        JackLibrary::get().onShutdown (client, serverShutDown, this);
}

JackClient::~JackClient()
{
    if (client != nullptr && ! serverGone.load())
        JackLibrary::get().clientClose (client);
}

jack_client_t* JackClient::get() const noexcept
{
    return serverGone.load() ? nullptr : client;
}

void JackClient::serverShutDown (void* self)
{
    auto& client = *static_cast<JackClient*> (self);
    // Set before the notice runs, so that get() already answers null to whatever the notice calls.
    client.serverGone.store (true);
    if (client.notice)
        client.notice();
}
