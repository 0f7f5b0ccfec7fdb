#pragma once

#include <juce_core/juce_core.h>

// Plain values stored as text in XML: a value lives in a child element whose
// only sub-element is a text element, as in <Tag>value</Tag>. Child lookups
// use juce::XmlElement's own tag-name matching. Booleans are written as
// "true" or "false" and read from "true", "1", "false" or "0" only.

void addTextChild (juce::XmlElement& element, const juce::String& tagName, const juce::String& value);
void addTextChild (juce::XmlElement& element, const juce::String& tagName, const char* value);
void addTextChild (juce::XmlElement& element, const juce::String& tagName, int value);
void addTextChild (juce::XmlElement& element, const juce::String& tagName, juce::int64 value);
void addTextChild (juce::XmlElement& element, const juce::String& tagName, double value);
void addTextChild (juce::XmlElement& element, const juce::String& tagName, bool value);

// The default when there is no such child; "" when the child holds no text.
juce::String getChildText (const juce::XmlElement& element, const juce::String& tagName,
                           const juce::String& defaultText);

// The named child's text converted; the default when the child is missing
// or empty, and for a bool also when the text is none of the four spellings.
int getChildInt (const juce::XmlElement& element, const juce::String& tagName, int defaultValue);
juce::int64 getChildInt64 (const juce::XmlElement& element, const juce::String& tagName, juce::int64 defaultValue);
double getChildDouble (const juce::XmlElement& element, const juce::String& tagName, double defaultValue);
bool getChildBool (const juce::XmlElement& element, const juce::String& tagName, bool defaultValue);

// The same readings of the element's own first sub-element.
juce::String getElementText (const juce::XmlElement& element);
int getElementInt (const juce::XmlElement& element, int defaultValue);
juce::int64 getElementInt64 (const juce::XmlElement& element, juce::int64 defaultValue);
double getElementDouble (const juce::XmlElement& element, double defaultValue);
bool getElementBool (const juce::XmlElement& element, bool defaultValue);

// Appends a text element to the element itself.
void addText (juce::XmlElement& element, const juce::String& value);
void addText (juce::XmlElement& element, const char* value);
void addText (juce::XmlElement& element, int value);
void addText (juce::XmlElement& element, double value);
void addText (juce::XmlElement& element, bool value);

bool hasChildElement (const juce::XmlElement& element, const juce::String& tagName);

// The first child of that tag whose attribute equals the value exactly
// (case-sensitive); nullptr when there is none.
juce::XmlElement* findChildWithAttribute (const juce::XmlElement& element, const juce::String& tagName,
                                          const juce::String& attributeName, const juce::String& value);
