#!/usr/bin/env python3
"""Refuses an #include that runs against the layers of src/.

Each part (a folder of src/) may include headers of the parts listed for it below, and its own.
Two headers that include each other are refused too (and two classes of different parts cannot,
since the table runs one way).
Usage: check-layers.py [SRC_DIR]   (default: the src/ beside this script's folder)
Exit status 0 when every include keeps the layers, 1 with one line per fault otherwise.
"""
import os
import re
import sys

# part: the parts it may use (its own always allowed)
ALLOWED = {
    "platform": set(),
    "profile": {"platform"},
    "services": {"platform", "profile"},
    "art": {"platform"},
    "ads": {"platform", "profile", "services"},
    "match": {"platform", "profile", "services", "art", "ads"},
    "match_ui": {"platform", "profile", "services", "art", "ads", "match"},
    "home": {"platform", "profile", "services", "art", "ads"},
    "island": {"platform", "profile", "services", "art", "ads"},
    "game": {"platform", "profile", "services", "art", "ads", "match", "match_ui", "home", "island"},
}
# Files directly in src/ (main.cpp) sit on top with the game.
TOP = "game"

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def part_of(rel):
    head = rel.split("/", 1)
    return head[0] if len(head) == 2 else TOP


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src"))
    faults = []
    uses = {}  # header -> headers it includes
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            part = part_of(rel)
            if part not in ALLOWED and part != TOP:
                faults.append(f"{rel}: folder '{part}' is not in the table of parts")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    if not os.path.exists(os.path.join(src, target)):
                        local = os.path.normpath(os.path.join(folder, target))
                        if not os.path.exists(local):
                            continue  # a system or generated header
                        target = os.path.relpath(local, src).replace(os.sep, "/")
                    other = part_of(target)
                    if other != part and other not in ALLOWED.get(part, set()):
                        faults.append(f"{rel}:{number}: {part} may not include {target} ({other})")
                    if rel.endswith(".h") and target.endswith(".h"):
                        uses.setdefault(rel, set()).add(target)
    for header, targets in sorted(uses.items()):
        for other in sorted(targets):
            if header < other and header in uses.get(other, set()):
                faults.append(f"{header} and {other} include each other")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} include(s) against the layers")
        return 1
    print("check-layers: every include keeps the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
