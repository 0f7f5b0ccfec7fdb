/*
 * Checks the undo history: when changes meld into one entry, how the cursor moves on undo, redo
 * and rewind, and how the modified flag and the saved position follow. Time comes from a variable
 * of the fixture, so the tests set the gap between two changes exactly. The parameter actions
 * write to a fake changer, whose map shows the value that an undo or redo has left behind.
 */
#include "framework/core/parameters/ParameterChanger.h"
#include "framework/core/actions/ActionHistory.h"
#include "framework/core/actions/ParameterActions.h"
#include "framework/presets/ModifiedFlag.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace
{
class NullBroadcaster : public AsyncBroadcaster
{
public:
    NullBroadcaster()
        : AsyncBroadcaster (30)
    {
    }
};

// Records what reaches the host path, as the processor would store it.
class FakeChanger : public ParameterChanger
{
public:
    void setParameterNotifyingHost (int index, float normalized) override
    {
        values[index] = normalized;
        ++hostWrites;
    }
    // Begin counts up and end counts down, so zero after a test means that the gestures were
    // closed as often as they were opened.
    void beginParameterChangeGesture (int) override { ++gestures; }
    void endParameterChangeGesture (int) override { --gestures; }
    void setParameterValue (int index, int, float normalized) override { values[index] = normalized; }

    std::map<int, float> values;
    int hostWrites = 0;
    int gestures = 0;
};

class ThrowingUndoAction : public AbstractAction
{
public:
    bool perform() override { return true; }
    bool undo() override { throw std::runtime_error ("undo failed"); }
};

class ActionHistoryTest : public ::testing::Test
{
protected:
    // Sets the clock before adding, because the history reads it through the lambda below. The new
    // value is stored first, as if the user had already moved the parameter when the action is
    // recorded.
    void addChange (int index, float before, float after, std::uint32_t atMilliseconds)
    {
        now = atMilliseconds;
        changer.values[index] = after;
        history.add (makeParamChangeAction (changer, index, before, after), true);
    }

    // The order of these members matters: the flag is built on the broadcaster, and the history on
    // the flag and the clock.
    NullBroadcaster broadcaster;
    ModifiedFlag flag { broadcaster };
    std::uint32_t now = 1000;
    ActionHistory history { flag, [this] { return now; } };
    FakeChanger changer;
};
}

TEST_F (ActionHistoryTest, QuickChangesOfOneParameterMeldIntoOneEntry)
{
    // The gaps are 200 ms, and the melded entry keeps the first old value and the last new one, so
    // one undo goes from 0.4 straight back to 0.1.
    addChange (3, 0.1f, 0.2f, 1000);
    addChange (3, 0.2f, 0.3f, 1200);
    addChange (3, 0.3f, 0.4f, 1400);
    ASSERT_EQ (history.size(), 1);

    history.undo();
    EXPECT_FLOAT_EQ (changer.values[3], 0.1f);
    history.redo();
    EXPECT_FLOAT_EQ (changer.values[3], 0.4f);
    EXPECT_EQ (changer.gestures, 0);
}

TEST_F (ActionHistoryTest, EachMeldRenewsTheWindow)
{
    // Ten changes 400 ms apart span 3600 ms. They stay one entry only because the window is
    // measured from the latest meld and not from the first change.
    for (std::uint32_t t = 0; t < 10; ++t)
        addChange (3, 0.0f, 0.1f * static_cast<float> (t), 1000 + t * 400);
    EXPECT_EQ (history.size(), 1);
}

TEST_F (ActionHistoryTest, SlowChangesOrOtherParametersMakeSeparateEntries)
{
    // Gaps of 600 ms are too long to meld.
    addChange (3, 0.1f, 0.2f, 1000);
    addChange (3, 0.2f, 0.3f, 1600);
    addChange (3, 0.3f, 0.4f, 2200);
    EXPECT_EQ (history.size(), 3);

    // Only 100 ms after the last change, so here it is the other parameter that prevents melding.
    addChange (4, 0.0f, 0.5f, 2300);
    EXPECT_EQ (history.size(), 4);
}

TEST_F (ActionHistoryTest, MeldingAcrossTheCounterWrapKeepsTheWindow)
{
    // Unsigned subtraction gives 0x100 - 0xffffff00 = 0x200, which is outside the window. Taking
    // the smaller counter for the earlier time would wrongly meld the two.
    addChange (3, 0.1f, 0.2f, 0xffffff00u);
    addChange (3, 0.2f, 0.3f, 0x00000100u); // 512 ms later, after the wrap
    EXPECT_EQ (history.size(), 2);
}

TEST_F (ActionHistoryTest, AddingAfterUndoDiscardsTheRedoSideWithoutMelding)
{
    addChange (3, 0.1f, 0.2f, 1000);
    addChange (4, 0.1f, 0.2f, 1100);
    // The entry for parameter 4 is now on the redo side. The next change has the same parameter
    // and comes 100 ms later, but must replace that entry and not meld with it.
    history.undo();
    addChange (4, 0.1f, 0.9f, 1200);
    EXPECT_EQ (history.size(), 2);
    EXPECT_FALSE (history.canRedo());
    EXPECT_TRUE (history.canUndo());
}

TEST_F (ActionHistoryTest, UndoingEverythingClearsTheModifiedFlag)
{
    addChange (3, 0.1f, 0.2f, 1000);
    // Set by hand so that the undo has something to clear.
    flag.setModified (true);
    history.undo();
    EXPECT_FALSE (flag.isModified());

    history.redo();
    EXPECT_TRUE (flag.isModified());
}

TEST_F (ActionHistoryTest, AnActionWhoseUndoThrowsMovesToTheRedoSide)
{
    history.add (std::make_shared<ThrowingUndoAction>(), false);
    flag.setModified (true);

    // The exception must not leave undo. The cursor moves past the entry all the same, but the
    // flag stays set although nothing is left to undo.
    history.undo();
    EXPECT_TRUE (history.canRedo());
    EXPECT_FALSE (history.canUndo());
    EXPECT_TRUE (flag.isModified());
}

TEST_F (ActionHistoryTest, RewindAndReturnLeaveEntriesAndCursorAsBefore)
{
    addChange (3, 0.1f, 0.2f, 1000);
    addChange (4, 0.1f, 0.2f, 2000);
    history.undo();

    // The argument is a cursor position. The cursor stood at 1 of 2 after the undo, so rewinding
    // to 0 and then to 1 brings back that state with both entries.
    history.rewind (0);
    EXPECT_FALSE (history.canUndo());
    EXPECT_TRUE (history.canRedo());
    EXPECT_EQ (history.cursorIndex(), 0);

    history.rewind (1);
    EXPECT_EQ (history.cursorIndex(), 1);
    EXPECT_EQ (history.size(), 2);
    EXPECT_TRUE (history.canUndo());
    EXPECT_TRUE (history.canRedo());
}

TEST_F (ActionHistoryTest, SnapshotRestoresEntriesAndCountsSinceSaved)
{
    addChange (3, 0.1f, 0.2f, 1000);
    // Without a saved position the count runs from the start of the history.
    EXPECT_EQ (history.countSinceSaved(), 1);

    history.savePosition();
    addChange (4, 0.1f, 0.2f, 2000);
    addChange (5, 0.1f, 0.2f, 3000);
    EXPECT_EQ (history.countSinceSaved(), 2);

    // Restoring drops the two later entries and also uses up the snapshot.
    history.restorePosition();
    EXPECT_EQ (history.size(), 1);
    EXPECT_EQ (history.cursorIndex(), 1);

    // A second restore finds the snapshot empty: the cursor must stay inside it.
    history.restorePosition();
    EXPECT_EQ (history.size(), 0);
    EXPECT_FALSE (history.canUndo());
    // With no entries left, undo simply has to return.
    history.undo();
}

TEST_F (ActionHistoryTest, ClearKeepsTheSnapshot)
{
    addChange (3, 0.1f, 0.2f, 1000);
    history.savePosition();
    // Clearing empties the live entries but not the saved ones, which the restore then brings
    // back.
    history.clear();
    EXPECT_FALSE (history.canUndo());
    history.restorePosition();
    EXPECT_EQ (history.size(), 1);
    EXPECT_TRUE (history.canUndo());
}
