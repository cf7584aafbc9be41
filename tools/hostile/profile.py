"""The stored profile as the harness sees it: read straight from the SQLite file (never through the game),
and compared before and after a run to tell whether the run lost what the player had earned."""

import json
import os
import shutil
import sqlite3
import tempfile

# The values that are the player's progress, and how each may change in a run that plays nothing.
LEVEL_KEYS = ("LevelNum",)
COIN_KEYS = ("Coins",)
CATALOGUE_KEYS = ("ShopCars", "ShopControls")
LIST_KEYS = ("UnlockedSkin",)


def read_rows(path):
    """Every row still readable from the store at `path` (and its -wal), key -> value; None when nothing
    can be read. Read from a copy, so that the file and its journal stay exactly as they are."""
    if not os.path.isfile(path):
        return None
    folder = tempfile.mkdtemp(prefix="hostile-read-")
    try:
        copy = os.path.join(folder, "prefs.sqlite")
        shutil.copyfile(path, copy)
        for side in ("-wal",):
            if os.path.isfile(path + side):
                shutil.copyfile(path + side, copy + side)
        rows = {}
        try:
            db = sqlite3.connect(copy)
            try:
                last = db.execute("SELECT max(rowid) FROM prefs").fetchone()[0] or 0
            except sqlite3.DatabaseError:
                last = 4096
            # Row by row, so that one damaged page costs only its own rows.
            for rowid in range(1, last + 1):
                try:
                    row = db.execute("SELECT key, value FROM prefs WHERE rowid = ?", (rowid,)).fetchone()
                except sqlite3.DatabaseError:
                    continue
                if row is not None and isinstance(row[0], str):
                    rows[row[0]] = row[1]
            db.close()
        except sqlite3.DatabaseError:
            return None
        return rows or None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def integrity_ok(path):
    folder = tempfile.mkdtemp(prefix="hostile-check-")
    try:
        copy = os.path.join(folder, "prefs.sqlite")
        shutil.copyfile(path, copy)
        if os.path.isfile(path + "-wal"):
            shutil.copyfile(path + "-wal", copy + "-wal")
        db = sqlite3.connect(copy)
        ok = db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
        db.close()
        return ok
    except (sqlite3.DatabaseError, OSError):
        return False
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def _number(rows, key):
    try:
        return int(rows.get(key))
    except (TypeError, ValueError):
        return None


def _unlocked(text):
    """The positions (with sub-positions) of a catalogue record that are unlocked; None if unreadable."""
    try:
        record = json.loads(text)
    except (TypeError, ValueError):
        return None
    found = set()

    def walk(entries, prefix):
        if not isinstance(entries, list):
            return
        for position, entry in enumerate(entries):
            if not isinstance(entry, dict):
                continue
            if entry.get("Lock") is False:
                found.add(prefix + (position,))
            walk(entry.get("SubSaves"), prefix + (position,))

    walk(record.get("Datas") if isinstance(record, dict) else None, ())
    return found


def _members(text):
    if not isinstance(text, str):
        return set()
    return {part.strip() for part in text.split("|") if part.strip()}


def losses(before, after, coins_may_drop=False):
    """What the player had before and has no longer: a list of short descriptions (empty: nothing lost)."""
    if not before:
        return []
    if not after:
        return ["the stored profile is gone or unreadable"]
    lost = []
    for key in LEVEL_KEYS + (() if coins_may_drop else COIN_KEYS):
        was, now = _number(before, key), _number(after, key)
        if was is not None and (now is None or now < was):
            lost.append("%s %s -> %s" % (key, was, now))
    for key in CATALOGUE_KEYS:
        if key not in before:
            continue
        was = _unlocked(before[key])
        if not was:
            continue
        now = _unlocked(after.get(key))
        if now is None:
            lost.append("%s unreadable or gone" % key)
        elif not was <= now:
            lost.append("%s relocked %s" % (key, sorted(was - now)))
    for key in LIST_KEYS:
        missing = _members(before.get(key)) - _members(after.get(key))
        if missing:
            lost.append("%s lost %s" % (key, sorted(missing)))
    return lost


def enrich(path):
    """Gives a profile made by a short run something to lose: coins, bought cars, colours and controls."""
    db = sqlite3.connect(path)
    rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())

    def put(key, kind, value):
        db.execute("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)", (key, kind, value))

    put("Coins", "int", 777)
    put("LevelNum", "int", 13)
    for key in CATALOGUE_KEYS:
        try:
            record = json.loads(rows.get(key, ""))
        except ValueError:
            continue
        entries = record.get("Datas", [])
        for position in (1, 2):
            if position < len(entries):
                entries[position]["Lock"] = False
                subs = entries[position].get("SubSaves") or []
                if len(subs) > 1:
                    subs[1]["Lock"] = False
        put(key, "string", json.dumps(record, separators=(",", ":")))
    put("UnlockedSkin", "string", "1|3")
    db.commit()
    db.close()
