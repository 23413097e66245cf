#!/usr/bin/env python3
"""Checks the layering of the sources through their #include lines.

Fails (exit 1) on an include against the layer order below, on an include cycle between files
inside src/harvest, and on a Qt header (<Q...>) in the GUI-free core.
Usage: scripts/check-includes.py [source folder]   (default: the project's src/)
"""

import pathlib
import re
import sys

# What each folder may include besides itself. The order is one-way: nothing below may
# include anything above it.
CORE = {
    "base": [],
    "store": ["base"],
    "harvest/expr": ["base"],
    "harvest/address": ["harvest/expr", "store", "base"],
    "harvest/fetch": ["harvest/address", "harvest/expr", "store", "base"],
    "harvest/template": ["harvest/address", "harvest/expr", "store", "base"],
    "harvest/search": ["harvest/fetch", "harvest/template", "harvest/address", "harvest/expr",
                       "store", "base"],
    "engines": ["store", "base"],
    "engines/authoring": ["engines", "harvest/*", "store", "base"],
    "engines/wizard": ["engines/authoring", "engines", "harvest/*", "store", "base"],
    "engines/update": ["engines", "harvest/*", "store", "base"],
    # The customer-data and mail subsystems, at the level of engines.
    "records": ["harvest/*", "store", "base"],
    "records/maintenance": ["store", "base"],
    "records/cleaning": ["harvest/*", "store", "base"],
    "records/export": ["records", "store", "base"],
    "mail": ["store", "base"],
    "app": ["engines", "engines/authoring", "engines/wizard", "engines/update", "records", "records/maintenance", "records/cleaning", "records/export",
            "mail", "harvest/*", "store", "base"],
    "tools/demo": ["harvest/*", "engines", "store", "base"],
    "tools/records": ["store", "base"],
}
WINDOWS = {
    "base/ui": ["base"],
    "store/ui": ["base/ui", "store", "base"],
    "harvest/ui": ["base/ui", "harvest/*", "store", "base"],
    "engines/ui": ["base/ui", "store/ui", "engines", "engines/authoring", "engines/wizard",
                   "harvest/*", "store", "base"],
    "records/ui": ["base/ui", "store/ui", "harvest/ui", "records", "records/cleaning",
                   "records/export", "harvest/*", "store", "base"],
    "mail/ui": ["base/ui", "mail", "store", "base"],
    "app/ui/web": ["base/ui", "app", "harvest/*", "store", "base"],
    "app/ui": ["*/ui", "*"],
}
# The executables, each only a main, may include anything.
PROGRAMS = ["qorvane", "cli", "tools/demo-site", "tools/make-store", "tools/make-records"]

LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
QT_INCLUDE = re.compile(r"^\s*#\s*include\s+<(Q[^>]*)>", re.MULTILINE)


def folder_of(path):
    """The layer folder of a path relative to src/, or None for an unknown folder."""
    parent = str(pathlib.PurePosixPath(path).parent)
    known = list(CORE) + list(WINDOWS) + PROGRAMS
    return parent if parent in known else None


def allows(folder, target):
    """True when a file in folder may include a file in the folder target."""
    if folder == target or folder in PROGRAMS:
        return True
    for pattern in CORE.get(folder, WINDOWS.get(folder, [])):
        if pattern == "*":
            if target in CORE:
                return True
        elif pattern == "*/ui":
            if target in WINDOWS:
                return True
        elif pattern.endswith("/*"):
            if target in CORE and target.startswith(pattern[:-1]):
                return True
        elif pattern == target:
            return True
    return False


def find_cycle(graph):
    """One include cycle of the graph as a list of files, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                        pathlib.Path(__file__).resolve().parent.parent / "src")
    problems = []
    harvest_graph = {}
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        name = source.relative_to(root).as_posix()
        folder = folder_of(name)
        if folder is None:
            problems.append(f"{name}: folder is not in the layer table")
            continue
        text = source.read_text(encoding="utf-8", errors="replace")
        for included in LOCAL_INCLUDE.findall(text):
            target = folder_of(included)
            if target is None:
                problems.append(f"{name}: includes {included}, which is in no known folder")
            elif not allows(folder, target):
                problems.append(f"{name}: includes {included} against the layer order "
                                f"({folder} may not include {target})")
            if name.startswith("harvest/") and included.startswith("harvest/"):
                harvest_graph.setdefault(name, set()).add(included)
        if folder in CORE:
            for qt_header in QT_INCLUDE.findall(text):
                problems.append(f"{name}: includes the Qt header <{qt_header}> in the core")

    cycle = find_cycle(harvest_graph)
    if cycle:
        problems.append("include cycle inside harvest: " + " -> ".join(cycle))

    for problem in problems:
        print(f"check-includes: {problem}", file=sys.stderr)
    if problems:
        return 1
    print("check-includes: layer order kept, no include cycle inside harvest, no Qt in the core")
    return 0


if __name__ == "__main__":
    sys.exit(main())
