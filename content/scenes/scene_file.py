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
