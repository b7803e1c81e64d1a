#!/usr/bin/env python3
"""Plants single-line faults in a folder of the game's code and reports the ones the tests miss.

Usage (from the repository root):

    tools/mutate.py src/services --list                    # every candidate fault, one a line
    tools/mutate.py src/services --sample 50 --seed 1      # 50 of them, chosen by seed 1
    tools/mutate.py src/ui src/publisher --sample 40 --seed 7 --build-dir build-mutate-ui --report ui.md

Faults planted, one at a time and one line each: a comparison flipped (< and >=, > and <=, == and !=),
&& and || swapped, a statement that is only a call dropped, the two arguments of a call swapped, true and
false swapped, an integer literal raised by one, + and - (also += and -=) swapped. Only .cpp files are
mutated, so each fault costs one object compiled (through ccache) and the test programs relinked.

For each fault: the file is rewritten, the test programs are rebuilt in their own build folder
(--build-dir, default build-mutate, configured on first use with ccache as the compiler launcher), the
layer's own test programs run first (src/ui -> tests_ui), then every other test program whose tests include
the folder's headers, then tests_e2e (override with --tests),
each split into --shards parallel shards that stop at the first failing test; the file is restored
whatever happens. A fault is killed when a test fails or a program exceeds --timeout seconds (default:
three times the clean run, at least 60 s), survives when every program passes, and does not count when
the mutated file does not compile. The score per folder is killed / (killed + survived).

Excluded by rule, never planted: lines in comments, preprocessor lines, string and character contents, and
statements that only write to the log (Log:: and EngineLog:: calls): the log is for people, not behaviour.
Faults that cannot change what the game does are reported as equivalent and not scored: two field bindings
swapped (by rule), and the faults listed in tools/mutate-equivalent.txt, one `path | original line | mutated
line  # why` a line.

The sample is reproducible: the candidates are sorted by file, line and column, then --seed picks --sample
of them. Runs in parallel need separate source trees (git worktree) as well as build folders, since a
fault is planted in the source. Needs cmake, ccache and a prior configure-able tree; exits 1 when the
clean tree does not build or its tests fail.
"""
from __future__ import annotations

import argparse
import dataclasses
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
EQUIVALENT_FILE = ROOT / "tools" / "mutate-equivalent.txt"

KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "decltype", "alignof", "static_assert",
            "noexcept", "throw", "new", "delete", "co_return", "co_await", "template", "operator", "case"}
LOG_RE = re.compile(r"\b(Log|EngineLog)::")
INT_RE = re.compile(r"(?<![\w.'])(\d+)(?![\w.'])")
COMPARE_FLIPS = {"<": ">=", ">=": "<", ">": "<=", "<=": ">", "==": "!=", "!=": "=="}
COMPARE_RE = re.compile(r"(?<=\s)(<=|>=|==|!=|<|>)(?=\s)")
LOGIC_RE = re.compile(r"(?<=\s)(&&|\|\|)(?=\s)")
ARITH_RE = re.compile(r"(?<=\s)(\+=|-=|\+|-)(?=\s)")
BOOL_RE = re.compile(r"\b(true|false)\b")
CALL_RE = re.compile(r"([A-Za-z_]\w*)\s*(<[^<>;()]*>)?\s*\(")
DECL_ARG_RE = re.compile(r"^(const\s+)?[A-Za-z_][\w:<>,]*(\s*[&*]+\s*|\s+)[A-Za-z_]\w*(\s*=.*)?$")
DROP_RE = re.compile(r"^[A-Za-z_:][\w:.\->\[\]]*(<[^;]*>)?\s*\(.*\)\s*;$")


@dataclasses.dataclass
class Mutant:
    path: str  # relative to ROOT
    line: int  # 1-based
    col: int
    op: str
    original: str  # the whole line (two lines joined by a newline for a swap), without the last newline
    mutated: str

    @property
    def span(self) -> int:
        return self.original.count("\n") + 1

    @property
    def key(self) -> str:
        return f"{self.path} | {flat(self.original)} | {flat(self.mutated)}"

    def describe(self) -> str:
        return f"{self.path}:{self.line}: {self.op}: `{flat(self.original)}` -> `{flat(self.mutated)}`"


def flat(text: str) -> str:
    return " / ".join(part.strip() for part in text.split("\n"))


def mask_lines(text: str) -> list[str]:
    """The file's lines with comments blanked and string/char contents replaced by '_', same length."""
    out, cur = [], []
    i, n = 0, len(text)
    state = None  # None, 'block', 'str', 'chr', 'raw'
    raw_end = ""
    while i < n:
        c = text[i]
        if c == "\n":
            out.append("".join(cur))
            cur = []
            if state in ("str", "chr"):
                state = None
            i += 1
            continue
        if state is None:
            if text.startswith("//", i):
                while i < n and text[i] != "\n":
                    cur.append(" ")
                    i += 1
                continue
            if text.startswith("/*", i):
                state = "block"
                cur.append("  ")
                i += 2
                continue
            m = re.match(r'R"([^(\s]*)\(', text[i:i + 20])
            if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
                raw_end = ")" + m.group(1) + '"'
                cur.append('"' + "_" * (len(m.group(0)) - 1))
                i += len(m.group(0))
                state = "raw"
                continue
            if c == '"':
                state = "str"
            elif c == "'" and not (i > 0 and text[i - 1].isalnum()):  # not a digit separator
                state = "chr"
            cur.append(c)
            i += 1
        elif state == "block":
            if text.startswith("*/", i):
                state = None
                cur.append("  ")
                i += 2
            else:
                cur.append(" ")
                i += 1
        elif state == "raw":
            if text.startswith(raw_end, i):
                cur.append("_" * (len(raw_end) - 1) + '"')
                i += len(raw_end)
                state = None
            else:
                cur.append("_")
                i += 1
        else:
            quote = '"' if state == "str" else "'"
            if c == "\\" and i + 1 < n and text[i + 1] != "\n":
                cur.append("__")
                i += 2
            elif c == quote:
                cur.append(c)
                state = None
                i += 1
            else:
                cur.append("_")
                i += 1
    out.append("".join(cur))
    return out


def matching_paren(s: str, open_at: int) -> int:
    depth = 0
    for j in range(open_at, len(s)):
        if s[j] in "([{":
            depth += 1
        elif s[j] in ")]}":
            depth -= 1
            if depth == 0:
                return j
    return -1


def split_args(s: str) -> list[tuple[int, int]]:
    """Top-level comma-separated spans of s (the text between a call's parentheses)."""
    spans, depth, start = [], 0, 0
    for j, c in enumerate(s):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            spans.append((start, j))
            start = j + 1
    spans.append((start, len(s)))
    return spans


def candidates_in_line(path: str, number: int, line: str, masked: str) -> list[Mutant]:
    stripped = masked.strip()
    if not stripped or stripped.startswith("#") or LOG_RE.search(masked):
        return []
    if re.match(r"^(namespace|using|template|static_assert|SHELFMATCH_\w+\()", stripped):
        return []
    found: list[Mutant] = []

    def add(col: int, end: int, op: str, replacement: str):
        found.append(Mutant(path, number, col, op, line, line[:col] + replacement + line[end:]))

    for m in COMPARE_RE.finditer(masked):
        add(m.start(), m.end(), "comparison", COMPARE_FLIPS[m.group(1)])
    for m in LOGIC_RE.finditer(masked):
        add(m.start(), m.end(), "logic", "||" if m.group(1) == "&&" else "&&")
    for m in ARITH_RE.finditer(masked):
        before, after = masked[:m.start()].rstrip(), masked[m.end():].lstrip()
        if before.endswith('"') or after.startswith('"') or not before or before[-1] in "=(,<>!&|?:":
            continue  # string concatenation or a unary sign
        flip = {"+": "-", "-": "+", "+=": "-=", "-=": "+="}[m.group(1)]
        add(m.start(), m.end(), "arithmetic", flip)
    for m in BOOL_RE.finditer(masked):
        add(m.start(), m.end(), "boolean", "false" if m.group(1) == "true" else "true")
    for m in INT_RE.finditer(masked):
        add(m.start(), m.end(), "off-by-one", str(int(m.group(1)) + 1))
    if DROP_RE.match(stripped) and not re.match(r"^(return|delete|throw|co_\w+)\b", stripped):
        open_at = stripped.index("(")
        if matching_paren(stripped, open_at) == len(stripped.rstrip(";").rstrip()) - 1:
            indent = line[:len(line) - len(line.lstrip())]
            found.append(Mutant(path, number, len(indent), "dropped call", line, indent + ";"))
    for m in CALL_RE.finditer(masked):
        if m.group(1) in KEYWORDS:
            continue
        open_at = m.end() - 1
        close = matching_paren(masked, open_at)
        if close < 0:
            continue
        inner = masked[open_at + 1:close]
        spans = split_args(inner)
        if len(spans) != 2:
            continue
        a, b = (line[open_at + 1 + s:open_at + 1 + e] for s, e in spans)
        ma, mb = (inner[s:e].strip() for s, e in spans)
        if not ma or not mb or a.strip() == b.strip():
            continue
        if DECL_ARG_RE.match(ma) or DECL_ARG_RE.match(mb) or "<" in ma + mb or "{" in ma + mb:
            continue  # a declaration's parameters, or template arguments
        if any(x in ("this", "nullptr", "ec") or x.startswith("&") for x in (ma, mb)):
            continue  # an object and its member, or an error slot: a swap cannot compile
        lead_a = a[:len(a) - len(a.lstrip())]
        lead_b = b[:len(b) - len(b.lstrip())]
        swapped = f"{lead_a}{b.strip()},{lead_b}{a.strip()}"
        found.append(Mutant(path, number, open_at + 1, "swapped arguments", line,
                            line[:open_at + 1] + swapped + line[close:]))
    return found


OTHER_PLATFORMS = re.compile(r"__ANDROID__|__APPLE__|_WIN32|__EMSCRIPTEN__|TARGET_OS_")


def compiled_lines(masked: list[str]) -> list[bool]:
    """Per line, whether this machine's build compiles it: blocks under another platform's macro are not."""
    live, stack = [], []  # stack of (this branch compiled, the #if's own condition was another platform)
    for m in masked:
        d = m.strip()
        if re.match(r"#\s*if", d):
            other = bool(OTHER_PLATFORMS.search(d))
            negated = d.startswith("#ifndef") or bool(re.search(r"!\s*defined", d))
            stack.append(not (other and not negated) if other else True)
        elif re.match(r"#\s*el", d) and stack:
            stack[-1] = not stack[-1] if OTHER_PLATFORMS.search(d) or re.match(r"#\s*else", d) else True
        elif re.match(r"#\s*endif", d) and stack:
            stack.pop()
        live.append(all(stack))
    return live


ASSIGN_RE = re.compile(r"^[A-Za-z_*][\w:.\->\[\]*]*\s*([-+*/|&]?=)\s*[^=].*;$")


def simple_statement(masked: str) -> bool:
    """A one-line call or assignment statement, whose order against its neighbour may matter."""
    s = masked.strip()
    if not s.endswith(";") or LOG_RE.search(masked) or re.match(r"^(return|break|continue|goto|delete|throw|if|for|while|switch|case|default)\b", s):
        return False
    if s.count("(") != s.count(")") or "{" in s or "}" in s:
        return False
    return bool(DROP_RE.match(s) or ASSIGN_RE.match(s))


def swapped_statements(path: str, lines: list[str], masked: list[str], live: list[bool]) -> list[Mutant]:
    found = []
    for i in range(len(lines) - 1):
        a, b = masked[i], masked[i + 1]
        if not (live[i] and live[i + 1] and simple_statement(a) and simple_statement(b)):
            continue
        indent = lambda t: len(t) - len(t.lstrip())
        if indent(a) != indent(b) or a.strip() == b.strip():
            continue
        calls_a, calls_b = (set(re.findall(r"(\w+)\s*\(", t)) for t in (a, b))
        if calls_a & calls_b - {"Callback", "std", "move"}:
            continue  # two registrations of one kind (two fields bound, two listeners added): order-free
        before = masked[i - 1].strip() if i > 0 else ""
        if before.endswith(")") or before.endswith("else") or before.endswith(","):
            continue  # the first line is the body of a braceless if, for or while
        found.append(Mutant(path, i + 1, indent(a), "swapped statements", lines[i] + "\n" + lines[i + 1],
                            lines[i + 1] + "\n" + lines[i]))
    return found


def candidates(folders: list[str]) -> list[Mutant]:
    out: list[Mutant] = []
    for folder in folders:
        base = (ROOT / folder).resolve()
        for file in sorted(base.rglob("*.cpp")):
            rel = file.relative_to(ROOT).as_posix()
            text = file.read_text(encoding="utf-8")
            lines = text.split("\n")
            masked = mask_lines(text)
            live = compiled_lines(masked)
            for i, (line, m) in enumerate(zip(lines, masked)):
                if live[i]:
                    out.extend(candidates_in_line(rel, i + 1, line, m))
            out.extend(swapped_statements(rel, lines, masked, live))
    out.sort(key=lambda m: (m.path, m.line, m.col, m.op))
    return out


def equivalent_by_rule(m: Mutant) -> str | None:
    """Why a fault cannot change behaviour, for kinds of fault that never can; None otherwise."""
    if m.op == "swapped statements" and all(line.strip().startswith("b.") for line in m.original.split("\n")):
        return "two fields of a component bound by name: the order of binding is free"
    return None


def load_equivalent() -> dict[str, str]:
    known = {}
    if EQUIVALENT_FILE.exists():
        for raw in EQUIVALENT_FILE.read_text(encoding="utf-8").splitlines():
            if not raw.strip() or raw.lstrip().startswith("#"):
                continue
            entry, _, why = raw.partition("  # ")
            known[entry.strip()] = why.strip()
    return known


class Runner:
    def __init__(self, args):
        self.args = args
        self.build = (ROOT / args.build_dir).resolve()
        self.env = dict(os.environ, GALLIUM_DRIVER="llvmpipe", SDL_AUDIODRIVER="dummy",
                        SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"),
                        CCACHE_BASEDIR=str(ROOT), CCACHE_NOHASHDIR="1", GTEST_COLOR="no")
        self.timeout = args.timeout

    def configure(self):
        if (self.build / "CMakeCache.txt").exists():
            return
        # No debug information and lld where present: most of a fault's cost is relinking the programs.
        cmd = ["cmake", "-S", str(ROOT), "-B", str(self.build), "-DCMAKE_BUILD_TYPE=Release",
               "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DSHELFMATCH_BENCH=OFF"]
        if shutil.which("ld.lld"):
            cmd.append("-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld")
        subprocess.run(cmd, check=True, env=self.env, stdout=subprocess.DEVNULL)

    def compile(self, programs: list[str]) -> bool:
        cmd = ["cmake", "--build", str(self.build), "-j", str(self.args.jobs), "--target", "shelfmatch", *programs]
        try:
            r = subprocess.run(cmd, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               timeout=self.args.build_timeout)
        except subprocess.TimeoutExpired:
            return False
        if r.returncode != 0 and self.args.verbose:
            print(r.stdout.decode(errors="replace")[-3000:])
        return r.returncode == 0

    def run_program(self, program: str, timeout: float) -> str:
        """'pass', 'fail' or 'timeout' for one test program, split into shards that stop at a failure."""
        exe = self.build / "tests" / program
        shards = self.args.shards
        procs = []
        for index in range(shards):
            env = dict(self.env, GTEST_TOTAL_SHARDS=str(shards), GTEST_SHARD_INDEX=str(index))
            procs.append(subprocess.Popen([str(exe), "--gtest_fail_fast", "--gtest_brief=1"], env=env,
                                          cwd=self.build / "tests", stdout=subprocess.PIPE,
                                          stderr=subprocess.STDOUT, start_new_session=True))
        deadline = time.monotonic() + timeout
        result = "pass"
        self.last_failure = ""
        pending = list(procs)
        while pending:
            for p in list(pending):
                if p.poll() is not None:
                    pending.remove(p)
                    if p.returncode != 0 and result == "pass":
                        result = "fail"
                        out = p.stdout.read().decode(errors="replace")
                        names = re.findall(r"^\[  FAILED  \] (\S+)", out, re.M)
                        self.last_failure = names[0] if names else f"exit {p.returncode}"
            if result != "pass" or time.monotonic() > deadline:
                if result == "pass":
                    result = "timeout"
                for p in pending:
                    try:
                        os.killpg(p.pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
                for p in pending:
                    p.wait()
                break
            time.sleep(0.05)
        for p in procs:
            p.stdout.close()
        return result

    def run_tests(self, programs: list[str]) -> str:
        for program in programs:
            r = self.run_program(program, self.timeout[program])
            if r != "pass":
                return r
        return "pass"


def test_programs() -> dict[str, list[Path]]:
    """The test programs tests/CMakeLists.txt makes: one per folder holding *Test.cpp files, named after the
    folder's path (tests/engine/ui -> tests_engine_ui), and a second, tests_..._gl, for its GL tests."""
    programs: dict[str, list[Path]] = {}
    for folder in sorted({f.parent for f in (ROOT / "tests").rglob("*Test.cpp")}):
        rel = folder.relative_to(ROOT / "tests").as_posix()
        if rel.split("/")[0] in ("support", "data"):
            continue
        name = "tests_" + rel.replace("/", "_").replace("-", "_")
        for f in sorted(folder.glob("*.cpp")):
            gl = re.search(r"SdlBackend|RenderFixture", f.read_text(encoding="utf-8", errors="replace"))
            programs.setdefault(name + ("_gl" if gl else ""), []).append(f)
    return programs


def programs_for(folders: list[str], override: str | None) -> list[str]:
    if override:
        return [p for p in override.split(",") if p]
    every = test_programs()
    chosen = []
    # The layer's own programs first (src/ui -> tests_ui, tests_ui_gl), then every other program whose tests
    # include a header of the folder (the tutorial hand of src/ui is tested with the tutorial in
    # tests/gameplay), the end-to-end programs last.
    for folder in folders:
        base = "tests_" + "_".join(Path(folder).parts[1:] if Path(folder).parts[0] == "src" else Path(folder).parts)
        chosen += [p for p in every if p not in chosen and (p == base or p.startswith(base + "_"))]
    prefixes = tuple('#include "' + Path(f).relative_to("src").as_posix() + "/" for f in folders
                     if Path(f).parts[0] == "src")
    last = [p for p in every if p.startswith("tests_e2e")]
    for name, files in every.items():
        if name in chosen or name in last or not prefixes:
            continue
        if any(prefix in f.read_text(encoding="utf-8", errors="replace") for f in files for prefix in prefixes):
            chosen.append(name)
    return chosen + last


def main() -> int:
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(KeyboardInterrupt()))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("folders", nargs="+", help="folders to mutate, e.g. src/ui")
    ap.add_argument("--list", action="store_true", help="print the candidate faults and stop")
    ap.add_argument("--sample", type=int, default=0, help="faults to try (0: all)")
    ap.add_argument("--match", help="only candidates whose description matches this regular expression")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--build-dir", default="build-mutate")
    ap.add_argument("--tests", help="comma-separated test programs (default: the layer's and tests_e2e)")
    ap.add_argument("--jobs", type=int, default=4, help="build jobs")
    ap.add_argument("--shards", type=int, default=4, help="parallel shards per test program")
    ap.add_argument("--timeout", type=float, default=0, help="seconds per test program and fault")
    ap.add_argument("--build-timeout", type=float, default=900)
    ap.add_argument("--report", help="also write the report (markdown) to this file")
    ap.add_argument("--json", help="also write every fault's outcome to this file")
    ap.add_argument("--retry", help="a --json file of an earlier run: try its survivors again, keep the rest")
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args()

    folders = [Path(f).as_posix().rstrip("/") for f in args.folders]
    for f in folders:
        if not (ROOT / f).is_dir():
            print(f"mutate: no folder {f}", file=sys.stderr)
            return 2
    everything = candidates(folders)
    if args.match:
        everything = [m for m in everything if re.search(args.match, m.describe())]
    equivalent = load_equivalent()
    if args.list:
        for m in everything:
            print(("[equivalent] " if m.key in equivalent or equivalent_by_rule(m) else "") + m.describe())
        print(f"{len(everything)} candidates")
        return 0

    chosen = everything
    if args.sample and args.sample < len(everything):
        chosen = sorted(random.Random(args.seed).sample(everything, args.sample),
                        key=lambda m: (m.path, m.line, m.col))
    earlier: dict[str, tuple[str, str]] = {}
    if args.retry:
        for r in json.loads(Path(args.retry).read_text(encoding="utf-8"))["faults"]:
            if r["outcome"] != "survived":
                earlier[r["key"]] = (r["outcome"], r["detail"])
    programs = programs_for(folders, args.tests)

    runner = Runner(args)
    runner.configure()
    print(f"mutate: {len(chosen)} of {len(everything)} candidates in {', '.join(folders)} (seed {args.seed}); "
          f"tests: {', '.join(programs)}", flush=True)
    if not runner.compile(programs):
        print("mutate: the clean tree does not build", file=sys.stderr)
        return 1
    runner.timeout = {}
    for program in programs:
        start = time.monotonic()
        r = runner.run_program(program, 3600)
        spent = time.monotonic() - start
        if r != "pass":
            print(f"mutate: {program} fails on the clean tree ({runner.last_failure})", file=sys.stderr)
            return 1
        runner.timeout[program] = args.timeout or max(60.0, 3 * spent)
        print(f"mutate: clean {program}: {spent:.1f} s, timeout {runner.timeout[program]:.0f} s", flush=True)

    results: list[tuple[Mutant, str, str]] = []
    interrupted = False
    for n, m in enumerate(chosen, 1):
        file = ROOT / m.path
        original = file.read_bytes()
        lines = original.decode("utf-8").split("\n")
        if "\n".join(lines[m.line - 1:m.line - 1 + m.span]) != m.original:
            print(f"mutate: {m.path}:{m.line} changed since listing, skipped", file=sys.stderr)
            continue
        why = equivalent.get(m.key) or equivalent_by_rule(m)
        if why:
            results.append((m, "equivalent", why))
            print(f"[{n}/{len(chosen)}] equivalent {m.describe()}", flush=True)
            continue
        if m.key in earlier and earlier[m.key][0] != "equivalent":
            results.append((m, *earlier[m.key]))
            continue
        lines[m.line - 1:m.line - 1 + m.span] = m.mutated.split("\n")
        detail = ""
        try:
            file.write_bytes("\n".join(lines).encode("utf-8"))
            if not runner.compile(programs):
                outcome = "no-build"
            else:
                r = runner.run_tests(programs)
                outcome = {"pass": "survived", "fail": "killed", "timeout": "timeout"}[r]
                detail = runner.last_failure
        except KeyboardInterrupt:
            interrupted = True
            outcome = "interrupted"
        finally:
            file.write_bytes(original)
        results.append((m, outcome, detail))
        print(f"[{n}/{len(chosen)}] {outcome:9} {m.describe()}" + (f"  ({detail})" if detail else ""), flush=True)
        if interrupted:
            break
    runner.compile(programs)  # leave the build folder matching the clean tree

    report = ["# Mutation report", "",
              f"Folders: {', '.join(folders)}; seed {args.seed}; sample {len(chosen)} of {len(everything)} "
              f"candidates; tests: {', '.join(programs)}.", "",
              "| folder | planted | killed | survived | equivalent | not built | score |",
              "|---|---|---|---|---|---|---|"]
    for folder in folders:
        mine = [(m, o) for m, o, _ in results if m.path.startswith(folder + "/")]
        killed = sum(o in ("killed", "timeout") for _, o in mine)
        survived = sum(o == "survived" for _, o in mine)
        equiv = sum(o == "equivalent" for _, o in mine)
        nobuild = sum(o == "no-build" for _, o in mine)
        score = f"{100.0 * killed / (killed + survived):.0f} %" if killed + survived else "-"
        report.append(f"| {folder} | {len(mine)} | {killed} | {survived} | {equiv} | {nobuild} | {score} |")
    survivors = [m for m, o, _ in results if o == "survived"]
    report += ["", f"Survivors ({len(survivors)}):"] + [f"- {m.describe()}" for m in survivors]
    equivs = [(m, why) for m, o, why in results if o == "equivalent"]
    if equivs:
        report += ["", "Equivalent (not scored):"] + [f"- {m.describe()}: {why}" for m, why in equivs]
    text = "\n".join(report) + "\n"
    print("\n" + text)
    if args.report:
        Path(args.report).write_text(text, encoding="utf-8")
    if args.json:
        faults = [{"key": m.key, "where": f"{m.path}:{m.line}", "op": m.op, "outcome": o, "detail": d}
                  for m, o, d in results]
        Path(args.json).write_text(json.dumps({"folders": folders, "seed": args.seed, "sample": len(chosen),
                                               "faults": faults}, indent=1, ensure_ascii=False), encoding="utf-8")
    return 130 if interrupted else 0


if __name__ == "__main__":
    sys.exit(main())
