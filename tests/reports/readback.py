#!/usr/bin/env python3
"""Reads a spreadsheet the program wrote back the way another program would, and prints it as JSON.

readback.py xlsx FILE: {"rows": [[cell, ...], ...], "frozenRows": n, "widths": [w, ...]}, where a
cell is {"t": "n", "v": number, "format": "..."} (a date is a number in a date format) or
{"t": "s", "v": text}; only the standard library's zipfile and XML reader are used.
readback.py csv FILE: {"rows": [[text, ...], ...], "bom": true|false}, read by Python's csv module.
"""
import csv
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
BUILT_IN_FORMATS = {0: "General", 14: "mm-dd-yy"}


def column_index(reference):
    letters = re.match(r"[A-Z]+", reference).group(0)
    index = 0
    for letter in letters:
        index = index * 26 + ord(letter) - ord("A") + 1
    return index - 1


def read_xlsx(path):
    with zipfile.ZipFile(path) as book:
        strings = []
        if "xl/sharedStrings.xml" in book.namelist():
            for item in ET.fromstring(book.read("xl/sharedStrings.xml")).findall("m:si", NS):
                strings.append("".join(t.text or "" for t in item.iter("{%s}t" % NS["m"])))
        styles = ET.fromstring(book.read("xl/styles.xml"))
        formats = dict(BUILT_IN_FORMATS)
        for fmt in styles.findall("m:numFmts/m:numFmt", NS):
            formats[int(fmt.get("numFmtId"))] = fmt.get("formatCode")
        cell_formats = [formats.get(int(xf.get("numFmtId", "0")), "General")
                        for xf in styles.findall("m:cellXfs/m:xf", NS)]
        sheet = ET.fromstring(book.read("xl/worksheets/sheet1.xml"))
        rows = []
        for row in sheet.findall("m:sheetData/m:row", NS):
            cells = []
            for cell in row.findall("m:c", NS):
                position = column_index(cell.get("r"))
                while len(cells) < position:
                    cells.append(None)
                value = cell.find("m:v", NS)
                if cell.get("t") == "s":
                    cells.append({"t": "s", "v": strings[int(value.text)]})
                elif cell.get("t") == "inlineStr":
                    cells.append({"t": "s", "v": "".join(t.text or "" for t in cell.iter("{%s}t" % NS["m"]))})
                else:
                    cells.append({"t": "n", "v": float(value.text),
                                  "format": cell_formats[int(cell.get("s", "0"))]})
            rows.append(cells)
        pane = sheet.find("m:sheetViews/m:sheetView/m:pane", NS)
        frozen = int(float(pane.get("ySplit", "0"))) if pane is not None and pane.get("state") == "frozen" else 0
        widths = [float(col.get("width")) for col in sheet.findall("m:cols/m:col", NS)]
        return {"rows": rows, "frozenRows": frozen, "widths": widths}


def read_csv(path):
    with open(path, "rb") as raw:
        bom = raw.read(3) == b"\xef\xbb\xbf"
    with open(path, newline="", encoding="utf-8-sig") as text:
        return {"rows": list(csv.reader(text, delimiter=";")), "bom": bom}


if __name__ == "__main__":
    kind, path = sys.argv[1], sys.argv[2]
    print(json.dumps(read_xlsx(path) if kind == "xlsx" else read_csv(path), ensure_ascii=False))
