/*
 * Turns XML text from outside into a JUCE element tree or a flat list of entries. Both ways run
 * the bytes through checkedText and load before they make a single JUCE string. parse() then has a
 * TreeBuilder copy the document element level by level, while parseEntries() copies only the
 * children of the root and writes the first node inside each one back as text. A refusal at any
 * step gives null or nothing, so callers do not see half a document.
 */
#include "framework/presets/XmlReader.h"

#include <boost/locale/utf.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace xmlreader
{
namespace
{
// Attribute values keep their line breaks and tabs, as JUCE's parser keeps
// them; processing instructions, comments and the document type are skipped.
constexpr unsigned int parseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol;

// Needs a zero-terminated string. pugixml's name() and value() give one even where there is none
// to give: an empty string, not null.
juce::String textOf (const char* utf8)
{
    return juce::String (juce::CharPointer_UTF8 (utf8));
}

// Copies a pugixml element with a stack of its own in place of recursion. The top element owns all
// that is attached below it, so when a build fails the part-built tree is freed with it; Level
// holds plain pointers into that tree. Use one builder per document, since the count of names
// carries on from element to element.
class TreeBuilder
{
public:
    std::unique_ptr<juce::XmlElement> build (const pugi::xml_node& root)
    {
        auto top = std::make_unique<juce::XmlElement> (textOf (root.name()));
        if (! copyAttributes (root, *top))
            return nullptr;

        std::vector<Level> pending { { root, top.get(), 1 } };
        while (! pending.empty())
        {
            // Taken by value, because pop_back destroys the slot and buildChildren pushes onto the
            // same vector.
            const auto level = pending.back();
            pending.pop_back();
            if (! buildChildren (level, pending))
                return nullptr;
        }
        return top;
    }

private:
    struct Level
    {
        pugi::xml_node source;
        juce::XmlElement* target;
        int depth;
    };

    // JUCE appends a child by walking the whole list; prepending from the
    // last child keeps a wide element linear.
    bool buildChildren (const Level& level, std::vector<Level>& pending)
    {
        // Going backwards and prepending leaves the children in document order. The order in which
        // they are pushed does not matter for the tree, as each level carries its own target.
        for (auto child = level.source.last_child(); child; child = child.previous_sibling())
        {
            // CDATA becomes an ordinary text element, and neighbouring pieces of text and CDATA
            // stay separate elements.
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            {
                level.target->prependChildElement (juce::XmlElement::createTextElement (textOf (child.value())));
                continue;
            }
            if (child.type() != pugi::node_element)
                continue;
            // The root has depth 1, so an element at depth 256 is still built but an element
            // inside it fails the whole build. Text at that depth was handled above and passes.
            if (level.depth >= maxDepth)
                return false;

            auto* element = new juce::XmlElement (textOf (child.name()));
            // Attached before its attributes are copied: from here on the parent owns it, so the
            // failure return below leaks nothing.
            level.target->prependChildElement (element);
            if (! copyAttributes (child, *element))
                return false;
            pending.push_back ({ child, element, level.depth + 1 });
        }
        return true;
    }

    bool copyAttributes (const pugi::xml_node& source, juce::XmlElement& target)
    {
        for (auto attribute = source.first_attribute(); attribute; attribute = attribute.next_attribute())
        {
            // Only a name new to the document can fail here: the 1024th distinct name passes and
            // the 1025th ends the build. The test comes before the Identifier is made, because
            // making one enters the name in JUCE's pool for good.
            if (names.insert (attribute.name()).second && names.size() > static_cast<std::size_t> (maxAttributeNames))
                return false;

            const juce::Identifier name (textOf (attribute.name()));
            // pugixml accepts a repeated attribute and setAttribute would overwrite the first
            // value, so the repeat has to be caught here.
            if (target.hasAttribute (name.toString()))
                return false;
            target.setAttribute (name, textOf (attribute.value()));
        }
        return true;
    }

    // Every distinct attribute name met so far, in all elements of the document.
    std::unordered_set<std::string> names;
};

// Strict UTF-8 text up to its first zero byte, without a leading byte-order
// mark; empty when the text is not strict UTF-8 or too long for JUCE.
std::string_view checkedText (const char* utf8, std::size_t size)
{
    if (utf8 == nullptr)
        return {};

    // Without a zero byte the find stops at the size given, so the length never exceeds it; seven
    // bytes with a zero in fourth place give a length of 3.
    const auto length = static_cast<std::size_t> (std::find (utf8, utf8 + size, '\0') - utf8);
    if (length > static_cast<std::size_t> (std::numeric_limits<int>::max()) || ! isStrictUtf8 (utf8, length))
        return {};

    std::string_view text (utf8, length);
    // A text that is nothing but the mark becomes empty here, and load then refuses it.
    if (text.substr (0, 3) == "\xef\xbb\xbf")
        text.remove_prefix (3);
    return text;
}

// Empty text fails first, which is how a refusal by checkedText reaches the callers. load_buffer
// copies the text, so the document does not depend on the caller's bytes afterwards.
bool load (pugi::xml_document& document, std::string_view text)
{
    return ! text.empty() && document.load_buffer (text.data(), text.size(), parseOptions, pugi::encoding_utf8)
           && document.document_element();
}

// pugixml writes without recursion, whatever the depth.
struct StringWriter : pugi::xml_writer
{
    void write (const void* data, std::size_t size) override { text.append (static_cast<const char*> (data), size); }
    std::string text;
};

// Writes the node with all that is inside it. format_raw adds no indentation or line breaks of its
// own.
juce::String oneLine (const pugi::xml_node& node)
{
    StringWriter writer;
    node.print (writer, "", pugi::format_raw, pugi::encoding_utf8);
    return juce::String::fromUTF8 (writer.text.data(), static_cast<int> (writer.text.size()));
}
} // namespace

std::unique_ptr<juce::XmlElement> parse (const char* utf8, std::size_t size)
{
    pugi::xml_document document;
    if (! load (document, checkedText (utf8, size)))
        return nullptr;
    // The pugixml nodes die with the document at the end of this function; the tree returned holds
    // copies and does not refer to them.
    return TreeBuilder().build (document.document_element());
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    // The bytes as they stand: JUCE measures a string by re-encoding it,
    // which is shorter than the bytes where they are not strict UTF-8.
    const char* const bytes = text.toRawUTF8();
    return parse (bytes, std::strlen (bytes));
}

bool isStrictUtf8 (const char* bytes, std::size_t size)
{
    namespace utf = boost::locale::utf;
    for (const char *at = bytes, *end = bytes + size; at != end;)
    {
        // decode moves the position past the character it read, which is what ends the loop. The
        // bytes C0 80, a long spelling of zero, come back as illegal, and E2 82 at the end of the
        // data as incomplete.
        const auto character = utf::utf_traits<char>::decode (at, end);
        if (character == utf::illegal || character == utf::incomplete)
            return false;
    }
    return true;
}

// The first match wins. A missing attribute and an empty one both give an empty string, so callers
// cannot tell them apart.
juce::String Entry::attribute (const char* name) const
{
    for (const auto& [key, value] : attributes)
        if (key == name)
            return value;
    return {};
}

std::optional<std::vector<Entry>> parseEntries (const char* utf8, std::size_t size, const char* rootTag,
                                                std::size_t maxEntries)
{
    pugi::xml_document document;
    if (! load (document, checkedText (utf8, size)))
        return std::nullopt;

    const auto root = document.document_element();
    if (std::strcmp (root.name(), rootTag) != 0)
        return std::nullopt;

    const auto isElement = [] (const pugi::xml_node& node) { return node.type() == pugi::node_element; };
    const auto children = root.children();
    // Text between the elements is not counted. Exactly maxEntries elements still pass.
    const auto count = static_cast<std::size_t> (std::count_if (children.begin(), children.end(), isElement));
    if (count > maxEntries)
        return std::nullopt;

    std::vector<Entry> entries;
    entries.reserve (count);
    for (const auto& child : children)
    {
        if (! isElement (child))
            continue;

        Entry entry;
        entry.tag = textOf (child.name());
        // Unlike parse(), this does not refuse a repeated attribute: both pairs are kept in order,
        // and Entry::attribute finds the earlier one.
        for (const auto& attribute : child.attributes())
            entry.attributes.emplace_back (textOf (attribute.name()), textOf (attribute.value()));
        // The parse options keep comments and processing instructions out of the document, so the
        // first node is an element or text. Later siblings are not copied: an element followed by
        // text gives the element alone.
        if (const auto first = child.first_child())
        {
            entry.content = oneLine (first);
            entry.contentIsElement = first.type() == pugi::node_element;
        }
        entries.push_back (std::move (entry));
    }
    return entries;
}
} // namespace xmlreader
