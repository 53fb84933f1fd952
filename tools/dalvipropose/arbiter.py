"""Conjugates proposed records with the project's own compiler and exporter, and asks the spelling
dictionary which of them it knows: hunspell -d es_ES -l, one process for every word."""

import os
import re
import shutil
import subprocess
import tempfile

import spelling as sp

IMPERATIVE = 16
# The attached pronoun of a reflexive command and what the form without it ends in.
CLITICS = {2: ("te", ""), 3: ("se", ""), 4: ("nos", "s"), 5: ("os", "d"), 6: ("se", "")}


class ToolError(Exception):
    """A program the proposer relies on failed: its verdicts would be worthless."""


class Tools:
    def __init__(self, build, dictionary="es_ES"):
        build = os.path.abspath(build)
        self.dalvidata = os.path.join(build, "tools", "dalvidata")
        self.dalviexport = os.path.join(build, "run", "dalviexport")
        self.run = os.path.join(build, "run")
        self.dictionary = dictionary


def run(command, **kwargs):
    """subprocess.run, with a missing program reported as a ToolError."""
    try:
        return subprocess.run(command, capture_output=True, **kwargs)
    except OSError as e:
        raise ToolError(f"cannot run {command[0]}: {e.strerror}") from e


def failed(command, p):
    err = p.stderr if isinstance(p.stderr, str) else p.stderr.decode("utf-8", "replace")
    return ToolError(f"{' '.join(command)} failed with status {p.returncode}: "
                     f"{err.strip() or 'no message'}")


def data_files(tools):
    """The engine's data files a run folder holds, as the compiler names them."""
    command = [tools.dalvidata, "files"]
    p = run(command, text=True)
    if p.returncode != 0:
        raise failed(command, p)
    return p.stdout.split()


def compile_and_export(tools, records, work):
    """Forms of each record (verb -> 17 x 6 forms), and the records the compiler rejected
    (verb -> reason). The records must have distinct infinitives."""
    os.makedirs(work, exist_ok=True)
    src = os.path.join(work, "scratch.txt")
    rejected = {}
    pending = list(records)
    while True:
        with open(src, "w", encoding="utf-8") as f:
            for r in pending:
                f.write(r.copy(meaning=r.meaning or "-").line() + "\n")
        command = [tools.dalvidata, "verbs", "--out", work, src]
        p = run(command, text=True)
        if p.returncode == 0:
            break
        bad = {}
        for line in p.stderr.splitlines():
            m = re.match(re.escape(src) + r":(\d+): (?!warning)(.*)", line)
            if m:
                bad[int(m.group(1)) - 1] = m.group(2)
        if not bad:
            raise failed(command, p)
        for i, reason in bad.items():
            rejected[pending[i].verb] = reason
        pending = [r for i, r in enumerate(pending) if i not in bad]
    for t in data_files(tools):
        try:
            shutil.copy(os.path.join(tools.run, t), work)
        except OSError as e:
            raise ToolError(f"cannot copy {t} from {tools.run} (is the build done?): "
                            f"{e.strerror}") from e
    command = [tools.dalviexport, "--all"]
    p = run(command, cwd=work)
    # 1 says that some verb was left out (reported below as rejected); anything else is a fault
    if p.returncode not in (0, 1) or (pending and not p.stdout):
        raise failed(command, p)
    forms = {}
    for line in p.stdout.decode("utf-8").splitlines():
        verb, tense, person, form = line.split("\t")
        grid = forms.setdefault(verb, [[""] * 6 for _ in range(17)])
        grid[int(tense)][int(person) - 1] = form
    left_out = [r.verb for r in pending if r.verb not in forms]
    if p.returncode == 1 and not left_out:
        raise failed(command, p)
    for verb in left_out:
        rejected[verb] = "the exporter wrote no forms"
    return forms, rejected


def hunspell_unknown(words, dictionary="es_ES"):
    """The words of the list that hunspell's dictionary (es_ES) does not know. A hunspell that
    fails (no dictionary: it then lists nothing) stops the proposer."""
    words = sorted(set(words))
    command = ["hunspell", "-i", "utf-8", "-d", dictionary, "-l"]
    p = run(command, input="\n".join(words), text=True)
    if p.returncode != 0:
        raise failed(command, p)
    return set(w for w in p.stdout.split("\n") if w)


def clitic_bases(word, person):
    """A reflexive command without its pronoun (acuéstate -> acuesta, acostaos -> acostad), with
    and without its accent; none when the form should carry an accent and does not."""
    if person not in CLITICS:
        return []
    pronoun, restore = CLITICS[person]
    if not word.endswith(pronoun) or len(word) <= len(pronoun):
        return []
    if person != 5 and sp.without_accents(word) == word:
        return []
    base = word[: -len(pronoun)] + restore
    return [base, sp.without_accents(base)]


def words_of(verb, grid):
    """The words of a verb's forms: (word, clitic person or 0)."""
    reflexive = verb.endswith("se")
    out = []
    for t, row in enumerate(grid):
        for p, form in enumerate(row):
            for w in form.split():
                out.append((w, p + 1 if reflexive and t == IMPERATIVE else 0))
    return out


def arbitrate(tools, proposals, work):
    """proposals: verb -> [Candidate]. Conjugates every candidate (round k holds each verb's k-th
    candidate) and returns verb -> [(unknown words or None if rejected, reason, grid)] in the
    candidates' order."""
    results = {v: [None] * len(cs) for v, cs in proposals.items()}
    rounds = max((len(cs) for cs in proposals.values()), default=0)
    grids_by_round = []
    for k in range(rounds):
        batch = [cs[k].record for cs in proposals.values() if len(cs) > k]
        forms, rejected = compile_and_export(tools, batch, os.path.join(work, f"round{k}"))
        grids_by_round.append((forms, rejected))
    # one hunspell run over every round: keys (round, verb)
    merged = {}
    for k, (forms, _) in enumerate(grids_by_round):
        for verb, grid in forms.items():
            merged[(k, verb)] = grid
    unknown = unknown_words(merged, tools.dictionary)
    for v, cs in proposals.items():
        for k in range(len(cs)):
            forms, rejected = grids_by_round[k]
            if v in rejected:
                results[v][k] = (None, rejected[v], None)
            else:
                results[v][k] = (unknown[(k, v)], "", forms[v])
    return results


def unknown_words(grids, dictionary="es_ES"):
    """key -> the sorted words of that grid which hunspell does not know (a reflexive command is
    known when its form without the pronoun is). Two hunspell runs in all."""
    every = {key: words_of(key[1], grid) for key, grid in grids.items()}
    first = hunspell_unknown((w for ws in every.values() for w, _ in ws), dictionary)
    second = []
    for ws in every.values():
        for w, p in ws:
            if w in first and p:
                second += clitic_bases(w, p)
    second_unknown = hunspell_unknown(second, dictionary) if second else set()
    out = {}
    for key, ws in every.items():
        bad = set()
        for w, p in ws:
            if w in first and not any(b not in second_unknown for b in (clitic_bases(w, p) if p else [])):
                bad.add(w)
        out[key] = sorted(bad)
    return out


def scratch():
    return tempfile.mkdtemp(prefix="dalvipropose-")
