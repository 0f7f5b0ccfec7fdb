/*
 * Tests the path of a parameter value from its normalized form to the engine, to the display text
 * and back. The fixture connects a manager to hooks that record each engine push, to a modified
 * flag and to a broadcaster, so a test can tell which of these a change has reached. Separate
 * tests cover the scale curves and the helpers that convert stored step values.
 */
#include "framework/core/events/AsyncBroadcaster.h"
#include "framework/core/parameters/ParameterHelpers.h"
#include "framework/core/parameters/ParameterManagerImpl.h"
#include "framework/presets/ModifiedFlag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Supplies a default constructor, so the fixture can hold these as plain members. No message loop
// runs here, so a raise is delivered only where a test calls timerCallback.
class QuietBroadcaster : public AsyncBroadcaster
{
public:
    QuietBroadcaster()
        : AsyncBroadcaster (30)
    {
    }
};

// One engine push. The value has already gone through the DSP mapping: with the fixture's range of
// 0 to 10, a normalized 0.25 arrives as 2.5.
struct Push
{
    int index;
    int sampleOffset;
    float dspValue;
};

class ParameterRecordingHooks : public ParameterHooks
{
public:
    void setEngineParameter (int index, int sampleOffset, float dspValue) override
    {
        pushes.push_back ({ index, sampleOffset, dspValue });
    }
    juce::String getParameterChoiceText (int, int step) override
    {
        // A step outside the list gives an empty text instead of reading past the end.
        return juce::isPositiveAndBelow (step, (int) choices.size()) ? choices[(size_t) step] : juce::String();
    }
    juce::String getParameterValueText (int, float displayValue) override
    {
        return "value " + juce::String (displayValue);
    }
    // Asks the manager back, so its pointer has to be set before anything needs a step count.
    int getNumSteps (int index) override { return manager->getNumSteps (index); }

    ParameterManager* manager = nullptr;
    std::vector<juce::String> choices { "Off", "On" };
    std::vector<Push> pushes;
};

class ParameterManagerTest : public ::testing::Test
{
protected:
    ParameterManagerTest()
    {
        // The manager takes the hooks by reference, so they are built first and learn of the
        // manager only here.
        hooks.manager = &parameters;
        parameters.resize (4);
        for (int i = 0; i < 4; ++i)
        {
            parameters.setId (i, "P", i);
            // Four equal parameters: a normalized 0.5 is 5 for the engine and 50.0% on display.
            parameters.setDspMapping (i, parameterscale::linear, 0.0f, 10.0f);
            parameters.setDisplay (i, parameterscale::linear, 0.0f, 100.0f, 1, "%");
        }
    }

    // Stores a first value without leaving traces in the fixture's records.
    void prime (int index, float value)
    {
        parameters.setNormalized (0, index, value);
        hooks.pushes.clear();
        flag.setModified (false);
        // Ticks with no probe registered, which uses up the raise that storing the value caused.
        broadcaster.timerCallback();
    }

    // The tick that tells the probe also lowers the flag, so asking consumes the answer: a second
    // call hears nothing unless something was raised in between.
    bool broadcasterRaised()
    {
        struct Probe : AsyncBroadcaster::Listener
        {
            bool heard = false;
            void asyncBroadcasterChanged (AsyncBroadcaster&) override { heard = true; }
        } probe;
        broadcaster.addListener (&probe);
        broadcaster.timerCallback();
        broadcaster.removeListener (&probe);
        return probe.heard;
    }

    QuietBroadcaster broadcaster;
    QuietBroadcaster status;
    // The flag reports to a broadcaster of its own, so marking the document modified is not
    // mistaken for a parameter broadcast.
    ModifiedFlag flag { status };
    ParameterRecordingHooks hooks;
    // Declared last because it keeps to the three objects above it, which must be built earlier.
    ParameterManagerImpl parameters { broadcaster, hooks, flag };
};
}

TEST (ParameterScale, CurvesAndInverses)
{
    struct Case
    {
        ParameterScale scale;
        float x, expected, inverseOfQuarter;
    };
    // The third number is the curve at x over a range of 0 to 10, the fourth the inverse at 0.25.
    // Squared, for instance, gives 0.5 * 0.5 * 10 = 2.5, and its inverse is the root, 0.5. The
    // null scale and the unknown number 9 give 0 forwards and hand the input back in the inverse.
    const Case cases[] = {
        { parameterscale::linear, 0.5f, 5.0f, 0.25f },
        { parameterscale::squared, 0.5f, 2.5f, 0.5f },
        { parameterscale::squareRoot, 0.25f, 5.0f, 0.0625f },
        { parameterscale::cubed, 0.5f, 1.25f, 0.62996054f },
        { parameterscale::cubeRoot, 0.125f, 5.0f, 0.015625f },
        { parameterscale::null, 0.5f, 0.0f, 0.25f },
        { 9, 0.5f, 0.0f, 0.25f },
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR (parameterscale::apply (c.scale, c.x, 0.0f, 10.0f), c.expected, 1.0e-5f) << c.scale;
        EXPECT_NEAR (parameterscale::invert (c.scale, 0.25f), c.inverseOfQuarter, 1.0e-6f) << c.scale;
    }
    EXPECT_EQ (parameterscale::name (parameterscale::squareRoot), "squareroot");
    EXPECT_EQ (parameterscale::name (9), "");
}

TEST (ParameterScale, EnumStepsIgnoreMinAndTruncate)
{
    EXPECT_EQ (parameterscale::stepOf (0.50f, 18.0f), 9);
    // 0.51 * 18 is 9.18 and gives 9, while 0.53 * 18 is 9.54 and gives 10, so the product goes to
    // the nearest step.
    EXPECT_EQ (parameterscale::stepOf (0.51f, 18.0f), 9);
    EXPECT_EQ (parameterscale::stepOf (0.53f, 18.0f), 10);
    EXPECT_EQ (parameterscale::stepOf (1.0f, 18.0f), 18);
    // The minimum of 5 plays no part: the full position is simply the maximum, 2.
    EXPECT_FLOAT_EQ (parameterscale::apply (parameterscale::enumerated, 1.0f, 5.0f, 2.0f), 2.0f);
}

TEST_F (ParameterManagerTest, ClampsAndAlwaysPushesTheFirstValue)
{
    // An unset parameter already reads 0.0, so comparing values alone would drop this one. The
    // engine must still get a first value.
    parameters.setNormalized (7, 0, 0.0f);
    ASSERT_EQ (hooks.pushes.size(), 1u);
    EXPECT_EQ (hooks.pushes[0].sampleOffset, 7);
    EXPECT_TRUE (flag.isModified());
    EXPECT_TRUE (broadcasterRaised());

    parameters.setNormalized (0, 1, -0.3f);
    EXPECT_EQ (parameters.getNormalized (1), 0.0f);
    parameters.setNormalized (0, 2, 1.7f);
    EXPECT_EQ (parameters.getNormalized (2), 1.0f);
    // 1.7 is clamped to 1.0 before the mapping, so the engine sees 10 and not 17.
    EXPECT_FLOAT_EQ (hooks.pushes.back().dspValue, 10.0f);
}

TEST_F (ParameterManagerTest, IgnoresNonFiniteValues)
{
    prime (0, 0.5f);
    // Comparisons with NaN are false, so neither a clamp nor a distance check can be relied on to
    // stop it.
    for (const float broken : { NAN, INFINITY, -INFINITY })
        parameters.setNormalized (0, 0, broken);
    EXPECT_FLOAT_EQ (parameters.getNormalized (0), 0.5f);
    EXPECT_TRUE (hooks.pushes.empty());
    EXPECT_FALSE (flag.isModified());

    // This parameter has never been set, yet the rule that a first value is always pushed does not
    // extend to NaN.
    parameters.setNormalized (0, 1, NAN);
    EXPECT_TRUE (hooks.pushes.empty());
}

TEST_F (ParameterManagerTest, IgnoresChangesWithinTheThreshold)
{
    prime (0, 0.5f);
    // A difference of about 0.0000004 counts as no change, while the 0.000002 further down does;
    // the threshold lies between them.
    parameters.setNormalized (0, 0, 0.5000004f);
    EXPECT_TRUE (hooks.pushes.empty());
    EXPECT_FALSE (flag.isModified());

    parameters.setNormalized (0, 0, 0.500002f);
    EXPECT_EQ (hooks.pushes.size(), 1u);
}

TEST_F (ParameterManagerTest, EnumChangesOnTheSameStepAreStoredButNotPushed)
{
    parameters.setDspMapping (0, parameterscale::enumerated, 0.0f, 18.0f);
    prime (0, 0.50f);

    // 0.50 and 0.51 both fall on step 9 of 18. The finer value is kept, but the engine would hear
    // nothing new, so there is no push, mark or broadcast until 0.53 reaches step 10.
    parameters.setNormalized (0, 0, 0.51f);
    EXPECT_FLOAT_EQ (parameters.getNormalized (0), 0.51f);
    EXPECT_TRUE (hooks.pushes.empty());
    EXPECT_FALSE (flag.isModified());
    EXPECT_FALSE (broadcasterRaised());

    parameters.setNormalized (0, 0, 0.53f);
    ASSERT_EQ (hooks.pushes.size(), 1u);
    EXPECT_FLOAT_EQ (hooks.pushes[0].dspValue, 10.0f);
}

TEST_F (ParameterManagerTest, LockIgnoresChangesAndTogglingResends)
{
    prime (0, 0.25f);
    // Locking itself sends the current value again, 0.25 as 2.5, and marks the document. Unlocking
    // does the same push, which makes two in the end.
    parameters.setLocked (0, true);
    ASSERT_EQ (hooks.pushes.size(), 1u);
    EXPECT_FLOAT_EQ (hooks.pushes[0].dspValue, 2.5f);
    EXPECT_TRUE (flag.isModified());

    parameters.setNormalized (0, 0, 0.9f);
    parameters.setPlain (0, 0, 90.0f);
    EXPECT_FLOAT_EQ (parameters.getNormalized (0), 0.25f);
    EXPECT_EQ (hooks.pushes.size(), 1u);

    parameters.setLocked (0, false);
    EXPECT_EQ (hooks.pushes.size(), 2u);
}

TEST_F (ParameterManagerTest, NullDspScaleStillMarksAndBroadcasts)
{
    // With this scale there is no engine value to send, but the change still counts for the
    // document and the listeners.
    parameters.setDspMapping (0, parameterscale::null, 0.0f, 1.0f);
    parameters.setNormalized (0, 0, 0.4f);
    EXPECT_TRUE (hooks.pushes.empty());
    EXPECT_TRUE (flag.isModified());
    EXPECT_TRUE (broadcasterRaised());
}

TEST_F (ParameterManagerTest, LinkedGroupPushesEachMemberOnceAndSkipsLockedOnes)
{
    parameters.addLinkGroup (false, { 0, 1, 2, 3 });
    for (int i = 0; i < 4; ++i)
        prime (i, 0.1f);
    parameters.setLocked (3, true);
    // Locking has just pushed a value, so the record is emptied before the linked change.
    hooks.pushes.clear();
    parameters.linkGroup (0);

    parameters.setNormalized (5, 1, 0.6f);
    // One push each for members 0, 1 and 2, all with the caller's offset and 0.6 * 10 = 6. The
    // locked member keeps its 0.1.
    ASSERT_EQ (hooks.pushes.size(), 3u);
    for (const auto& push : hooks.pushes)
    {
        EXPECT_EQ (push.sampleOffset, 5);
        EXPECT_FLOAT_EQ (push.dspValue, 6.0f);
    }
    EXPECT_FLOAT_EQ (parameters.getNormalized (3), 0.1f);
}

TEST_F (ParameterManagerTest, LinkingWithPushCopiesTheFirstMember)
{
    prime (0, 0.7f);
    prime (1, 0.2f);
    prime (2, 0.2f);
    // The first argument decides what linking does at once: with true, member 1 takes over the 0.7
    // of member 0; with false, member 3 stays at 0.0 although member 2 holds 0.2.
    parameters.addLinkGroup (true, { 0, 1 });
    parameters.addLinkGroup (false, { 2, 3 });

    parameters.linkGroup (0);
    EXPECT_FLOAT_EQ (parameters.getNormalized (1), 0.7f);
    parameters.linkGroup (1);
    EXPECT_FLOAT_EQ (parameters.getNormalized (3), 0.0f);

    parameters.unlinkGroup (0);
    parameters.setNormalized (0, 0, 0.9f);
    EXPECT_FLOAT_EQ (parameters.getNormalized (1), 0.7f);
}

TEST_F (ParameterManagerTest, NumericTextRoundsHalfAwayFromZeroWithoutNegativeZero)
{
    struct Case
    {
        float displayMin, displayMax, normalized;
        int decimals;
        const char* units;
        const char* expected;
    };
    // 2.5 without decimals becomes 3, and -2.5 becomes -3. -0.004 with two decimals rounds to zero
    // and must lose its minus sign.
    const Case cases[] = {
        { 0.0f, 1000.0f, 0.25f, 0, "ms", "250ms" }, { 0.0f, 10.0f, 0.25f, 0, "", "3" },
        { -10.0f, 0.0f, 0.75f, 0, "", "-3" },       { -0.004f, 1.0f, 0.0f, 2, "", "0.00" },
        { 0.0f, 100.0f, 0.5f, 1, "%", "50.0%" },
    };
    for (const auto& c : cases)
    {
        parameters.setDisplay (0, parameterscale::linear, c.displayMin, c.displayMax, c.decimals, c.units);
        parameters.setNormalized (0, 0, c.normalized);
        EXPECT_EQ (parameters.getText (0), c.expected);
    }
}

TEST_F (ParameterManagerTest, TextKindsAndEnumTextUseTheProcessorsHooks)
{
    parameters.setDisplay (0, parameterscale::enumerated, 0.0f, 1.0f, 0, "");
    parameters.setNormalized (0, 0, 1.0f);
    EXPECT_EQ (parameters.getText (0), "On");

    // Kind 2 takes the text from the hook, which gets the display value 0.5 * 100 = 50. The
    // unknown kind 7 below gives an empty text.
    parameters.setTextKind (1, 2);
    parameters.setNormalized (0, 1, 0.5f);
    EXPECT_EQ (parameters.getText (1), "value 50");

    parameters.setTextKind (2, 7);
    EXPECT_EQ (parameters.getText (2), "");
}

TEST_F (ParameterManagerTest, ChoiceMatching)
{
    parameters.setDisplay (0, parameterscale::enumerated, 0.0f, 1.0f, 0, "");
    prime (0, 0.3f);
    struct Case
    {
        const char* text;
        float expected;
    };
    // Case, spaces and the plus sign are ignored. Both choices begin with the letter o, so a lone
    // o takes the first, as does an empty text. Without a match the current value, 0.3, is
    // returned.
    const Case cases[] = { { " ON", 1.0f }, { "o", 0.0f }, { "", 0.0f }, { "x", 0.3f }, { "+o n", 1.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (parameters.textToNormalized (0, c.text), c.expected) << c.text;
}

TEST_F (ParameterManagerTest, NumericTextParsing)
{
    prime (0, 0.3f);
    // The unit after the number is skipped. Text without a number reads as 0, and 250 is beyond
    // the display range of 100, so it ends at 1.0.
    EXPECT_FLOAT_EQ (parameters.textToNormalized (0, "25 %"), 0.25f);
    EXPECT_FLOAT_EQ (parameters.textToNormalized (0, "abc"), 0.0f);
    EXPECT_FLOAT_EQ (parameters.textToNormalized (0, "250"), 1.0f);

    parameters.setDisplay (0, parameterscale::squared, 0.0f, 100.0f, 1, "");
    // Parsing only computes, so the parameter still holds 0.3. A negative position has no square
    // root and falls back to that value, while 25 gives the root of 0.25, which is 0.5.
    EXPECT_FLOAT_EQ (parameters.textToNormalized (0, "-5"), 0.3f);
    EXPECT_FLOAT_EQ (parameters.textToNormalized (0, "25"), 0.5f);

    parameters.setDisplay (0, parameterscale::null, 0.0f, 100.0f, 1, "");
    // The null display scale offers no way back from a number to a position, so the current value
    // is returned here too.
    EXPECT_FLOAT_EQ (parameters.textToNormalized (0, "25"), 0.3f);
}

TEST_F (ParameterManagerTest, PlainValuesFollowTheDisplayCurve)
{
    parameters.setDisplay (0, parameterscale::squared, 0.0f, 100.0f, 1, "");
    // Setting goes through the inverse curve, 25 of 100 to 0.5, and reading squares it back to 25.
    parameters.setPlain (0, 0, 25.0f);
    EXPECT_FLOAT_EQ (parameters.getNormalized (0), 0.5f);
    EXPECT_FLOAT_EQ (parameters.getPlain (0), 25.0f);

    parameters.setDefault (0, 0.5f);
    EXPECT_FLOAT_EQ (parameters.getDefaultPlain (0), 25.0f);
    EXPECT_TRUE (parameters.isAtDefault (0));
}

TEST_F (ParameterManagerTest, DeclarationDefaults)
{
    // Resizing discards what the fixture declared, so the checks below see untouched parameters.
    parameters.resize (2);
    EXPECT_EQ (parameters.getNumSteps (0), 2147483647);
    EXPECT_EQ (parameters.getScaleName (0), "null");
    EXPECT_EQ (parameters.getId (0), "");
    EXPECT_EQ (parameters.findByKey ({ 1, 2 }), -1);
    EXPECT_EQ (parameters.getKey (0), ParameterKey (0, 0));

    // With -1 no number is appended to the name.
    parameters.setId (1, "Delay", -1);
    EXPECT_EQ (parameters.getId (1), "Delay");
    parameters.setDspMapping (1, parameterscale::enumerated, 0.0f, 18.0f);
    // Step 9 of the 18 set as the maximum is 0.5. Counting from 0 to 18 gives 19 steps.
    parameters.setDefaultStep (1, 9);
    EXPECT_FLOAT_EQ (parameters.getDefault (1), 0.5f);
    parameters.setDisplay (1, parameterscale::enumerated, 0.0f, 18.0f, 0, "");
    EXPECT_EQ (parameters.getNumSteps (1), 19);

    parameters.addKey (1, { 3, 1 });
    parameters.addKey (1, { 2, 5 });
    // Parameter 1 already holds this key, and a later claim by parameter 0 does not take it over.
    parameters.addKey (0, { 2, 5 });
    EXPECT_EQ (parameters.findByKey ({ 2, 5 }), 1);
    EXPECT_EQ (parameters.getKey (1), ParameterKey (2, 5));
}

TEST (ParameterHelpers, StepsAndRequantising)
{
    EXPECT_FALSE (isNonZeroStep (0.49f, 1));
    EXPECT_TRUE (isNonZeroStep (0.5f, 1));

    juce::XmlElement element ("Parameters");
    element.setAttribute ("Mode", 0.75);
    // The numbers are step counts, so the highest step is one less. 0.75 * 2 = 1.5 goes to step 2,
    // and 2 of 4 is 0.5.
    EXPECT_TRUE (requantiseStepAttribute (element, "Mode", 3, 5));
    EXPECT_DOUBLE_EQ (element.getDoubleAttribute ("Mode"), 0.5);

    EXPECT_TRUE (requantiseStepAttributeRenamed (element, "Mode", "Kind", 3, 3));
    EXPECT_DOUBLE_EQ (element.getDoubleAttribute ("Kind"), 0.5);
    // Renaming writes the new attribute and leaves the old one in place.
    EXPECT_TRUE (element.hasAttribute ("Mode"));

    // 0.5 is step 1 of 0 to 2; the function turns it into 3, and 3 of 4 is 0.75.
    EXPECT_TRUE (remapStepAttribute (element, "Kind", 3, 5, [] (int step) { return 4 - step; }));
    EXPECT_DOUBLE_EQ (element.getDoubleAttribute ("Kind"), 0.75);
    // A missing attribute is reported by false.
    EXPECT_FALSE (requantiseStepAttribute (element, "Missing", 2, 3));
}
