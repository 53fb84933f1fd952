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
import collections
import os
import re
import subprocess
import sys
import unicodedata

TOP = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(TOP, "tools", "dalvipropose"))

import records  # noqa: E402

TENSES, PERSONS, IMPERATIVE, PRESENT_SUBJUNCTIVE = 17, 6, 16, 5

# Prefixes of Spanish verbs formed on another verb (componer, deshacer, prever, bienquerer ...).
PREFIXES = sorted({
    "a", "ab", "abs", "ad", "ante", "anti", "auto", "bien", "circun", "co", "com", "con", "contra",
    "de", "des", "di", "dis", "e", "em", "en", "entre", "es", "ex", "extra", "im", "in", "inter",
    "mal", "o", "ob", "per", "pos", "post", "pre", "pro", "re", "res", "retro", "sobre", "so",
    "son", "sub", "super", "sus", "tra", "trans", "tras", "yuxta",
    # first elements of compounds: aliquebrar, patiquebrar, perniquebrar, unisonar, maniatar
    "ali", "bi", "mani", "menos", "multi", "pati", "perni", "semi", "tele", "tri", "uni", "vice",
}, key=len, reverse=True)

# Families whose base is no verb of its own: each member conjugates as the model, its prefix
# swapped (absolver as resolver: absuelvo, absuelto).
FAMILIES = {
    "ferir": "preferir", "vertir": "convertir", "gerir": "sugerir", "solver": "resolver",
    "ducir": "conducir", "quirir": "adquirir", "cender": "ascender", "scribir": "escribir",
    "cordar": "acordar", "petir": "repetir", "stituir": "constituir", "tribuir": "distribuir",
}

# The first words of a sense that names the weather (llueve, nieva, amanece).
WEATHER_SENSE = re.compile(
    r"^(\((colloq|reg)\.\) )?(rain|drizzle|snow|hail|sleet|thunder\b|storm$|pour (\()?with rain|"
    r"be windy|blow a blizzard|flash (\()?(with )?lightning|dawn|get light|grow dark|get dark|"
    r"be frosty|frost over|stop raining|clear \(weather\)|calm down \(weather\)|be May-like|"
    r"grow late \(in the day\))")

# The register labels that may stand before "(se)" in a sense.
LABELS = re.compile(r"^(\((colloq|vulg|reg)\.\) )+")

ACCENTS = str.maketrans("áéíóú", "aeiou")


def plain(word):
    return word.translate(ACCENTS)


def senses(meaning):
    return [s.strip() for s in meaning.split(";") if s.strip()]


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


def read_list(path, fields):
    """The lines of a hand-kept list (# comments, blank lines left out): (line number, fields)."""
    out = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != fields or not all(p.strip() for p in parts):
                sys.exit(f"{path}:{number}: want {fields} fields separated by tabs")
            out.append((number, [p.strip() for p in parts]))
    return out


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
        if verb not in db:
            continue
        for p in PREFIXES:
            base = verb[len(p):]
            stem = base[:-2] if base.endswith("se") and len(base) > 4 else base
            if verb.startswith(p) and base in forms and len(stem) > 2:
                pairs.append((verb, base, "", p))
                break
        else:
            bare = verb[:-2] if verb.endswith("se") else verb
            for suffix, model in FAMILIES.items():
                m = model + ("se" if verb != bare else "")
                if bare.endswith(suffix) and verb != m and m in forms:
                    pairs.append((verb, m, model[: -len(suffix)], bare[: -len(suffix)]))
                    break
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
        weather_only = bool(r.meaning) and all(WEATHER_SENSE.match(s) for s in senses(r.meaning))
        if r.code == "0015":
            extra = [f"{t} {p + 1}" for t in range(TENSES) for p in range(PERSONS)
                     if p != 2 and grid[t][p]]
            if extra or not grid[0][2]:
                out[verb] = "a weather verb with forms outside the third person singular: " + \
                    " ".join(extra[:6])
        elif weather_only:
            out[verb] = f"every sense names the weather ({r.meaning}), but it is coded " \
                f"{r.classes} {r.code} and conjugates in every person ({grid[0][0] or '-'})"
    return out


def pronominal_findings(db):
    out = {}
    for verb, r in db.items():
        if r.reflexive or not r.meaning:
            continue
        if all(LABELS.sub("", s).startswith("(se)") for s in senses(r.meaning)) and \
                verb + "se" not in db:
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
        if bare.endswith("uar"):
            model = models.get(bare) or ("averiguar" if bare[-4] in "cg" else "actuar")
        else:
            model = models.get(bare, "anunciar")
        want = {"enviar": True, "actuar": True, "anunciar": False, "averiguar": False}.get(model)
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
    models = {}
    for number, (verb, model, _) in read_list(os.path.join(lists, "accent-models.tsv"), 3):
        if model not in ("enviar", "anunciar", "both", "actuar", "averiguar"):
            sys.exit(f"accent-models.tsv:{number}: model {model!r} is none of enviar, anunciar, "
                     "actuar, averiguar, both")
        models[verb] = model
    exceptions = {}
    for number, (check, verb, reason) in read_list(
            os.path.join(lists, "consistency-exceptions.tsv"), 3):
        exceptions[(check, verb)] = (number, reason)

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
