#!/usr/bin/env python3
"""Lays out the page as it is served: the page's own files, the program, the fonts and the pictures, each
file with its brotli and gzip twins, stamped with the build's id.

  pack_page.py --out DIR --page DIR --parts DIR --pictures LIST [--voices DIR] [--stamp FILE]

--page holds the page's sources (index.html, boot.js, sw.js, ...), --parts what the build made (the program
and the fonts), LIST one "SOURCE<TAB>PATH" line per picture, PATH being where the game's file system has it
(below /pairlink), --voices the spoken lines (LANGUAGE/KEY.mp3, served under voices/, fetched when first
spoken and listed to the service worker only, so that the page before its first frame does not grow with
them). The id is a digest of every file served, so any change makes a new build. It replaces
"@PAIRLINK_VERSION@" (the id) and "@PAIRLINK_BUILD@" (a JSON object: the id, the bytes of every file the page
waits for, the other files of the build and the pictures) in index.html and sw.js.
"""
import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# Served compressed (fonts and PNG pictures are compressed already).
COMPRESSIBLE = (".html", ".js", ".json", ".wasm", ".data", ".svg", ".webmanifest", ".css", ".txt")
TEMPLATES = ("index.html", "sw.js")
# What the page fetches before its first frame, in this order of weight.
WAITED_FOR = ("pairlink.wasm", "pairlink.data", "pairlink.js")
PICTURE_FOLDER = "pictures"
VOICE_FOLDER = "voices"


class Failure(Exception):
    pass


def copy_tree(source, files):
    for root, _, names in os.walk(source):
        for name in sorted(names):
            full = os.path.join(root, name)
            relative = os.path.relpath(full, source).replace(os.sep, "/")
            if relative.endswith((".br", ".gz")):
                continue
            files[relative] = full


def read_pictures(listing):
    pictures = {}
    with open(listing, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            source, sep, path = line.partition("\t")
            if not sep or not path or path.startswith("/") or ".." in path.split("/"):
                raise Failure("%s:%d: expected SOURCE<TAB>PATH below the page's root" % (listing, number))
            if not os.path.isfile(source):
                raise Failure("%s:%d: no picture file %s" % (listing, number, source))
            pictures[path] = source
    return pictures


def digest(files):
    h = hashlib.sha256()
    for relative in sorted(files):
        h.update(relative.encode() + b"\0")
        with open(files[relative], "rb") as f:
            h.update(hashlib.sha256(f.read()).digest())
    return h.hexdigest()[:16]


def compress(path, brotli):
    """Writes path.br and path.gz, each only where it is smaller than the file."""
    with open(path, "rb") as f:
        data = f.read()
    packed = gzip.compress(data, compresslevel=9, mtime=0)
    if len(packed) < len(data):
        with open(path + ".gz", "wb") as f:
            f.write(packed)
    subprocess.run([brotli, "--best", "--force", "--output=" + path + ".br", path], check=True)
    if os.path.getsize(path + ".br") >= len(data):
        os.remove(path + ".br")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--parts", required=True)
    parser.add_argument("--pictures", required=True)
    parser.add_argument("--voices")
    parser.add_argument("--stamp")
    args = parser.parse_args()
    brotli = shutil.which("brotli")
    if not brotli:
        raise Failure("brotli is not installed (bash scripts/setup.sh --web installs it)")

    files = {}  # served path -> source file
    copy_tree(args.parts, files)
    copy_tree(args.page, files)
    for missing in WAITED_FOR:
        if missing not in files:
            raise Failure("%s: no %s (the program was not built)" % (args.parts, missing))
    pictures = read_pictures(args.pictures)
    for path, source in pictures.items():
        files[PICTURE_FOLDER + "/" + path] = source

    voices = {}
    if args.voices:
        copy_tree(args.voices, voices)
        for path, source in voices.items():
            files[VOICE_FOLDER + "/" + path] = source
    version = digest(files)
    waited = {name: os.path.getsize(files[name]) for name in WAITED_FOR}
    for name in sorted(files):
        if name.startswith("fonts/"):
            waited[name] = os.path.getsize(files[name])
    others = sorted(name for name in files
                    if name not in waited and name not in TEMPLATES and
                    not name.startswith((PICTURE_FOLDER + "/", VOICE_FOLDER + "/")))
    build = {"id": version, "waitFor": waited, "files": others, "pictures": sorted(pictures)}
    # Only the service worker, which fetches them for the offline copy after the first frame, lists them.
    described = {"index.html": build, "sw.js": dict(build, voices=sorted(voices))}

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    written = []
    for name, source in sorted(files.items()):
        target = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if name in TEMPLATES:
            with open(source, encoding="utf-8") as f:
                text = f.read()
            text = text.replace("@PAIRLINK_BUILD@", json.dumps(described[name], separators=(",", ":")))
            text = text.replace("@PAIRLINK_VERSION@", version)
            with open(target, "w", encoding="utf-8") as f:
                f.write(text)
        else:
            shutil.copyfile(source, target)
        if name.endswith(COMPRESSIBLE):
            written.append(target)
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        list(pool.map(lambda path: compress(path, brotli), written))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(version + "\n")
    print("pack_page: build %s, %d files (%d pictures, %d voices) in %s" %
          (version, len(files), len(pictures), len(voices), args.out))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, OSError, subprocess.CalledProcessError) as e:
        print("pack_page: %s" % e, file=sys.stderr)
        sys.exit(1)
