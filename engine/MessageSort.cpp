/*
 * Sorts in two stages: short runs of 16 are sorted in place, then merged in pairs, each pass
 * doubling the run length and swapping the roles of the array and the scratch area. Both stages
 * leave messages with equal offsets in their arrival order.
 */
#include "engine/MessageSort.h"

#include <algorithm>

namespace
{
constexpr int insertionRun = 16;

void insertionSort (EngineMessage* first, EngineMessage* last) noexcept
{
    for (EngineMessage* i = first + 1; i < last; ++i)
    {
        // Copied out first, because the shifting below overwrites its place.
        const EngineMessage moving = *i;
        EngineMessage* j = i;
        // Equal offsets stop the shift, so a message never passes an earlier one of the same
        // offset.
        while (j > first && compareSampleOffset (moving, *(j - 1)))
        {
            *j = *(j - 1);
            --j;
        }
        *j = moving;
    }
}

// Merges [from, from + mid) and [from + mid, from + end) into `to`; on ties
// the left run comes first, which keeps the sort stable.
void mergeRuns (const EngineMessage* from, EngineMessage* to, int begin, int mid, int end) noexcept
{
    int left = begin;
    int right = mid;
    int out = begin;
    while (left < mid && right < end)
        to[out++] = compareSampleOffset (from[right], from[left]) ? from[right++] : from[left++];
    while (left < mid)
        to[out++] = from[left++];
    while (right < end)
        to[out++] = from[right++];
}
} // namespace

void stableSortBySampleOffset (EngineMessage* messages, int count, EngineMessage* scratch) noexcept
{
    if (count < 2 || std::is_sorted (messages, messages + count, compareSampleOffset))
        return;

    for (int begin = 0; begin < count; begin += insertionRun)
        insertionSort (messages + begin, messages + std::min (begin + insertionRun, count));

    EngineMessage* from = messages;
    EngineMessage* to = scratch;
    // With 40 messages the runs are 16, 16 and 8: the first pass leaves 32 and 8 in scratch, the
    // second leaves 40 back in messages. With 20 a single pass ends in scratch, hence the copy at
    // the end.
    for (int width = insertionRun; width < count; width *= 2)
    {
        for (int begin = 0; begin < count; begin += 2 * width)
        {
            // A last run without a partner gets mid equal to end and is copied over unchanged; the
            // next pass reads from the other array and would miss it otherwise.
            const int mid = std::min (begin + width, count);
            const int end = std::min (begin + 2 * width, count);
            mergeRuns (from, to, begin, mid, end);
        }
        std::swap (from, to);
    }
    if (from != messages)
        std::copy (from, from + count, messages);
}
