#!/usr/bin/env python3
"""Seeds for the preferences reader's fuzzer: a preferences file as the
program writes it, one with XML values held as elements as JUCE wrote them,
and files that crash or hang JUCE's own parser."""
import os
import sys

MARK = "\ufeff"


def nested(levels):
    return "<a>" * levels + "</a>" * levels


def main():
    out = sys.argv[1]
    written = ('<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<PROPERTIES>\r\n'
               '  <VALUE name="Version" val="1.8.1"/>\r\n'
               '  <VALUE name="Author" val="Ann &amp; &lt;Bob&gt;&#10;"/>\r\n'
               '  <VALUE name="Favourites" val="[Fact]/3,[User]/Dub/Tape.xml"/>\r\n'
               '  <VALUE name="UiScale" val="1.25"/>\r\n'
               '</PROPERTIES>\r\n')
    elements = ('<PROPERTIES><VALUE name="Mappings"><MIDI-MAPPINGS Mode="Per-channel">'
                '<MAPPING Id="Mix" Cc="7" Channel="1"/></MIDI-MAPPINGS></VALUE>'
                '<VALUE name="RecentPresets"><RECENT><PRESET Url="[User]/a.xml"/></RECENT></VALUE>'
                '<VALUE name="Text">plain</VALUE></PROPERTIES>')
    # Values held as mixed content, a malformed file, an instruction inside
    # an element and deep nesting after a byte-order mark, and a value nested
    # just past the reader's limit (300 levels: the 30,000 that overflow
    # JUCE's stack are a unit test, and a seed that large slows every run).
    hostile = ['<PROPERTIES><VALUE name="Author"><a>x<b><c/></b></a></VALUE></PROPERTIES>',
               '<PROPERTIES><VALUE name="a">x<b><c/>',
               MARK + '<PROPERTIES><??>>',
               MARK + nested(300),
               '<PROPERTIES><VALUE name="Kept" val="1"/><VALUE name="Deep">' + nested(257) + '</VALUE></PROPERTIES>',
               '<PROPERTIES><VALUE name="a">&#x',
               '<PROPERTIES><VALUE name="Author" val="Ann"/><?pi?>x</PROPERTIES>']
    for i, text in enumerate([written, elements] + hostile):
        with open(os.path.join(out, "preferences-%d" % i), "wb") as f:
            f.write(text.encode("utf-8"))


if __name__ == "__main__":
    main()
