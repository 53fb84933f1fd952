#!/usr/bin/env python3
"""Consistency of the verb database as a whole, over the sources (data/verbs) and the forms the
exporter builds from the compiled files (dalviexport --all):

  compound     a known prefix plus a verb of the database (or a member of a family whose base is
               no verb: -ferir, -solver ...) conjugates as its base, letter for letter once the
               written accents are set aside;
  weather      a verb whose every sense is a weather sense is coded as a weather verb (0015), and
               every weather verb has the third person singular only;
  pronominal   a record whose every sense is "(se)" has its -se record;
  accent       every -iar and -uar verb stresses its stem as its model does (tests/data/
               accent-models.tsv for -iar; -uar by the rule: actuar, but averiguar after c, g).

What the rule does not cover is listed in tests/data/consistency-exceptions.tsv, a reason a line;
an exception no finding needs is reported too, so the list stays true. docs/checks.md explains
each check and how to keep the lists.

  verb_consistency.py --run RUN_DIR [--top SOURCE_DIR]
"""

import argparse
import os
import subprocess
import sys

TOP = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.join(TOP, "tools", "dalvipropose"))

import consistency as cs  # noqa: E402
import records  # noqa: E402

TENSES, PERSONS, PRESENT_SUBJUNCTIVE = 17, 6, 5

ACCENTS = str.maketrans("áéíóú", "aeiou")


def plain(word):
    return word.translate(ACCENTS)


def read_forms(run):
    """verb -> 17 x 6 forms, from the exporter of the run folder; stops on its failure."""
    run = os.path.abspath(run)
    exporter = os.path.join(run, "dalviexport")
    p = subprocess.run([exporter, "--all"], cwd=run, capture_output=True)
    if p.returncode != 0:
        sys.exit(f"{exporter} --all failed (status {p.returncode}): "
                 f"{p.stderr.decode('utf-8', 'replace').strip()}")
    forms = {}
    for line in p.stdout.decode("utf-8").splitlines():
        verb, tense, person, form = line.split("\t")
        grid = forms.setdefault(verb, [[""] * PERSONS for _ in range(TENSES)])
        grid[int(tense)][int(person) - 1] = form
    if not forms:
        sys.exit(f"{exporter} --all wrote no forms")
    return forms


def as_compound(form, base_form, old, new):
    """Whether `form` is `base_form` with its verb (the last word) prefixed `new` for `old`,
    accents set aside; the words before it (pronouns, haber, que) must be the same."""
    a, b = plain(form).split(), plain(base_form).split()
    if len(a) != len(b) or a[:-1] != b[:-1] or not a:
        return False
    return b[-1].startswith(old) and a[-1] == new + b[-1][len(old):]


def expected(base_form, old, new):
    """The form a compound would have after its base's, accents set aside."""
    words = plain(base_form).split()
    if not words:
        return "-"
    last = words[-1]
    words[-1] = new + (last[len(old):] if last.startswith(old) else last)
    return " ".join(words)


def compound_findings(db, forms):
    """verb -> (base, the first cells that differ)."""
    pairs = []
    for verb in forms:
        found = cs.compound_base(verb, forms) if verb in db else None
        if found:
            pairs.append((verb,) + found)
    out = {}
    for verb, base, old, new in pairs:
        cells = []
        for t in range(TENSES):
            for p in range(PERSONS):
                f, b = forms[verb][t][p], forms[base][t][p]
                if (f or b) and not as_compound(f, b, old, new):
                    cells.append(f"{t} {p + 1}: {f or '-'} (as {base}: {expected(b, old, new)})")
        if cells:
            out[verb] = (base, cells)
    return out


def weather_findings(db, forms):
    out = {}
    for verb, r in db.items():
        if verb not in forms:
            continue
        grid = forms[verb]
        if r.code == "0015":
            extra = [f"{t} {p + 1}" for t in range(TENSES) for p in range(PERSONS)
                     if p != 2 and grid[t][p]]
            if extra or not grid[0][2]:
                out[verb] = "a weather verb with forms outside the third person singular: " + \
                    " ".join(extra[:6])
        elif cs.weather_only(r.meaning):
            out[verb] = f"every sense names the weather ({r.meaning}), but it is coded " \
                f"{r.classes} {r.code} and conjugates in every person ({grid[0][0] or '-'})"
    return out


def pronominal_findings(db):
    out = {}
    for verb, r in db.items():
        if r.reflexive or not r.meaning:
            continue
        if cs.pronominal_only(r.meaning) and verb + "se" not in db:
            out[verb] = f"every sense is pronominal ({r.meaning}), but there is no {verb}se"
    return out


def stressed(grid):
    """The present subjunctive, third singular, without its pronoun or "que" (envíe, actúe)."""
    form = grid[PRESENT_SUBJUNCTIVE][2]
    return form.split()[-1] if form else ""


def accent_findings(db, forms, models):
    out = {}
    for verb in db:
        bare = verb[:-2] if db[verb].reflexive else verb
        if not bare.endswith(("iar", "uar")) or verb not in forms:
            continue
        word = stressed(forms[verb])
        if not word:
            out[verb] = "no present subjunctive to read its stress from"
            continue
        accented = any(c in word for c in "íú")
        model = cs.accent_model(bare, models)
        want = cs.accented(model)
        if want is not None and accented != want:
            out[verb] = f"{word}: its model is {model} ({'a' if want else 'no'} written accent " \
                "on the stressed i or u)"
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--run", required=True, help="the run folder (dalviexport and the .dta files)")
    ap.add_argument("--top", default=TOP, help="the source tree (data/verbs, tests/data)")
    args = ap.parse_args()
    db = records.read_database(os.path.join(args.top, "data", "verbs"))
    forms = read_forms(args.run)
    lists = os.path.join(args.top, "tests", "data")
    try:
        models = cs.accent_models(os.path.join(lists, "accent-models.tsv"))
        exceptions = cs.exceptions(os.path.join(lists, "consistency-exceptions.tsv"))
    except ValueError as e:
        sys.exit(str(e))

    found = {
        "compound": {v: f"conjugates unlike {b}: " + "; ".join(c[:3]) +
                     (f" (and {len(c) - 3} more)" if len(c) > 3 else "")
                     for v, (b, c) in compound_findings(db, forms).items()},
        "weather": weather_findings(db, forms),
        "pronominal": pronominal_findings(db),
        "accent": accent_findings(db, forms, models),
    }
    failures = 0
    for check, findings in found.items():
        open_ = {v: why for v, why in findings.items() if (check, v) not in exceptions}
        listed = len(findings) - len(open_)
        print(f"{check}: {len(findings)} findings, {listed} listed as exceptions, {len(open_)} open")
        for v, why in sorted(open_.items()):
            print(f"  {check} {v}: {why}")
        failures += len(open_)
    stale = [f"{c}\t{v} (line {n})" for (c, v), (n, _) in sorted(exceptions.items())
             if v not in found.get(c, {})]
    if stale:
        print("exceptions that no finding needs any more (remove them):")
        for s in stale:
            print("  " + s)
    unknown = [v for v in models if v not in db and v + "se" not in db]
    if unknown:
        print("accent-models.tsv names verbs the database lacks: " + " ".join(sorted(unknown)))
    return 1 if failures or stale or unknown else 0


if __name__ == "__main__":
    sys.exit(main())
