#include "JackServer.h"
#include "standalone/JackClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// JACK tells a client of its server's end on a thread of its own, a moment
// after the server is gone: the wait is bounded and checks every 20 ms.
template <typename Condition>
bool awaitServerGone (Condition told)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while (! told())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
    return true;
}
}

TEST (JackClientTest, AClientWhoseServerWentAwayIsForgottenNotCalled)
{
    JackServer server;
    if (! server.getSkipReason().empty())
        GTEST_SKIP() << server.getSkipReason();
    ASSERT_TRUE (server.getError().empty()) << server.getError();

    std::atomic<int> notices { 0 };
    {
        JackClient client ("Echolith client test", [&notices] { ++notices; });
        ASSERT_NE (client.get(), nullptr);
        EXPECT_FALSE (client.hasServerGone());

        server.stopNow();
        ASSERT_TRUE (awaitServerGone ([&notices] { return notices.load() > 0; }))
            << "the client never heard of its server's end";
        EXPECT_TRUE (client.hasServerGone());
        EXPECT_EQ (notices.load(), 1);

        // Nothing goes into the dead connection any more: queries answer for
        // themselves, and the client is not closed when it goes.
        EXPECT_EQ (client.get(), nullptr);
        jack_position_t position {};
        EXPECT_EQ (jackTransportQuery (client.get(), &position), JackTransportStopped);
    }
    SUCCEED();
}

TEST (JackClientTest, WithoutAServerThereIsNoClient)
{
    // A server name no test starts: opening must neither start one nor hang.
    const char* previous = std::getenv ("JACK_DEFAULT_SERVER");
    const std::string kept = previous != nullptr ? previous : "";
    setenv ("JACK_DEFAULT_SERVER", "echolith-no-such-server", 1);
    {
        JackClient client ("Echolith client test");
        EXPECT_EQ (client.get(), nullptr);
        EXPECT_FALSE (client.hasServerGone());
    }
    if (previous != nullptr)
        setenv ("JACK_DEFAULT_SERVER", kept.c_str(), 1);
    else
        unsetenv ("JACK_DEFAULT_SERVER");
}
