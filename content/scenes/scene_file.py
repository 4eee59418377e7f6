"""Writes a generated scene file, or with `--check` on the command line only compares it and
exits with status 1 when the file on disk is out of date."""

import json
import os
import sys


def write_or_check(scene, path):
    text = json.dumps(scene, ensure_ascii=False, indent=1) + "\n"
    if "--check" in sys.argv:
        with open(path, encoding="utf-8") as f:
            sys.exit(0 if f.read() == text else 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_or_check_all(files):
    """write_or_check for several (scene, path) pairs; with `--check` every file is compared
    before the exit status says whether any is out of date."""
    if "--check" not in sys.argv:
        for scene, path in files:
            write_or_check(scene, path)
        return
    stale = False
    for scene, path in files:
        text = json.dumps(scene, ensure_ascii=False, indent=1) + "\n"
        try:
            with open(path, encoding="utf-8") as f:
                stale = stale or f.read() != text
        except OSError:
            stale = True
    sys.exit(1 if stale else 0)
