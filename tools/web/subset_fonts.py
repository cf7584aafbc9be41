#!/usr/bin/env python3
"""Cuts a font down to the letters the game can draw and writes it as WOFF2 for the page.

  subset_fonts.py --font SRC.ttf --out DST.woff2 [--texts FILE ...]

Kept: printable ASCII and Latin-1, the common punctuation (dashes, quotes, ellipsis, bullets) and every
other character found in the --texts files (the game's sources and data: whatever a text can show is
written there). Hinting is dropped: the browser scales outlines itself. A letter missing from the subset
is still drawn, by the browser's next font in the list.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

BASE_RANGES = "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122"


def characters(paths):
    found = set()
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            found.update(ch for ch in f.read() if ord(ch) > 0x7E and ch != "\ufffd")
    return "".join(sorted(found))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--texts", nargs="*", default=[])
    args = parser.parse_args()
    subset = shutil.which("pyftsubset")
    if not subset:
        print("subset_fonts: pyftsubset is not installed (bash scripts/setup.sh --web installs fonttools)",
              file=sys.stderr)
        return 1
    if not os.path.isfile(args.font):
        print("subset_fonts: no font %s" % args.font, file=sys.stderr)
        return 1
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as text:
        text.write(characters(args.texts))
    try:
        done = subprocess.run([subset, args.font, "--unicodes=" + BASE_RANGES, "--text-file=" + text.name,
                               "--flavor=woff2", "--layout-features=kern,liga", "--no-hinting",
                               "--output-file=" + args.out], capture_output=True, text=True)
    finally:
        os.unlink(text.name)
    if done.returncode != 0:
        print("subset_fonts: %s: %s" % (args.font, done.stderr.strip()), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
