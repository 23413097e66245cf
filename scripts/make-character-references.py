#!/usr/bin/env python3
"""Writes the table of HTML's named character references as a C++ source, from Python's own
copy of that table (html.entities.html5), sorted by name for a binary search.

Usage: scripts/make-character-references.py > src/harvest/template/NamedCharacterReferences.cpp
The output is committed; the build does not run this script.
"""

import html.entities
import sys


def cpp_literal(text):
    """A C++ string literal of the text's UTF-8 bytes: printable ASCII as it is, any other
    byte as a three-digit octal escape (which never takes a following digit along)."""
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 0x20 <= byte < 0x7F:
            out.append(char)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def main():
    names = sorted(html.entities.html5, key=lambda name: name.encode("ascii"))
    out = sys.stdout
    out.write("// Made by scripts/make-character-references.py from Python's html.entities.html5;\n")
    out.write("// do not edit by hand.\n\n")
    out.write('#include "harvest/template/NamedCharacterReferences.h"\n\n')
    out.write("namespace qorvane::harvest {\n")
    out.write("namespace {\n\n")
    out.write("// clang-format off\n")
    out.write("constexpr NamedCharacterReference kReferences[] = {\n")
    for name in names:
        out.write("    {%s, %s},\n" % (cpp_literal(name), cpp_literal(html.entities.html5[name])))
    out.write("};\n")
    out.write("// clang-format on\n\n")
    out.write("}  // namespace\n\n")
    out.write("std::span<const NamedCharacterReference> NamedCharacterReferences() {\n")
    out.write("  return kReferences;\n")
    out.write("}\n\n")
    out.write("}  // namespace qorvane::harvest\n")


if __name__ == "__main__":
    main()
