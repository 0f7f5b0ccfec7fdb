/*
 * Saves a group's members into a "Parameters" child and builds one compound action that sets them
 * again. Both directions walk the elements in the order they were added and leave the stored form
 * to each element. The element defined here ties one parameter to one attribute: the reader
 * supplies its present and default values, and changes go through the action built around the
 * changer.
 */
#include "framework/presets/PartsetDescriptor.h"

#include "framework/core/parameters/ParameterReader.h"
#include "framework/core/actions/ParameterActions.h"
#include "framework/presets/ParameterValue.h"

namespace
{
class ParamElement : public PartsetDescriptor::Element
{
public:
    ParamElement (int parameterIndex, const juce::String& parameterId, ParameterReader& parameterReader,
                  ParameterChanger& parameterChanger)
        : index (parameterIndex),
          id (parameterId),
          reader (parameterReader),
          changer (parameterChanger)
    {
    }

    std::unique_ptr<AbstractAction> makeLoadAction (const juce::XmlElement& parameters) override
    {
        // An attribute that is missing or not finite gives the parameter's default, not its
        // present value, so loading the same partset does not depend on what was set before.
        const float target = readParameterValue (parameters, id).value_or (reader.getDefaultNormalized (index));
        // The present value is sampled now, while the action is built, not when it is performed.
        return makeParamChangeAction (changer, index, reader.getNormalized (index), target);
    }

    bool write (juce::XmlElement& parameters) override
    {
        parameters.setAttribute (id, static_cast<double> (reader.getNormalized (index)));
        return true;
    }

private:
    const int index;
    const juce::String id;
    // Neither the reader nor the changer is owned; both must outlive the element.
    ParameterReader& reader;
    ParameterChanger& changer;
};
} // namespace

PartsetDescriptor::PartsetDescriptor (const juce::String& partsetName, const juce::String& browserTitle, int browserX,
                                      int browserY)
    : name (partsetName),
      title (browserTitle),
      x (browserX),
      y (browserY)
{
}

void PartsetDescriptor::addElement (std::unique_ptr<Element> element)
{
    elements.push_back (std::move (element));
}

bool PartsetDescriptor::writeParameters (juce::XmlElement& partset) const
{
    // The child is attached before any member writes, so after a false return the partset holds an
    // incomplete "Parameters" element.
    auto* parameters = partset.createNewChildElement ("Parameters");
    for (const auto& element : elements)
        if (! element->write (*parameters))
            return false;
    return true;
}

std::unique_ptr<CompoundAction> PartsetDescriptor::makeLoadAction (const juce::XmlElement& partset) const
{
    const auto* parameters = partset.getChildByName ("Parameters");
    // Null means there was nothing to read. An empty "Parameters" element still gives an action,
    // in which each parameter goes to its default.
    if (parameters == nullptr)
        return nullptr;

    auto action = std::make_unique<CompoundAction>();
    for (const auto& element : elements)
        if (auto member = element->makeLoadAction (*parameters))
            action->add (std::shared_ptr<AbstractAction> (std::move (member)));
    return action;
}

namespace partset
{
std::unique_ptr<PartsetDescriptor::Element> makeParameterElement (int index, const juce::String& id,
                                                                  ParameterReader& reader, ParameterChanger& changer)
{
    return std::make_unique<ParamElement> (index, id, reader, changer);
}
}
