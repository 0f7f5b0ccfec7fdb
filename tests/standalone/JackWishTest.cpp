#include "standalone/JackWish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Named, not anonymous: the unity batches put these next to the window
// placement scripts, whose steps have the same names.
namespace jackwishtest
{
using Event = JackWish::Event;
using State = JackWish::State;

struct Effects
{
    bool open = false, scan = false, armRetry = false, disarmRetry = false, lookingChanged = false;
};

constexpr Effects nothing {};
constexpr Effects looking { false, false, false, false, true };
constexpr Effects lookingAfterRetry { false, false, true, false, true };
constexpr Effects retry { false, false, true, false, false };
constexpr Effects scanAgain { false, true, false, false, false };
constexpr Effects openIt { true, false, false, false, false };
constexpr Effects openOnRetry { true, false, false, true, false };
constexpr Effects stopLooking { false, false, false, false, true };
constexpr Effects stopRetrying { false, false, false, true, true };

struct Step
{
    Event event;
    Effects effects;
    State state;
};

struct Script
{
    std::string name;
    std::vector<Step> steps;
};

void PrintTo (const Script& script, std::ostream* out)
{
    *out << script.name;
}

JackWish::Effects made (const Effects& e)
{
    JackWish::Effects effects;
    effects.open = e.open;
    effects.scan = e.scan;
    effects.armRetry = e.armRetry;
    effects.disarmRetry = e.disarmRetry;
    effects.lookingChanged = e.lookingChanged;
    return effects;
}

std::string describe (const JackWish::Effects& e)
{
    return std::string ("open ") + (e.open ? "1" : "0") + ", scan " + (e.scan ? "1" : "0") + ", arm "
           + (e.armRetry ? "1" : "0") + ", disarm " + (e.disarmRetry ? "1" : "0") + ", looking changed "
           + (e.lookingChanged ? "1" : "0");
}

// The scans a wish takes before it gives up: the first, then each retry.
std::vector<Step> givesUpAfterEveryRetry()
{
    std::vector<Step> steps { { Event::wantedWhileScanning, looking, State::awaitingScan } };
    for (int i = 0; i < JackWish::maxRetries; ++i)
    {
        steps.push_back ({ Event::scanMissesChoice, retry, State::awaitingRetry });
        steps.push_back ({ Event::retryDue, scanAgain, State::awaitingScan });
    }
    steps.push_back ({ Event::scanMissesChoice, stopLooking, State::none });
    return steps;
}

class JackWishScripts : public testing::TestWithParam<Script>
{
};

TEST_P (JackWishScripts, GiveTheirEffects)
{
    JackWish wish;
    const auto& steps = GetParam().steps;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        SCOPED_TRACE ("step " + std::to_string (i));
        const auto effects = wish.step (steps[i].event);
        EXPECT_TRUE (effects == made (steps[i].effects))
            << describe (effects) << ", expected " << describe (made (steps[i].effects));
        EXPECT_EQ (wish.getState(), steps[i].state);
        EXPECT_EQ (wish.isLooking(), steps[i].state != State::none);
    }
}

INSTANTIATE_TEST_SUITE_P (Events, JackWishScripts,
                          testing::Values (
                              // The user picks JACK while the server is halted: the scan ends
                              // once it answers, listing the choice, which then opens.
                              Script { "PickedWhileTheScanRuns",
                                       { { Event::wantedWhileScanning, looking, State::awaitingScan },
                                         { Event::scanListsChoice, openIt, State::opening },
                                         { Event::opened, stopLooking, State::none } } },
                              // The start's scan was refused, or came back empty: another
                              // follows on the timer and finds the server.
                              Script { "RefusedThenFound",
                                       { { Event::wantedAfterScan, lookingAfterRetry, State::awaitingRetry },
                                         { Event::retryDue, scanAgain, State::awaitingScan },
                                         { Event::scanMissesChoice, retry, State::awaitingRetry },
                                         { Event::retryDue, scanAgain, State::awaitingScan },
                                         { Event::scanListsChoice, openIt, State::opening },
                                         { Event::opened, stopLooking, State::none } } },
                              // A scan of someone else's (an open menu's) lists the choice while
                              // the retry waits.
                              Script { "ListedWhileTheRetryWaits",
                                       { { Event::wantedAfterScan, lookingAfterRetry, State::awaitingRetry },
                                         { Event::scanMissesChoice, nothing, State::awaitingRetry },
                                         { Event::scanListsChoice, openOnRetry, State::opening },
                                         { Event::opened, stopLooking, State::none } } },
                              // The user picks ALSA, or "No Device", before the server answers:
                              // its list later opens nothing.
                              Script { "OtherChosenWhileTheScanRuns",
                                       { { Event::wantedWhileScanning, looking, State::awaitingScan },
                                         { Event::otherChosen, stopLooking, State::none },
                                         { Event::scanListsChoice, nothing, State::none },
                                         { Event::retryDue, nothing, State::none } } },
                              Script { "OtherChosenWhileTheRetryWaits",
                                       { { Event::wantedAfterScan, lookingAfterRetry, State::awaitingRetry },
                                         { Event::otherChosen, stopRetrying, State::none },
                                         { Event::retryDue, nothing, State::none } } },
                              // The server refuses the device's client though it listed its
                              // ports: the choice waits again.
                              Script { "ListedButNotOpened",
                                       { { Event::wantedWhileScanning, looking, State::awaitingScan },
                                         { Event::scanListsChoice, openIt, State::opening },
                                         { Event::openFailed, retry, State::awaitingRetry },
                                         { Event::retryDue, scanAgain, State::awaitingScan },
                                         { Event::scanListsChoice, openIt, State::opening },
                                         { Event::opened, stopLooking, State::none } } },
                              // A choice made again while one waits starts its count anew, and
                              // one made while the scan runs waits for it rather than the timer.
                              Script { "ChosenAgain",
                                       { { Event::wantedAfterScan, lookingAfterRetry, State::awaitingRetry },
                                         { Event::wantedWhileScanning, Effects { false, false, false, true, false },
                                           State::awaitingScan },
                                         { Event::wantedAfterScan, retry, State::awaitingRetry },
                                         { Event::wantedAfterScan, nothing, State::awaitingRetry } } },
                              // Nothing waits: scans, timers and devices opening are no choice.
                              Script { "NothingWanted",
                                       { { Event::scanListsChoice, nothing, State::none },
                                         { Event::scanMissesChoice, nothing, State::none },
                                         { Event::retryDue, nothing, State::none },
                                         { Event::opened, nothing, State::none },
                                         { Event::openFailed, nothing, State::none },
                                         { Event::otherChosen, nothing, State::none } } },
                              // A server that never lists the choice: the retries end, and the
                              // page no longer says it looks.
                              Script { "GivesUpAfterEveryRetry", givesUpAfterEveryRetry() }),
                          [] (const testing::TestParamInfo<Script>& info) { return info.param.name; });
} // namespace jackwishtest
