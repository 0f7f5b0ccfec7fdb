/*
 * Implements the parameter change as a pair of stored values, either of which is sent through the
 * changer inside its own gesture. The factory only builds the action; nothing is applied until
 * perform() or undo() is called.
 */
#include "framework/core/actions/ParameterActions.h"

#include "framework/core/parameters/ParameterChanger.h"
#include "framework/core/actions/MeldableAction.h"

namespace
{
class ParamChangeAction final : public MeldableAction
{
public:
    ParamChangeAction (ParameterChanger& changerToUse, int parameterIndex, float before, float after)
        : changer (changerToUse),
          index (parameterIndex),
          oldValue (before),
          newValue (after)
    {
    }

    bool perform() override
    {
        apply (newValue);
        return true;
    }

    bool undo() override
    {
        apply (oldValue);
        return true;
    }

    bool canMeldWith (const MeldableAction& later) const override
    {
        const auto* other = dynamic_cast<const ParamChangeAction*> (&later);
        return other != nullptr && other->index == index;
    }

    void meld (const MeldableAction& later) override
    {
        // Only the end value moves on: melding 0.2 to 0.3 with 0.3 to 0.5 leaves 0.2 to 0.5. The
        // cast is unchecked, so canMeldWith must have accepted the action.
        newValue = static_cast<const ParamChangeAction&> (later).newValue;
    }

private:
    void apply (float value)
    {
        changer.beginParameterChangeGesture (index);
        changer.setParameterNotifyingHost (index, value);
        changer.endParameterChangeGesture (index);
    }

    // Held by reference, so the changer must outlive every action that refers to it.
    ParameterChanger& changer;
    int index;
    float oldValue;
    float newValue;
};
}

std::unique_ptr<AbstractAction> makeParamChangeAction (ParameterChanger& changer, int index, float oldValue,
                                                       float newValue)
{
    return std::make_unique<ParamChangeAction> (changer, index, oldValue, newValue);
}
