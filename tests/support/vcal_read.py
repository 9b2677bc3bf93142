"""Reads a calendar file with python3-vobject and prints what it understood, in the form of
vcal_reader: one line per property, "COMPONENT.NAME", a tab, the value's UTF-8 bytes in hex.

vobject's own line reader does the reading: unfolding, quoted-printable soft line breaks
(allowQP=True, as vCalendar 1.0 asks) and the charset. Its component reader is not used: it
knows no vCalendar 1.0 and applies iCalendar's rules to the text of a VERSION:1.0 file (a
comma ends the value, a backslash escapes), which vCalendar 1.0 does not have.
"""
import io
import sys

from vobject import base


def main(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8")
    components = []
    for logical, number in base.getLogicalLines(io.StringIO(text), allowQP=True):
        line = base.textLineToContentLine(logical, number)
        if line.name == "BEGIN":
            components.append(line.value.upper())
        elif line.name == "END":
            components.pop()
        else:
            owner = components[-1] if components else ""
            print("%s.%s\t%s" % (owner, line.name, line.value.encode("utf-8").hex()))


if __name__ == "__main__":
    main(sys.argv[1])
