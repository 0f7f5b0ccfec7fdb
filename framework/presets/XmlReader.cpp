#include "framework/presets/XmlReader.h"

#include <boost/locale/utf.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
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

juce::String textOf (const char* utf8)
{
    return juce::String (juce::CharPointer_UTF8 (utf8));
}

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
        for (auto child = level.source.last_child(); child; child = child.previous_sibling())
        {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            {
                level.target->prependChildElement (juce::XmlElement::createTextElement (textOf (child.value())));
                continue;
            }
            if (child.type() != pugi::node_element)
                continue;
            if (level.depth >= maxDepth)
                return false;

            auto* element = new juce::XmlElement (textOf (child.name()));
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
            if (names.insert (attribute.name()).second && names.size() > static_cast<std::size_t> (maxAttributeNames))
                return false;

            const juce::Identifier name (textOf (attribute.name()));
            if (target.hasAttribute (name.toString()))
                return false;
            target.setAttribute (name, textOf (attribute.value()));
        }
        return true;
    }

    std::unordered_set<std::string> names;
};

bool isHexDigit (char c)
{
    return std::isxdigit (static_cast<unsigned char> (c)) != 0;
}

bool isDigit (char c)
{
    return std::isdigit (static_cast<unsigned char> (c)) != 0;
}

bool isNameChar (char c)
{
    return std::isalnum (static_cast<unsigned char> (c)) != 0 || c == '_' || c == ':' || c == '.' || c == '-';
}

// JUCE reads up to 8 hexadecimal or 12 decimal digits, or a name, and then
// steps over one more character, whatever it is.
bool startsCompleteReference (std::string_view text)
{
    std::size_t digits = 0;
    std::size_t at = 1;
    if (text.substr (0, 3) == "&#x" || text.substr (0, 3) == "&#X")
    {
        for (at = 3; at < text.size() && isHexDigit (text[at]); ++at)
            ++digits;
        return digits >= 1 && digits <= 8 && at < text.size() && text[at] == ';';
    }
    if (text.substr (0, 2) == "&#")
    {
        for (at = 2; at < text.size() && isDigit (text[at]); ++at)
            ++digits;
        return digits >= 1 && digits <= 12 && at < text.size() && text[at] == ';';
    }
    if (at >= text.size() || isDigit (text[at]) || ! isNameChar (text[at]))
        return false;
    while (at < text.size() && isNameChar (text[at]))
        ++at;
    return at < text.size() && text[at] == ';';
}
} // namespace

std::unique_ptr<juce::XmlElement> parse (const char* utf8, std::size_t size)
{
    if (utf8 == nullptr)
        return nullptr;

    const auto length = static_cast<std::size_t> (std::find (utf8, utf8 + size, '\0') - utf8);
    if (length > static_cast<std::size_t> (std::numeric_limits<int>::max()) || ! isStrictUtf8 (utf8, length))
        return nullptr;

    pugi::xml_document document;
    if (! document.load_buffer (utf8, length, parseOptions, pugi::encoding_utf8))
        return nullptr;

    const auto root = document.document_element();
    if (! root)
        return nullptr;
    return TreeBuilder().build (root);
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
        const auto character = utf::utf_traits<char>::decode (at, end);
        if (character == utf::illegal || character == utf::incomplete)
            return false;
    }
    return true;
}

bool isSafeForJuceParser (const juce::String& text)
{
    // JUCE's parser gives up at once on text that does not open with a tag.
    const auto trimmed = text.trimStart();
    if (! trimmed.startsWithChar ('<'))
        return true;

    const std::string whole = trimmed.toStdString();
    std::string_view rest (whole);
    if (rest.find_first_of ("?!&") == std::string_view::npos && std::count (rest.begin(), rest.end(), '<') <= maxDepth)
        return true;

    if (parse (text) == nullptr)
        return false;

    if (rest.substr (0, 5) == "<?xml")
    {
        const auto end = rest.find ("?>");
        rest.remove_prefix (end == std::string_view::npos ? rest.size() : end + 2);
    }

    if (rest.find ("<?") != std::string_view::npos || rest.find ("<!DOCTYPE") != std::string_view::npos)
        return false;

    for (auto at = rest.find ('&'); at != std::string_view::npos; at = rest.find ('&', at + 1))
        if (! startsCompleteReference (rest.substr (at)))
            return false;
    return true;
}
} // namespace xmlreader
