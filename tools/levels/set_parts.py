#!/usr/bin/env python3
"""set_parts.py -- builds level set files from the shipped set and parts of it.

A part is a file of <record> elements in the shipped set's format (a <levels> root is optional),
meant to follow a given level number.

  set_parts.py trial FIRST PART.xml OUT.xml
      OUT holds the shipped levels, then copies of level 1 (named "Filler") up to FIRST - 1, then
      the part's levels from FIRST on: a set in which the part's levels play at their own numbers.
  set_parts.py append PART.xml [PART.xml ...]
      Appends the parts' levels, in the order given, to the shipped set in place.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MAIN = os.path.join(HERE, "..", "..", "assets", "levels", "Levels_XML_150.xml")
RECORD = re.compile(r"[ \t]*<record>.*?</record>[ \t]*\n?", re.S)


def strip_comments_outside_records(text):
    # The file's header comment mentions "<record>"; only real elements count.
    body = text.split("<levels>", 1)[1] if "<levels>" in text else text
    return body


def records(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    found = RECORD.findall(strip_comments_outside_records(text))
    if not found:
        sys.exit("%s: no <record> elements" % path)
    return [r if r.endswith("\n") else r + "\n" for r in found]


def main_parts():
    with open(MAIN, encoding="utf-8") as f:
        text = f.read()
    end = text.rindex("</levels>")
    return text[:end], text[end:]


def trial(first, part, out):
    head, tail = main_parts()
    have = len(records(MAIN))
    if first <= have:
        sys.exit("the shipped set already has %d levels; the part starts at %d" % (have, first))
    filler = re.sub(r"<!--.*?-->\s*", "", records(MAIN)[0], flags=re.S)
    filler = re.sub(r"<name>.*?</name>", "<name>Filler</name>", filler)
    with open(out, "w", encoding="utf-8") as f:
        f.write(head)
        f.write(filler * (first - 1 - have))
        f.write("".join(records(part)))
        f.write(tail)


def append(parts):
    head, tail = main_parts()
    added = "".join("".join(records(p)) for p in parts)
    with open(MAIN, "w", encoding="utf-8") as f:
        f.write(head + added + tail)


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "trial":
        trial(int(sys.argv[2]), sys.argv[3], sys.argv[4])
    elif len(sys.argv) >= 3 and sys.argv[1] == "append":
        append(sys.argv[2:])
    else:
        sys.exit(__doc__)
