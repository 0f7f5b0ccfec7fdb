/*
 * Checks that a parameter monitor reports values that have moved, once per move and to each
 * registration. The tests change the fake reader's vector, call poll() and compare the recorder's
 * list of index and value pairs. poll() itself returns whether something had moved since the last
 * report.
 */
#include "framework/ui/widgets/ParameterMonitor.h"

#include "FakeParameterReader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
struct MonitorRecorder : ParameterMonitor::Listener
{
    void parameterValueChanged (int index, float value) override { reports.emplace_back (index, value); }
    std::vector<std::pair<int, float>> reports;
};
}

TEST (ParameterMonitor, ReportsNothingWhenNothingMoved)
{
    FakeParameterReader reader ({ 0.25f, 0.5f });
    ParameterMonitor monitor (reader);
    MonitorRecorder recorder;
    monitor.addListener (&recorder);

    // The values found at construction are the baseline, so the first poll does not report them as
    // new.
    EXPECT_FALSE (monitor.poll());
    EXPECT_TRUE (recorder.reports.empty());
}

TEST (ParameterMonitor, ReportsEachMovedValueOnceInIndexOrder)
{
    FakeParameterReader reader ({ 0.25f, 0.5f, 0.75f });
    ParameterMonitor monitor (reader);
    MonitorRecorder recorder;
    monitor.addListener (&recorder);

    reader.values = { 0.0f, 0.5f, 1.0f };
    EXPECT_TRUE (monitor.poll());
    // The first poll made the new values the baseline, so the same values count as unmoved now.
    EXPECT_FALSE (monitor.poll());

    // Index 1 kept its 0.5 and is missing from the list.
    const std::vector<std::pair<int, float>> expected { { 0, 0.0f }, { 2, 1.0f } };
    EXPECT_EQ (recorder.reports, expected);
}

TEST (ParameterMonitor, SmallStepsAreReportedOnceTheyAddUpAgainstTheLastReport)
{
    FakeParameterReader reader ({ 0.5f });
    ParameterMonitor monitor (reader);
    MonitorRecorder recorder;
    monitor.addListener (&recorder);

    // Each step is 0.6e-6, too small to be reported alone. Measured from the last report, the
    // second poll sees 1.2e-6 and reports it; measured from the last poll, it would see 0.6e-6
    // again and the drift would go unnoticed.
    reader.values[0] = 0.5f + 0.6e-6f;
    EXPECT_FALSE (monitor.poll());
    reader.values[0] = 0.5f + 1.2e-6f;
    EXPECT_TRUE (monitor.poll());

    ASSERT_EQ (recorder.reports.size(), 1u);
    EXPECT_FLOAT_EQ (recorder.reports[0].second, 0.5f + 1.2e-6f);
}

TEST (ParameterMonitor, ListenerAddedTwiceHearsTwiceAndIsRemovedEntirely)
{
    FakeParameterReader reader ({ 0.0f });
    ParameterMonitor monitor (reader);
    MonitorRecorder recorder;
    monitor.addListener (&recorder);
    monitor.addListener (&recorder);

    reader.values[0] = 1.0f;
    monitor.poll();
    EXPECT_EQ (recorder.reports.size(), 2u);

    monitor.removeListener (&recorder);
    reader.values[0] = 0.0f;
    // The result still tells of the move although nobody is left to hear it; the unchanged list
    // shows that one removal took both registrations.
    EXPECT_TRUE (monitor.poll());
    EXPECT_EQ (recorder.reports.size(), 2u);
}
