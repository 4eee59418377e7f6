#!/usr/bin/env python3
"""Fails on any #include against the layering rules of docs/ARCHITECTURE.md.

The engine's module order is read from that document (its "Engine module order" list), so the
rules live in one place. Checked:
- an engine module includes only modules of a lower level (and itself);
- src/platform includes no game folder and no tilegen header;
- src/tilegen includes only platform headers (and its own);
- third-party library headers appear only in src/platform/**/*.cpp and app/window/.

Usage: scripts/check-layering.py [ROOT]  (ROOT defaults to the repository).
"""

import pathlib
import re
import sys

GAME = ("data", "combat", "dungeon", "survivor")
# Header prefixes of the third-party libraries the engine wraps.
THIRD_PARTY = re.compile(
    r"^(SDL|box2d/|btBullet|Bullet|LinearMath/|Recast|Detour|DetourCrowd|nlohmann/|openssl/|curl/)"
)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
ORDER_ITEM = re.compile(r"^(\d+)\.\s+(.*)$")


def module_levels(doc):
    """The level of each engine module, from the numbered list under "## Engine module order"."""
    levels, inside = {}, False
    for line in doc.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            inside = line.strip() == "## Engine module order"
            continue
        m = ORDER_ITEM.match(line) if inside else None
        if m:
            # The modules of a level are the backticked names before the first colon or dash.
            names = re.split(r"\s[:—-]\s", m.group(2), maxsplit=1)[0]
            for name in re.findall(r"`([a-z0-9]+)`", names):
                levels[name] = int(m.group(1))
    return levels


def includes(path):
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        m = INCLUDE.match(line)
        if m:
            yield number, m.group(1), m.group(2)


def check(root):
    doc = root / "docs" / "ARCHITECTURE.md"
    levels = module_levels(doc)
    if not levels:
        return [f"{doc}: no 'Engine module order' list found"]
    faults = []
    modules = sorted(p.name for p in (root / "src" / "platform").iterdir() if p.is_dir())
    for name in modules:
        if name not in levels:
            faults.append(f"src/platform/{name}: module missing from the module order in {doc.name}")

    files = [p for d in ("src", "app") for p in (root / d).rglob("*") if p.suffix in (".h", ".cpp")]
    for path in sorted(files):
        rel = path.relative_to(root).as_posix()
        parts = rel.split("/")
        in_platform = parts[:2] == ["src", "platform"]
        module = parts[2] if in_platform and len(parts) > 3 else None
        folder = parts[1] if parts[0] == "src" else None
        may_use_libraries = (in_platform and path.suffix == ".cpp") or rel.startswith("app/window/")
        for number, kind, target in includes(path):
            where = f"{rel}:{number}: includes {target}"
            if kind == "<":
                if THIRD_PARTY.match(target) and not may_use_libraries:
                    faults.append(f"{where}: third-party headers belong in src/platform/*.cpp or app/window/")
                continue
            top = target.split("/", 1)[0]
            if in_platform and top in GAME + ("tilegen",):
                faults.append(f"{where}: the engine includes no game folder")
            elif folder == "tilegen" and top not in ("platform", "tilegen"):
                faults.append(f"{where}: tilegen uses only platform")
            if module and top == "platform":
                used = target.split("/")[1]
                if used != module and used in levels and module in levels:
                    if levels[used] >= levels[module]:
                        faults.append(
                            f"{where}: module {module} (level {levels[module]}) may include only "
                            f"lower levels, not {used} (level {levels[used]})"
                        )
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = check(root.resolve())
    for f in faults:
        print(f, file=sys.stderr)
    if faults:
        print(f"check-layering: {len(faults)} include(s) against docs/ARCHITECTURE.md", file=sys.stderr)
        return 1
    print("check-layering: every include follows docs/ARCHITECTURE.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
