#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// What the X server's RECORD extension intercepts for a test: the requests
// clients send and the events the server delivers to them, as they were on
// the wire, in the order the server handled them. It records over two
// connections of its own, as RECORD sends what it intercepts over the one
// that enabled the recording, which may be used for nothing else meanwhile.
// Nothing is missed for want of asking in time: the server keeps what it
// recorded until it is read.
//
// Test thread only. Where the server or this build has no RECORD, nothing
// is recorded. A recording the server has but whose start or end does not
// come within the starved-machine deadline fails the test that made it:
// what it would have recorded is unknown, and a skip would pass.
class XRecording
{
public:
    enum class Origin
    {
        client, // a request
        server  // an event delivered to a client
    };

    // The origin, the client's resource base, and the request or event.
    using Intercept =
        std::function<void (Origin origin, unsigned long client, const unsigned char* data, std::size_t bytes)>;

    // Inclusive ranges of core request opcodes and of event types; empty
    // where first is 0.
    struct Ranges
    {
        int firstRequest = 0, lastRequest = 0;
        int firstEvent = 0, lastEvent = 0;
        // Every extension's requests too.
        bool extensionRequests = false;
    };

    // On the display (or $DISPLAY when it is empty), for the client that
    // made the resource, or for every client, now and to come, when it is 0.
    XRecording (const std::string& display, unsigned long clientResource, const Ranges& ranges, Intercept intercept);
    ~XRecording();

    bool isRecording() const noexcept;

    // Hands on what the server recorded until now, having waited up to the
    // time for more to come when nothing had.
    void readWhatCame (int waitMs = 0);

    // Ends the recording once all the server recorded has been handed on:
    // it waits for the end's marker, which comes after the last of it.
    // False, and the test failed, when the marker did not come.
    bool finish();

private:
    struct Connection;
    std::unique_ptr<Connection> connection;

    XRecording (const XRecording&) = delete;
    XRecording& operator= (const XRecording&) = delete;
};
