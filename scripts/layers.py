#!/usr/bin/env python3
"""Checks that every #include "folder/..." of the program's sources points
down the layers: each folder may include itself and the folders listed
for it below, nothing else. Inside the folders listed in ONE_WAY, the
units (a header with its source of the same name) include each other one
way only: no chain of includes leads from a unit back to itself.

    scripts/layers.py [ROOT]          exit status 1 on a wrong include
    scripts/layers.py --count [ROOT]  the includes that run back, per folder
"""
import pathlib
import re
import sys

# From the bottom up: what each folder may include besides itself.
BELOW = {
    "platform/os": [],
    "platform/gdi": ["platform/os"],
    "platform/text": ["platform/gdi", "platform/os"],
    "platform/window": ["platform/text", "platform/gdi", "platform/os"],
    "platform/backend": ["platform/window", "platform/text", "platform/gdi", "platform/os"],
    "platform/dialogs": ["platform/backend", "platform/window", "platform/text", "platform/gdi", "platform/os"],
    "platform/controls": ["platform/window", "platform/text", "platform/gdi", "platform/os"],
    "platform/capture": ["platform/window", "platform/text", "platform/gdi", "platform/os"],
    # The element runtime uses the OS services only.
    "runtime": ["platform/os"],
}
PLATFORM = [f for f in BELOW if f.startswith("platform/")]
BELOW["imaging"] = ["runtime"] + [f for f in PLATFORM if f not in ("platform/controls", "platform/dialogs")]
BELOW["window"] = ["runtime"] + [f for f in PLATFORM if f != "platform/capture"]
BELOW["app"] = ["window", "imaging", "runtime"] + PLATFORM
BELOW["tool"] = ["app"] + BELOW["app"]
# The helpers the test programs share stand on the program's layers below
# the tool; the benchmarks may use them too. No folder of the program may
# include them (nor anything else of tests/).
BELOW["tests/support"] = ["app", "window", "imaging", "runtime"] + PLATFORM
BELOW["bench"] = ["tool", "tests/support"] + BELOW["tool"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+(?:/[a-z]+)?)/')
UNIT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+(?:/[a-z]+)?)/([A-Za-z0-9_]+)\.h"')

# Folders whose units form a one-way order. COUNTED folders are measured
# by --count but not yet held to it.
ONE_WAY = ["platform/controls", "platform/gdi", "tool"]
COUNTED = ["platform/window"]


def unit_graph(root, folder):
    """Unit -> the units of the same folder its header or source includes."""
    graph = {}
    for path in sorted((root / folder).glob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        edges = graph.setdefault(path.stem, {})
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = UNIT_INCLUDE.match(line)
            if match and match.group(1) == folder and match.group(2) != path.stem:
                edges.setdefault(match.group(2), f"{folder}/{path.name}:{number}")
    return graph


def back_includes(graph):
    """The includes that close a cycle: each unit-to-unit include whose
    target leads back to its source through the graph (Tarjan's strongly
    connected components: an include inside a component of more than one
    unit runs both ways)."""
    index, low, stack, on_stack, component = {}, {}, [], set(), {}
    counter = [0]

    def visit(unit):
        index[unit] = low[unit] = counter[0]
        counter[0] += 1
        stack.append(unit)
        on_stack.add(unit)
        for target in graph.get(unit, {}):
            if target not in graph:
                continue
            if target not in index:
                visit(target)
                low[unit] = min(low[unit], low[target])
            elif target in on_stack:
                low[unit] = min(low[unit], index[target])
        if low[unit] == index[unit]:
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component[member] = unit
                if member == unit:
                    break

    sys.setrecursionlimit(10000)
    for unit in graph:
        if unit not in index:
            visit(unit)
    return [(where, unit, target) for unit, edges in graph.items() for target, where in edges.items()
            if target in component and component[target] == component[unit]]


def mutual_includes(graph):
    """Includes from one unit to another that includes it back directly."""
    return [(where, unit, target) for unit, edges in graph.items() for target, where in edges.items()
            if unit in graph.get(target, {})]


def folder_of(path):
    parts = path.parts
    return "/".join(parts[:2]) if parts[0] in ("platform", "tests") else parts[0]


def target_of(name):
    return name if name.startswith(("platform/", "tests/")) else name.split("/")[0]


def count(root):
    for folder in ONE_WAY + COUNTED:
        graph = unit_graph(root, folder)
        print(f"{folder}: {len(mutual_includes(graph))} includes between units that include each other, "
              f"{len(back_includes(graph))} in a cycle")
    return 0


def main():
    args = sys.argv[1:]
    if args[:1] == ["--count"]:
        return count(pathlib.Path(args[1] if len(args) > 1 else "."))
    root = pathlib.Path(args[0] if args else ".")
    wrong = []
    for path in sorted(root.glob("**/*")):
        rel = path.relative_to(root)
        if path.suffix not in (".h", ".cpp") or folder_of(rel) not in BELOW or len(rel.parts) < 2:
            continue
        folder = folder_of(rel)
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = target_of(match.group(1))
            if target == folder or target not in BELOW and not target.startswith(("platform", "tests")):
                continue
            if target in BELOW[folder]:
                continue
            wrong.append(f"{rel}:{number}: {folder} must not include {target} ({line.strip()})")
    for folder in ONE_WAY:
        for where, unit, target in back_includes(unit_graph(root, folder)):
            wrong.append(f"{where}: {unit} includes {target}, which leads back to {unit}")
    for line in wrong:
        print(line)
    if wrong:
        return 1
    print("layers: every include points down; inside " + ", ".join(ONE_WAY) + " the units include one way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
