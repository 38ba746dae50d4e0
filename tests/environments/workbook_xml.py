#!/usr/bin/env python3
"""Prints a workbook's parts (every member of the .xlsx file, in name order) as text, less the
dates of its document properties, so that two workbooks written at different times compare
equal when their contents are. A file that is no workbook is printed as it is.

    workbook_xml.py WORKBOOK
"""
import re
import sys
import zipfile

DATES = re.compile(rb"<dcterms:(created|modified)[^>]*>[^<]*</dcterms:\1>")

if not zipfile.is_zipfile(sys.argv[1]):
    with open(sys.argv[1], "rb") as other:
        sys.stdout.buffer.write(other.read())
    sys.exit(0)

with zipfile.ZipFile(sys.argv[1]) as workbook:
    for name in sorted(workbook.namelist()):
        part = workbook.read(name)
        if name == "docProps/core.xml":
            part = DATES.sub(b"", part)
        sys.stdout.buffer.write(b"== " + name.encode() + b"\n" + part + b"\n")
