"""Prints the cells of a spreadsheet file the way a real reader sees them.

Usage: read_sheet.py FILE   (.xls through xlrd, .xlsx through openpyxl)
Output: "size ROWS COLS", then one line per row, its cells separated by TAB: "e" for an empty
cell, "n" and the number, "s" and the text's UTF-8 bytes in hex. An .xlsx file adds the lines
"freeze CELL", "filter RANGE", "bold" and one 0/1 per header cell, and "widths" and the width
of each column.
"""

import re
import sys

# Control characters in .xlsx texts are stored as _xHHHH_, which Excel turns back on reading;
# openpyxl leaves them in inline strings.
XLSX_ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")


def cell_text(value):
    if value is None or value == "":
        return "e"
    if isinstance(value, (int, float)):
        return "n" + repr(float(value))
    return "s" + value.encode("utf-8").hex()


def print_rows(rows, ncols):
    print("size", len(rows), ncols)
    for row in rows:
        print("\t".join(cell_text(value) for value in row))


def read_xls(path):
    import xlrd

    sheet = xlrd.open_workbook(path).sheet_by_index(0)
    rows = [[sheet.cell_value(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]
    print_rows(rows, sheet.ncols)


def unescape(value):
    if isinstance(value, str):
        return XLSX_ESCAPE.sub(lambda match: chr(int(match.group(1), 16)), value)
    return value


def read_xlsx(path):
    import openpyxl
    from openpyxl.utils import get_column_letter

    sheet = openpyxl.load_workbook(path).worksheets[0]
    rows = [[unescape(cell.value) for cell in row] for row in sheet.iter_rows()]
    print_rows(rows, sheet.max_column)
    print("freeze", sheet.freeze_panes)
    print("filter", sheet.auto_filter.ref)
    print("bold", " ".join("1" if cell.font.b else "0" for cell in sheet[1]))
    widths = [sheet.column_dimensions[get_column_letter(c)].width
              for c in range(1, sheet.max_column + 1)]
    print("widths", " ".join(repr(float(w)) for w in widths))


def main():
    path = sys.argv[1]
    if path.lower().endswith(".xlsx"):
        read_xlsx(path)
    else:
        read_xls(path)


main()
