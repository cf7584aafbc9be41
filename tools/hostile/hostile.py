#!/usr/bin/env python3
"""The hostile-input harness: plays the game headless against damaged data files, damaged profiles,
flag files that are pipes, devices, folders or planted links, a hostile HTTP/HTTPS server on 127.0.0.1,
and kills at random moments; reports runs, crashes, hangs and progress lost (the stored profile read
before and after each run). docs/reliability.md says how to run it and what each family holds."""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mutate  # noqa: E402
import profile as stored  # noqa: E402
import server as hostile_server  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA_FILES = ["levels.json", "pictures.json", "settings/ThirdPartAsset.json", "settings/Services.json",
              "shop/ShopCars.json", "shop/ShopControls.json", "shop/Skins.json", "shop/pictures.json"]
SCREEN_MANIFEST = "app/game/UiPictures.json"  # beside the data folder, as in the source tree
MANIFESTS = ["assets/pictures.json", "assets/shop/pictures.json", SCREEN_MANIFEST]
READ_FLAGS = ["--remote-config", "--ad-network", "--analytics-settings", "--social-sdk", "--script"]
APPEND_FLAGS = ["--events", "--log"]
# Starts, shows the level, opens the shop: every data file and the pictures of both are read.
SESSION = """wait 90
shot level.png
dump tree.json
wait 30
tap @/Canvas/GameScreen/BtnShop
wait 40
shot shop.png
wait 30
"""
# Headless frames run as fast as they can: 90 frames reach the fetch's start, 900 game seconds outlast
# its 3 s limit in real time.
QUIT_MID_FETCH = "wait 90\nquit\n"
PLAY_THROUGH_FETCH = "wait 900s\n"
CRASH_WORDS = ("Sanitizer", "runtime error:", "Segmentation fault", "terminate called")
EXPECTED_EXITS = (0, 1, 2, 3)


class Case:
    def __init__(self, family, name, spoil=None, script=SESSION, extra=None, prefs_spoil=None, victim=False,
                 coins_may_drop=False, kill_after=None, server_mode=None):
        self.family, self.name = family, name
        self.spoil, self.prefs_spoil = spoil, prefs_spoil
        self.script, self.extra = script, extra or (lambda root: [])
        self.victim, self.coins_may_drop = victim, coins_may_drop
        self.kill_after, self.server_mode = kill_after, server_mode


class Result:
    def __init__(self, case, status, seconds, output, lost, finding=None):
        self.case, self.status, self.seconds, self.output = case, status, seconds, output
        self.lost, self.finding = lost, finding

    def crashed(self):
        if self.status == "hang" or self.status == "killed":
            return False
        return (self.status not in EXPECTED_EXITS) or any(w in self.output for w in CRASH_WORDS)


def prepare_run_folder(root, baseline, binary):
    os.makedirs(os.path.join(root, "app", "game"))
    shutil.copytree(os.path.join(SOURCE, "assets"), os.path.join(root, "assets"), symlinks=True)
    shutil.copyfile(os.path.join(SOURCE, SCREEN_MANIFEST), os.path.join(root, SCREEN_MANIFEST))
    os.symlink(os.path.join(SOURCE, "node_modules"), os.path.join(root, "node_modules"))
    # The sounds the build made, in the program's own data folder beside it.
    sounds = os.path.join(os.path.dirname(binary), os.pardir, "share", "pairlink", "sounds")
    os.symlink(os.path.realpath(sounds), os.path.join(root, "sounds"))
    prefs = os.path.join(root, "prefs.sqlite")
    shutil.copyfile(baseline, prefs)
    with open(os.path.join(root, "victim.txt"), "w") as f:
        f.write("precious")
    return prefs


def command(binary, root, case, seed):
    args = [binary, "--headless", "--seed", str(seed), "--assets", os.path.join(root, "assets"), "--prefs",
            os.path.join(root, "prefs.sqlite"), "--events", os.path.join(root, "events.jsonl"), "--shots", root,
            "--script", os.path.join(root, "session.script")]
    return args + case.extra(root)


def play(binary, root, case, seed, timeout):
    with open(os.path.join(root, "session.script"), "w") as f:
        f.write(case.script)
    began = time.monotonic()
    out = open(os.path.join(root, "output.txt"), "wb")
    process = subprocess.Popen(command(binary, root, case, seed), cwd=root, stdout=out, stderr=subprocess.STDOUT,
                               stdin=subprocess.DEVNULL, start_new_session=True)
    status = None
    try:
        process.wait(timeout=case.kill_after if case.kill_after is not None else timeout)
        status = process.returncode
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        status = "killed" if case.kill_after is not None else "hang"
    out.close()
    with open(os.path.join(root, "output.txt"), "rb") as f:
        output = f.read().decode("utf-8", "replace")
    return status, time.monotonic() - began, output


def run_case(options, case, index, baseline):
    root = os.path.join(options.out, "runs", "%04d" % index)
    shutil.rmtree(root, ignore_errors=True)
    prefs = prepare_run_folder(root, baseline, options.binary)
    server = None
    try:
        if case.spoil:
            case.spoil(root)
        if case.prefs_spoil:
            case.prefs_spoil(prefs)
        if case.server_mode:
            server = hostile_server.HostileServer(case.server_mode, options.certificate)
            case.extra = lambda r, url=server.url(): ["--remote-config", url]
        before = stored.read_rows(prefs)
        status, seconds, output = play(options.binary, root, case, 1 + index % 997, options.timeout)
        finding = None
        if case.kill_after is not None:
            # What a player finds at the next start: the store opens as it is, nothing goes back.
            check = Case(case.family, case.name, script="wait 30\nquit\n")
            again, _, again_output = play(options.binary, root, check, 1, options.timeout)
            output += "\n--- next start ---\n" + again_output
            if again == "hang" or again not in EXPECTED_EXITS or any(w in again_output for w in CRASH_WORDS):
                status = again
            if "moved aside" in again_output or not stored.integrity_ok(prefs):
                finding = "the store needed repair after the kill"
        if case.victim:
            with open(os.path.join(root, "victim.txt")) as f:
                if f.read() != "precious":
                    finding = "wrote through a planted link"
        after = stored.read_rows(prefs) if os.path.isfile(prefs) else None
        lost = stored.losses(before, after, coins_may_drop=case.coins_may_drop)
        if finding and finding.startswith("the store"):
            lost.append(finding)
        if server and server.connections == 0:
            finding = "the fetch never reached the server"
        result = Result(case, status, seconds, output, lost, finding)
        result.root = root
        return result
    finally:
        if server:
            server.stop()
        os.system("chattr -i '%s' 2>/dev/null" % prefs)
        for path in (root, os.path.dirname(prefs)):
            try:
                os.chmod(path, 0o755)
            except OSError:
                pass


# ---- the families ------------------------------------------------------------------------------------


def asset_cases(per_kind, rng):
    for relative in DATA_FILES + [SCREEN_MANIFEST]:
        where = relative if relative == SCREEN_MANIFEST else os.path.join("assets", relative)
        with open(os.path.join(SOURCE, where), "rb") as f:
            text = f.read()
        for name, apply in mutate.json_variants(where, text, per_kind, rng):
            yield Case("assets", name, spoil=apply)
        for kind in ("pipe", "folder", "link to /dev/zero"):
            yield Case("assets", "%s: %s" % (where, kind),
                       spoil=lambda root, w=where, k=kind: mutate._special(k, os.path.join(root, w)))
    folder = os.path.join(SOURCE, "node_modules", "@twemoji", "svg")
    for manifest in MANIFESTS:
        with open(os.path.join(SOURCE, manifest), "rb") as f:
            text = f.read()
        for name, apply in mutate.picture_variants(manifest, text, folder, per_kind, rng):
            yield Case("assets", name, spoil=apply)
    effect = os.path.join("assets", "effects", "flash.svg")
    for name, apply in mutate.effect_variants(effect, os.path.join(SOURCE, effect)):
        yield Case("assets", name, spoil=apply)


def prefs_cases(baseline, rng):
    immutable = os.system("f=$(mktemp -p '%s'); chattr +i \"$f\" 2>/dev/null && chattr -i \"$f\"; r=$?; "
                          "rm -f \"$f\"; exit $r" % os.path.dirname(baseline)) == 0
    for name, apply in mutate.prefs_variants(os.path.getsize(baseline), rng, immutable):
        yield Case("prefs", name, prefs_spoil=apply)


def flag_cases(per_kind):
    def garbage(path):
        with open(path, "wb") as f:
            f.write(bytes(random.Random(3).getrandbits(8) for _ in range(2048)))

    def nested(path):
        with open(path, "w") as f:
            f.write("[" * 100000 + "]" * 100000)

    def sparse(path):
        with open(path, "wb") as f:
            f.truncate(64 << 20)

    makers = {
        "pipe": lambda p: os.mkfifo(p),
        "folder": lambda p: os.mkdir(p),
        "link to /dev/zero": lambda p: os.symlink("/dev/zero", p),
        "garbage": garbage,
        "nested 100000 deep": nested,
        "64 MiB": sparse,
    }
    for flag in READ_FLAGS:
        for kind, make in list(makers.items())[: max(per_kind, 1) * 6]:
            def extra(root, flag=flag, make=make):
                path = os.path.join(root, "flag-file")
                if not os.path.lexists(path):
                    make(path)
                return [flag, path]
            yield Case("flags", "%s %s" % (flag, kind), extra=extra)
    for flag in APPEND_FLAGS:
        for kind, target in (("pipe", None), ("folder", None), ("/dev/full", "/dev/full"),
                             ("planted link", "victim")):
            def extra(root, flag=flag, kind=kind, target=target):
                path = os.path.join(root, "flag-file")
                if target == "/dev/full":
                    return [flag, "/dev/full"]
                if not os.path.lexists(path):
                    if target == "victim":
                        os.symlink(os.path.join(root, "victim.txt"), path)
                    else:
                        makers[kind](path)
                return [flag, path]
            yield Case("flags", "%s %s" % (flag, kind), extra=extra, victim=True)
    # Whole files a script writes, over a planted link, a pipe and its temporary's name.
    for command_line in ("shot out.png", "dump out.png", "prefs out.png", "monkey 20 1 out.png"):
        for kind in ("planted link", "planted temporary", "pipe"):
            def spoil(root, kind=kind):
                out = os.path.join(root, "out.png")
                if kind == "pipe":
                    os.mkfifo(out)
                else:
                    os.symlink(os.path.join(root, "victim.txt"), out + (".tmp" if kind == "planted temporary" else ""))
            yield Case("flags", "%s over a %s" % (command_line.split()[0], kind), spoil=spoil,
                       script="wait 60\n%s\n" % command_line.replace("out.png", "OUT"), victim=True,
                       coins_may_drop=command_line.startswith("monkey"))  # random play buys


def server_cases(have_certificate):
    for mode, (https, _) in hostile_server.MODES.items():
        if https and not have_certificate:
            continue
        for how, script in (("quit mid-fetch", QUIT_MID_FETCH), ("played through", PLAY_THROUGH_FETCH)):
            yield Case("server", "%s, %s" % (mode, how), script=script, server_mode=mode)


def kill_cases(count, rng):
    for k in range(count):
        yield Case("kills", "kill %d" % (k + 1), script="wait 60\nmonkey 100000 %d\n" % (k + 1),
                   coins_may_drop=True, kill_after=rng.uniform(0.3, 4.0))


# ---- the run -----------------------------------------------------------------------------------------


def make_baseline(options):
    """A profile with something to lose: a few levels in, coins, bought cars, colours and controls."""
    folder = os.path.join(options.out, "baseline")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    path = os.path.join(folder, "prefs.sqlite")
    with open(os.path.join(folder, "start.script"), "w") as f:
        f.write("wait 120\n")
    subprocess.run([options.binary, "--headless", "--seed", "1", "--prefs", path, "--events",
                    os.path.join(folder, "events.jsonl"), "--script", os.path.join(folder, "start.script")],
                   cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=True)
    stored.enrich(path)
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", default=os.path.join(SOURCE, "build", "ci", "app", "pairlink"))
    parser.add_argument("--out", default=None, help="folder for the runs and the report (default: a temp folder)")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds before a run counts as a hang")
    parser.add_argument("--per-kind", type=int, default=10, help="fields, numbers and pictures tried per file")
    parser.add_argument("--kills", type=int, default=40)
    parser.add_argument("--families", default="assets,prefs,flags,server,kills")
    parser.add_argument("--quick", action="store_true", help="a few cases of each family (under a minute)")
    parser.add_argument("--fail-on", default="crashes,hangs,lost,links",
                        help="what makes the exit status 1 (crashes, hangs, lost, links)")
    parser.add_argument("--keep", action="store_true", help="keep every run's folder, not only the findings")
    options = parser.parse_args()
    options.binary = os.path.abspath(options.binary)
    if not os.access(options.binary, os.X_OK):
        parser.error("no game at %s (build it, or give --binary)" % options.binary)
    options.out = options.out or tempfile.mkdtemp(prefix="hostile-")
    os.makedirs(options.out, exist_ok=True)
    options.certificate = hostile_server.make_certificate(options.out)
    rng = random.Random(21)
    families = set(options.families.split(","))
    baseline = make_baseline(options)

    cases = [Case("control", "unchanged data and profile")]
    if "assets" in families:
        cases += list(asset_cases(1 if options.quick else options.per_kind, rng))
    if "prefs" in families:
        cases += list(prefs_cases(baseline, rng))
    if "flags" in families:
        cases += list(flag_cases(1))
    if "server" in families:
        cases += list(server_cases(options.certificate is not None))
    if "kills" in families:
        cases += list(kill_cases(3 if options.quick else options.kills, rng))
    for case in cases:
        case.script = case.script.replace("OUT", "out.png")
    if options.quick:
        # The control, and an even spread of each family.
        picked = [cases[0]]
        for family in ("assets", "prefs", "flags", "server", "kills"):
            members = [c for c in cases if c.family == family]
            picked += members[:: max(1, len(members) // 8)][:8]
        cases = picked
    if options.certificate is None and "server" in families:
        print("hostile: no openssl tool: the https modes are left out")

    print("hostile: %d runs, %d at a time, in %s" % (len(cases), options.jobs, options.out), flush=True)
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        futures = [pool.submit(run_case, options, case, i, baseline) for i, case in enumerate(cases)]
        for future in concurrent.futures.as_completed(futures):
            result = future.result()
            results.append(result)
            # Only the runs that found something are worth their disk space.
            found = result.crashed() or result.status == "hang" or result.lost or result.finding
            if not found and not options.keep:
                shutil.rmtree(result.root, ignore_errors=True)
    return report(options, results)


def report(options, results):
    crashes = [r for r in results if r.crashed()]
    hangs = [r for r in results if r.status == "hang"]
    lost = [r for r in results if r.lost]
    links = [r for r in results if r.finding == "wrote through a planted link"]
    unreached = [r for r in results if r.finding == "the fetch never reached the server"]
    lines = ["runs %d, crashes %d, hangs %d, progress lost %d, writes through links %d" %
             (len(results), len(crashes), len(hangs), len(lost), len(links))]
    by_family = {}
    for r in results:
        by_family.setdefault(r.case.family, []).append(r)
    for family, members in sorted(by_family.items()):
        lines.append("  %-8s runs %4d, crashes %d, hangs %d, progress lost %d" % (
            family, len(members), sum(r.crashed() for r in members), sum(r.status == "hang" for r in members),
            sum(bool(r.lost) for r in members)))
    for title, group in (("crashes", crashes), ("hangs", hangs), ("progress lost", lost),
                         ("writes through links", links), ("server cases that never fetched", unreached)):
        if not group:
            continue
        lines.append("")
        lines.append("%s:" % title)
        for r in sorted(group, key=lambda r: r.case.name):
            detail = "; ".join(r.lost) if title == "progress lost" else "exit %s" % r.status
            lines.append("  [%s] %s: %s" % (r.case.family, r.case.name, detail))
            tail = [l for l in r.output.splitlines() if l.strip()][-3:]
            lines.extend("      " + l[:200] for l in tail)
    text = "\n".join(lines) + "\n"
    with open(os.path.join(options.out, "report.txt"), "w") as f:
        f.write(text)
    with open(os.path.join(options.out, "report.json"), "w") as f:
        json.dump([{"family": r.case.family, "case": r.case.name, "status": r.status, "seconds": round(r.seconds, 2),
                    "crashed": r.crashed(), "lost": r.lost, "finding": r.finding} for r in results], f, indent=1)
    sys.stdout.write(text)
    print("hostile: report in %s" % os.path.join(options.out, "report.txt"))
    fail_on = set(options.fail_on.split(","))
    failed = (("crashes" in fail_on and crashes) or ("hangs" in fail_on and hangs) or
              ("lost" in fail_on and lost) or ("links" in fail_on and links))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
