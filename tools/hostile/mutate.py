"""Hostile variants of the game's data files and of a stored profile: each function yields
(name, apply) pairs, where apply(run_folder) spoils one copy in place."""

import json
import os
import random
import stat

INT_EDGES = [-1, 0, 2147483647, -2147483648, 2147483648, 1e300, -1e300, 1.5, -0.0]
WRONG_TYPES = ["x", 1, [], {}, None, True]
SQLITE_PAGE = 4096


def _leaves(value, path=()):
    """Every (path, value) of a JSON tree's leaves and containers, parents first."""
    yield path, value
    if isinstance(value, dict):
        for key, child in value.items():
            yield from _leaves(child, path + (key,))
    elif isinstance(value, list):
        for index, child in enumerate(value):
            yield from _leaves(child, path + (index,))


def _set(tree, path, value):
    node = tree
    for step in path[:-1]:
        node = node[step]
    node[path[-1]] = value


def _delete(tree, path):
    node = tree
    for step in path[:-1]:
        node = node[step]
    del node[path[-1]]


def _sample(items, count, rng):
    items = list(items)
    if len(items) <= count:
        return items
    return sorted(rng.sample(items, count), key=items.index)


def _rewrite(relative, make_text):
    def apply(root):
        target = os.path.join(root, relative)
        with open(target, "rb") as f:
            original = f.read()
        with open(target, "wb") as f:
            f.write(make_text(original))
    return apply


def _rewrite_json(relative, change):
    def make(original):
        tree = json.loads(original)
        change(tree)
        return json.dumps(tree).encode()
    return _rewrite(relative, make)


def json_variants(relative, text, per_kind, rng):
    """Truncations, wrong types, out-of-range numbers and removed fields of one JSON data file."""
    size = len(text)
    for cut in sorted({0, 1, size // 3, size // 2, max(size - 3, 0), max(size - 1, 0)}):
        yield "%s cut to %d bytes" % (relative, cut), _rewrite(relative, lambda t, c=cut: t[:c])
    tree = json.loads(text)
    paths = [p for p, _ in _leaves(tree) if p]
    numbers = [p for p, v in _leaves(tree) if p and isinstance(v, (int, float)) and not isinstance(v, bool)]
    for path in _sample(paths, per_kind, rng):
        for wrong in WRONG_TYPES:
            yield ("%s %s = %s" % (relative, "/".join(map(str, path)), json.dumps(wrong)),
                   _rewrite_json(relative, lambda t, p=path, w=wrong: _set(t, p, w)))
    for path in _sample(numbers, per_kind, rng):
        for edge in INT_EDGES:
            yield ("%s %s = %r" % (relative, "/".join(map(str, path)), edge),
                   _rewrite_json(relative, lambda t, p=path, e=edge: _set(t, p, e)))
    for path in _sample(paths, per_kind, rng):
        yield ("%s without %s" % (relative, "/".join(map(str, path))),
               _rewrite_json(relative, lambda t, p=path: _delete(t, p)))
    yield ("%s damaged in 3 bytes" % relative,
           _rewrite(relative, lambda t: bytes(b ^ 0x5A if i in (size // 4, size // 2, 3 * size // 4) else b
                                              for i, b in enumerate(t))))
    yield ("%s nested 100000 deep" % relative, _rewrite(relative, lambda t: b"[" * 100000 + b"]" * 100000))


def _bad_pictures(real_svg):
    with open(real_svg, "rb") as f:
        svg = f.read()
    return {
        "empty": b"",
        "truncated": svg[: len(svg) // 2],
        "garbage": bytes(random.Random(7).getrandbits(8) for _ in range(4096)),
        "huge size": b'<svg xmlns="http://www.w3.org/2000/svg" width="1000000000" height="1000000000"></svg>',
        "nested": b'<svg xmlns="http://www.w3.org/2000/svg">' + b"<g>" * 50000 + b"</g>" * 50000 + b"</svg>",
        "png header": b"\x89PNG\r\n\x1a\n" + b"\x00" * 64,
    }


def _special(kind, path):
    if os.path.lexists(path):
        os.remove(path)
    if kind == "pipe":
        os.mkfifo(path)
    elif kind == "folder":
        os.mkdir(path)
    elif kind == "link to /dev/zero":
        os.symlink("/dev/zero", path)


def picture_variants(manifest_relative, manifest_text, picture_folder, per_manifest, rng):
    """Pictures of one manifest replaced by bad files, pipes and folders."""
    manifest = json.loads(manifest_text)
    names = [n for n, v in manifest.get("pictures", {}).items() if isinstance(v, str)]
    chosen = _sample(names, per_manifest, rng)
    if not chosen:
        return
    real = os.path.join(picture_folder, manifest["pictures"][chosen[0]])
    bad = _bad_pictures(real) if os.path.isfile(real) else {"empty": b""}
    kinds = list(bad) + ["pipe", "folder", "link to /dev/zero"]
    for index, name in enumerate(chosen):
        kind = kinds[index % len(kinds)] if len(chosen) > 1 else None
        for k in ([kind] if kind else kinds):
            def apply(root, n=name, k=k):
                target = os.path.join(root, "bad-pictures", "%s.svg" % n)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                if k in bad:
                    with open(target, "wb") as f:
                        f.write(bad[k])
                else:
                    _special(k, target)
                path = os.path.join(root, manifest_relative)
                with open(path) as f:
                    tree = json.load(f)
                tree["pictures"][n] = target
                with open(path, "w") as f:
                    json.dump(tree, f)
            yield "%s picture %s: %s" % (manifest_relative, name, k), apply


def effect_variants(relative, real_path):
    """A picture the scenes name by file (not through a manifest) replaced by bad files."""
    bad = _bad_pictures(real_path)
    for kind, data in bad.items():
        yield "%s: %s" % (relative, kind), _rewrite(relative, lambda t, d=data: d)
    for kind in ("pipe", "folder", "link to /dev/zero"):
        yield "%s: %s" % (relative, kind), lambda root, k=kind: _special(k, os.path.join(root, relative))


def prefs_variants(size, rng, immutable_works):
    """Damaged bytes, journal files in the wrong shape and special files in place of the profile. Each
    apply(prefs_path) spoils the profile copied there."""
    pages = max(1, size // SQLITE_PAGE)

    def flip(offsets):
        def apply(path):
            with open(path, "r+b") as f:
                for offset in offsets:
                    f.seek(offset)
                    byte = f.read(1)
                    f.seek(offset)
                    f.write(bytes([(byte[0] if byte else 0) ^ 0xFF]))
        return apply

    for page in range(pages):
        start = page * SQLITE_PAGE + (100 if page == 0 else 0)
        offsets = sorted(rng.sample(range(start, (page + 1) * SQLITE_PAGE), 16))
        yield "prefs: 16 damaged bytes in page %d" % (page + 1), flip(offsets)
    yield "prefs: header damaged", flip(range(0, 16))
    yield "prefs: cut in half", lambda p: os.truncate(p, size // 2)
    yield "prefs: empty", lambda p: os.truncate(p, 0)

    def shop_text(path):
        import sqlite3
        db = sqlite3.connect(path)
        row = db.execute("SELECT value FROM prefs WHERE key = 'ShopCars'").fetchone()
        if row:
            text = row[0]
            middle = len(text) // 2
            db.execute("UPDATE prefs SET value = ? WHERE key = 'ShopCars'", (text[:middle] + "\x00}{" + text[middle + 3:],))
            db.commit()
        db.close()
    yield "prefs: damaged bytes inside the stored ShopCars text", shop_text

    if immutable_works:
        yield "prefs: read-only (immutable)", lambda p: os.system("chattr +i '%s'" % p)
    else:
        def read_only(p):
            os.chmod(p, stat.S_IRUSR | stat.S_IRGRP)
            os.chmod(os.path.dirname(p), stat.S_IRUSR | stat.S_IXUSR)
        yield "prefs: read-only file in a read-only folder", read_only
    for side, kind in (("-wal", "folder"), ("-wal", "link to /dev/zero"), ("-journal", "folder"),
                       ("-shm", "folder")):
        yield "prefs: %s is a %s" % (side, kind), lambda p, s=side, k=kind: _special(k, p + s)
    for kind in ("pipe", "folder", "link to /dev/zero"):
        yield "prefs: the file is a %s" % kind, lambda p, k=kind: _special(k, p)
