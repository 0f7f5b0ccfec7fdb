#pragma once

// Write access to the processor's parameters for widgets, undo actions and
// the document. Every write ends in the parameter model's one change path,
// so a locked parameter ignores it whatever its origin.
class ParameterChanger
{
public:
    virtual ~ParameterChanger() = default;

    // Sets the value at sample offset 0 and tells the host, as a knob move does.
    virtual void setParameterNotifyingHost (int index, float normalized) = 0;
    virtual void beginParameterChangeGesture (int index) = 0;
    virtual void endParameterChangeGesture (int index) = 0;
    // Sets the value without telling the host. Note: index first.
    virtual void setParameterValue (int index, int sampleOffset, float normalized) = 0;
};
