#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// The atom of that name, made if the X server has none yet; XCB_ATOM_NONE
// when the server did not answer.
inline xcb_atom_t xcbAtom (xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom (connection, 0, static_cast<std::uint16_t> (std::strlen (name)), name);
    auto* reply = xcb_intern_atom_reply (connection, cookie, nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const auto atom = reply->atom;
    std::free (reply);
    return atom;
}
