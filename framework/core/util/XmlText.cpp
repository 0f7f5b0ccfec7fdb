/*
 * Writes plain values into XML as text elements and reads them back with a fallback. The writers
 * turn each value into a string and end in the string overload of addTextChild or addText. The
 * number and bool readers all go through readSubText, which looks at the first sub-element only
 * and hands its text to one of the small converters; the string readers have their own path,
 * because they treat an empty element differently.
 */
#include "framework/core/util/XmlText.h"

namespace
{
juce::String boolText (bool value)
{
    return value ? "true" : "false";
}

// A sub-element that is a tag rather than text reads as an empty string, so nested markup is never
// taken for a value.
juce::String textOf (const juce::XmlElement& subElement)
{
    return subElement.isTextElement() ? subElement.getText() : juce::String();
}

// The default is ignored: it is there to fit the converter signature of readSubText. Text without
// a leading number gives 0, as in the two converters below.
int toInt (const juce::String& text, int)
{
    return text.getIntValue();
}
juce::int64 toInt64 (const juce::String& text, juce::int64)
{
    return text.getLargeIntValue();
}
double toDouble (const juce::String& text, double)
{
    return text.getDoubleValue();
}

// The one converter that uses the default. The comparison is exact, so "True" or " true" gives the
// default.
bool toBool (const juce::String& text, bool defaultValue)
{
    if (text == "true" || text == "1")
        return true;

    if (text == "false" || text == "0")
        return false;

    return defaultValue;
}

// Converts the holder's first sub-element; the default when there is no
// holder or it holds nothing.
template <typename Value>
Value readSubText (const juce::XmlElement* holder, Value defaultValue, Value (*convert) (const juce::String&, Value))
{
    // The default is used here only when there is nothing to convert. For <Tag><Other/></Tag> the
    // converter still runs, on an empty string, so an int reads as 0 while a bool falls back to
    // its default.
    if (holder != nullptr)
        if (auto* subElement = holder->getFirstChildElement())
            return convert (textOf (*subElement), defaultValue);

    return defaultValue;
}
} // namespace

// Appends a new child on each call and replaces none. After two calls with the same tag, the
// getters still find the first.
void addTextChild (juce::XmlElement& element, const juce::String& tagName, const juce::String& value)
{
    element.createNewChildElement (tagName)->addTextElement (value);
}

// Needed for string literals: without this overload a const char* would convert to bool rather
// than to juce::String, and "abc" would be stored as "true".
void addTextChild (juce::XmlElement& element, const juce::String& tagName, const char* value)
{
    addTextChild (element, tagName, juce::String (value));
}

void addTextChild (juce::XmlElement& element, const juce::String& tagName, int value)
{
    addTextChild (element, tagName, juce::String (value));
}

void addTextChild (juce::XmlElement& element, const juce::String& tagName, juce::int64 value)
{
    addTextChild (element, tagName, juce::String (value));
}

void addTextChild (juce::XmlElement& element, const juce::String& tagName, double value)
{
    addTextChild (element, tagName, juce::String (value));
}

void addTextChild (juce::XmlElement& element, const juce::String& tagName, bool value)
{
    addTextChild (element, tagName, boolText (value));
}

juce::String getChildText (const juce::XmlElement& element, const juce::String& tagName,
                           const juce::String& defaultText)
{
    auto* child = element.getChildByName (tagName);

    if (child == nullptr)
        return defaultText;

    // A child that exists but is empty gives "", not the default, unlike the number and bool
    // getters.
    return getElementText (*child);
}

int getChildInt (const juce::XmlElement& element, const juce::String& tagName, int defaultValue)
{
    // A missing child arrives in readSubText as a null holder, which gives the default; the three
    // getters below rely on the same.
    return readSubText (element.getChildByName (tagName), defaultValue, toInt);
}

juce::int64 getChildInt64 (const juce::XmlElement& element, const juce::String& tagName, juce::int64 defaultValue)
{
    return readSubText (element.getChildByName (tagName), defaultValue, toInt64);
}

double getChildDouble (const juce::XmlElement& element, const juce::String& tagName, double defaultValue)
{
    return readSubText (element.getChildByName (tagName), defaultValue, toDouble);
}

bool getChildBool (const juce::XmlElement& element, const juce::String& tagName, bool defaultValue)
{
    return readSubText (element.getChildByName (tagName), defaultValue, toBool);
}

juce::String getElementText (const juce::XmlElement& element)
{
    auto* subElement = element.getFirstChildElement();
    return subElement != nullptr ? textOf (*subElement) : juce::String();
}

int getElementInt (const juce::XmlElement& element, int defaultValue)
{
    // The holder is the element itself and so never null; the default is left for an element with
    // no sub-elements.
    return readSubText (&element, defaultValue, toInt);
}

juce::int64 getElementInt64 (const juce::XmlElement& element, juce::int64 defaultValue)
{
    return readSubText (&element, defaultValue, toInt64);
}

double getElementDouble (const juce::XmlElement& element, double defaultValue)
{
    return readSubText (&element, defaultValue, toDouble);
}

bool getElementBool (const juce::XmlElement& element, bool defaultValue)
{
    return readSubText (&element, defaultValue, toBool);
}

// The text goes after whatever the element already holds. The getElement functions read the first
// sub-element only, so text added behind another is not read back by them.
void addText (juce::XmlElement& element, const juce::String& value)
{
    element.addTextElement (value);
}

// Keeps literals away from the bool overload, as in addTextChild.
void addText (juce::XmlElement& element, const char* value)
{
    addText (element, juce::String (value));
}

void addText (juce::XmlElement& element, int value)
{
    addText (element, juce::String (value));
}

void addText (juce::XmlElement& element, double value)
{
    addText (element, juce::String (value));
}

void addText (juce::XmlElement& element, bool value)
{
    addText (element, boolText (value));
}

// Only the tag counts, so an empty child is found too.
bool hasChildElement (const juce::XmlElement& element, const juce::String& tagName)
{
    return element.getChildByName (tagName) != nullptr;
}

juce::XmlElement* findChildWithAttribute (const juce::XmlElement& element, const juce::String& tagName,
                                          const juce::String& attributeName, const juce::String& value)
{
    // A missing attribute reads as an empty string, so without the hasAttribute test a search for
    // "" would match children that lack the attribute. The result still belongs to the parent
    // element.
    for (auto* child : element.getChildWithTagNameIterator (tagName))
        if (child->hasAttribute (attributeName) && child->getStringAttribute (attributeName) == value)
            return child;

    return nullptr;
}
