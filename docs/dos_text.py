#!/usr/bin/env python3
"""Writes DOS text files for the packages: CR LF line ends, ASCII only, at
most 80 columns, no tabs.

  dos_text.py doc OUT PAGE...   the manual pages, formatted by mandoc, as one
                                documentation file
  dos_text.py text OUT IN       one plain text file in DOS form

A line that would not fit, or a character outside ASCII, is an error: a DOS
user's editor and TYPE would show it wrongly.
"""
import re
import subprocess
import sys

WIDTH = 80
RULE = "=" * 78


def formatted_page(page):
    text = subprocess.run(["mandoc", "-Tascii", "-O", "width=78", page],
                          check=True, capture_output=True, text=True).stdout
    # mandoc marks bold and underline by overstriking: "x\bx" and "_\bx".
    return re.sub(r".\x08", "", text)


def dos_lines(text, origin):
    lines = []
    for number, line in enumerate(text.expandtabs(8).splitlines(), 1):
        line = line.rstrip()
        if len(line) > WIDTH:
            sys.exit(f"{origin}:{number}: longer than {WIDTH} columns")
        if any(ord(c) > 126 or (ord(c) < 32) for c in line):
            sys.exit(f"{origin}:{number}: not plain ASCII: {line!r}")
        lines.append(line)
    while lines and not lines[-1]:
        lines.pop()
    return lines


def write_dos(path, lines):
    with open(path, "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("ascii"))


def main(argv):
    if len(argv) >= 3 and argv[0] == "doc":
        lines = ["TAMARLIN.DOC: the tamarlin suite (tamarlin, blanker, prefixer, skorvi)",
                 "", "The four manual pages of the suite follow, one after another.", ""]
        for page in argv[2:]:
            lines += [RULE, ""] + dos_lines(formatted_page(page), page) + [""]
        write_dos(argv[1], lines)
    elif len(argv) == 3 and argv[0] == "text":
        with open(argv[2], encoding="ascii") as source:
            write_dos(argv[1], dos_lines(source.read(), argv[2]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
