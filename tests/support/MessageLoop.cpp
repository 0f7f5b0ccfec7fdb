#include "support/MessageLoop.h"

#include <juce_events/juce_events.h>

#include <stdexcept>

namespace juce
{
// JUCE's own step of its dispatch loops (juce_linux_Messaging.cpp): with
// false it blocks in poll() on the loop's descriptors (the message queue,
// the X connection) until one of them has something.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
// Its ticks are messages, so they end the blocking step.
class MessageLoopWaker : public juce::Timer
{
public:
    void timerCallback() override {}
};
}

namespace messageloop
{
bool runUntil (const std::function<bool()>& condition, int timeoutMs)
{
    auto* const manager = juce::MessageManager::getInstanceWithoutCreating();
    if (manager == nullptr || ! manager->isThisTheMessageThread())
        throw std::logic_error ("messageloop: call on the message thread, with JUCE's GUI initialised");

    const auto end = juce::Time::getMillisecondCounter() + juce::uint32 (juce::jmax (0, timeoutMs));
    MessageLoopWaker waker;
    waker.startTimer (juce::jlimit (1, checkIntervalMs, timeoutMs));
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();
        juce::dispatchNextMessageOnSystemQueue (false);
    }
    return true;
}

void runFor (int milliseconds)
{
    runUntil ([] { return false; }, milliseconds);
}
}
