#!/usr/bin/env python3
"""Checks that every #include "folder/..." of the program's sources points
down the layers: each folder may include itself and the folders listed
for it below, nothing else.

    scripts/layers.py [ROOT]     exit status 1 on a wrong include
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


def folder_of(path):
    parts = path.parts
    return "/".join(parts[:2]) if parts[0] in ("platform", "tests") else parts[0]


def target_of(name):
    return name if name.startswith(("platform/", "tests/")) else name.split("/")[0]


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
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
    for line in wrong:
        print(line)
    if wrong:
        return 1
    print("layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
