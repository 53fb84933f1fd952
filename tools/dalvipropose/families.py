"""Proposed records for an infinitive: every family its ending allows. Where the infinitive does
not decide (a stem change or not, an accent on -iar/-uar or not), each candidate is proposed and
the spelling dictionary decides between them (arbiter.py)."""

import consistency
from records import Record
import spelling as sp

# Verbs whose compounds follow them (the model's record with its prefix swapped); a compound of
# tener, poner and venir takes a compound model for the accented tú command (contén, compón).
COMPOUND_BASES = [
    "tener", "poner", "venir", "hacer", "decir", "traer", "ducir", "valer", "salir", "caer",
    "ver", "scribir", "cubrir", "solver", "volver", "romper", "morir", "oír", "reír", "freír",
    "eír", "querer", "seguir", "placer", "asir", "moler", "oler", "poder", "caber", "andar",
    "quirir", "erguir", "argüir", "torcer", "cocer", "teñir", "ceñir", "reñir", "mover",
    "dormir", "pedir", "sentir", "ferir", "vertir", "gerir", "medir", "tender", "pender",
    "cender", "contar", "probar", "nacer", "prender", "cernir", "cordar", "saber", "abrir",
    "proveer", "pudrir",
]
NEEDS_COMPOUND_MODEL = {"tener", "poner", "venir"}


class Candidate:
    def __init__(self, family, record, note):
        self.family = family  # regular, spelling, stem, inceptive, compound
        self.record = record
        self.note = note  # the rule, for the review

    def key(self):
        return (self.record.classes, self.record.code, tuple(sorted(self.record.fields.items())))


def rec(verb, classes, code, **fields):
    return Record(verb, "", classes, code, {k: v for k, v in fields.items() if v is not None})


_EXCEPTIONS = None


def listed_exception(check, verb):
    """Whether tests/data/consistency-exceptions.tsv lists the verb for that check."""
    global _EXCEPTIONS
    if _EXCEPTIONS is None:
        _EXCEPTIONS = consistency.exceptions()
    return (check, verb) in _EXCEPTIONS


def compound_by_rule(verb, db):
    """The base of a verb that is a known prefix plus a verb of the database (or a member of a
    family such as -solver) and not listed as an exception: it conjugates as that base
    (malsonar as sonar, premostrar as mostrar). None otherwise."""
    found = consistency.compound_base(verb, db)
    if not found or listed_exception("compound", verb):
        return None
    base, old, _ = found
    return base[len(old):] if old else base


def compounds(verb, db):
    """The verb as a compound of a verb of the database: the model's record, its prefix swapped.
    A pronominal verb takes a pronominal model (convenirse after avenirse)."""
    out = []
    pronominal = verb.endswith("se")
    bases = list(COMPOUND_BASES)
    by_rule = compound_by_rule(verb, db)
    if by_rule:
        bases.append(by_rule.removesuffix("se") if pronominal else by_rule)
    for base in bases:
        if pronominal:
            base += "se"
        if not verb.endswith(base) or verb == base:
            continue
        prefix = verb[: -len(base)]
        models = [m for m in db.values() if m.reflexive == pronominal and m.verb.endswith(base)]
        # a compound model first (it carries the compound's accents), the base itself last
        models.sort(key=lambda m: (m.verb == base, len(m.verb), m.verb))
        for m in models:
            if base in NEEDS_COMPOUND_MODEL and m.verb == base:
                continue
            if m.code == "0000" and "past" not in m.fields:
                continue  # a regular model adds nothing to the regular proposal
            q = m.verb[: -len(base)]
            fields = {}
            for k, v in m.fields.items():
                if k == "end":
                    fields[k] = v
                elif v.startswith(q) or (v == "" and k.startswith("s")):
                    fields[k] = prefix + v[len(q):] if v else v
                else:
                    break
            else:
                if "s1" not in m.fields and m.stem("s1") != m.bare[:-2]:
                    continue
                r = Record(verb, "", m.classes, m.code, fields)
                out.append(Candidate("compound", r, f"compound of {base}, after {m.verb}"))
    return out


def radical_ok(s, end):
    """Whether the stem's closed vowel is one a radical change touches in this class: e and o; u
    only in jugar; i only in -irir (adquirir, inquirir)."""
    cv = sp.closed_vowel(s)
    if not cv:
        return False
    if cv[1] == "u":
        return s.endswith("jug")
    if cv[1] == "i":
        return end == "ir" and s.endswith("ir")
    return True


def ar_candidates(verb, s):
    out = []
    ortho = sp.before_e(s) if (s.endswith(("c", "g", "z")) or s.endswith("gu")) else None
    accented = sp.accent_weak(s)
    radicals = sp.diphthongs(s) if radical_ok(s, "ar") else []
    if ortho:
        out.append(Candidate("spelling", rec(verb, "ort", "0201", s2=ortho),
                             "-car/-gar/-zar/-guar: c, g, z, gu respelled before e"))
    else:
        out.append(Candidate("regular", rec(verb, "reg", "0000"), "regular"))
    if accented and not s.endswith(("gu", "qu")):
        if ortho:
            out.append(Candidate("spelling", rec(verb, "rad/ort", "0701", s2=accented,
                                                 s3=ortho, s4=sp.before_e(accented)),
                                 "written accent on the stressed i/u, and c/g/z respelled"))
        else:
            out.append(Candidate("spelling", rec(verb, "ort", "0203", s2=accented),
                                 "written accent on the stressed i or u"))
    for radical in radicals:
        if ortho:
            out.append(Candidate("stem", rec(verb, "rad/ort", "0701", s2=radical, s3=ortho,
                                             s4=sp.before_e(radical)),
                                 "e>ie / o>ue, and c/g/z respelled before e"))
        else:
            out.append(Candidate("stem", rec(verb, "rad", "0007", s2=radical), "e>ie / o>ue"))
    return out


def er_candidates(verb, s):
    out = []
    radical = sp.diphthongize(s) if radical_ok(s, "er") else None
    if s.endswith("sc"):
        # Spanish never writes sz: -scer is inceptive (evanescer: evanezco, like agradecer)
        return [Candidate("inceptive", rec(verb, "inc", "0010", s2=s[:-2] + "zc"),
                          "-scer: -zc- (evanezco)")]
    if s.endswith("c") and len(s) >= 2:
        if sp.is_vowel(s[-2]):
            out.append(Candidate("inceptive", rec(verb, "inc", "0010", s2=s[:-1] + "zc"),
                                 "-cer after a vowel: -zc-"))
            out.append(Candidate("spelling", rec(verb, "ort", "0202", s2=s[:-1] + "z"),
                                 "-cer: c>z before a, o (like mecer)"))
        else:
            out.append(Candidate("spelling", rec(verb, "ort", "0202", s2=s[:-1] + "z"),
                                 "-cer after a consonant: c>z before a, o"))
        if radical and sp.closed_vowel(s)[1] == "o":
            classes = "rad/ort" if not sp.is_vowel(s[-2]) else "rad"
            out.append(Candidate("stem", rec(verb, classes, "0710", s2=radical,
                                             s3=s[:-1] + "z", s4=radical[:-1] + "z"),
                                 "o>ue and c>z (like torcer, cocer)"))
        return out
    if s.endswith("g"):
        out.append(Candidate("spelling", rec(verb, "ort", "0202", s2=s[:-1] + "j"),
                             "-ger: g>j before a, o"))
        return out
    if s.endswith(("e", "o")) and not s.endswith(("ue", "qu", "gu")):
        out.append(Candidate("spelling", rec(verb, "ort/cs8", "0204"),
                             "-eer/-oer: y in the preterite"))
        return out
    if s.endswith("ñ"):
        out.append(Candidate("spelling", rec(verb, "ort", "0205", s2=s),
                             "-ñer: no i after ñ"))
        return out
    out.append(Candidate("regular", rec(verb, "reg", "0000"), "regular"))
    if radical:
        out.append(Candidate("stem", rec(verb, "rad", "0007", s2=radical), "e>ie / o>ue"))
    return out


def ir_candidates(verb, s):
    out = []
    def gerund_i(stem):
        vowel = stem and sp.is_vowel(stem[-1]) and not stem.endswith(("gu", "qu"))
        return stem + ("yendo" if vowel else "iendo")

    radical = sp.diphthongize(s)
    closed = sp.close_vowel(s)
    if s.endswith("duc"):
        return [Candidate("inceptive", rec(verb, "inc", "0011", s2=s[:-1] + "zc",
                                           s3=s[:-1] + "j"), "-ducir: -zc-, strong preterite -uje")]
    if s.endswith("c") and len(s) >= 2:
        if sp.is_vowel(s[-2]):
            out.append(Candidate("inceptive", rec(verb, "inc", "0010", s2=s[:-1] + "zc"),
                                 "-cir after a vowel: -zc-"))
        else:
            out.append(Candidate("spelling", rec(verb, "ort", "0202", s2=s[:-1] + "z"),
                                 "-cir after a consonant: c>z before a, o"))
        return out
    if s.endswith(("g", "gu", "qu")):
        changed = sp.before_a(s)
        out.append(Candidate("spelling", rec(verb, "ort", "0202", s2=changed),
                             "-gir/-guir/-quir: respelled before a, o"))
        if closed and sp.closed_vowel(s)[1] == "e":
            out.append(Candidate("stem", rec(verb, "rad/ort", "0902", s2=closed,
                                             s3=sp.before_a(closed), pres=gerund_i(closed)),
                                 "e>i and g/gu respelled (like corregir, conseguir)"))
        return out
    if s.endswith("u") and not s.endswith(("gu", "qu")):
        return [Candidate("spelling", rec(verb, "ort", "0205", s2=s + "y"),
                          "-uir: y before a, e, o")]
    if s.endswith(("ñ", "ll")):
        out.append(Candidate("spelling", rec(verb, "ort", "0205", s2=s),
                             "-ñir/-llir: no i after ñ, ll"))
        if closed and sp.closed_vowel(s)[1] == "e":
            out.append(Candidate("stem", rec(verb, "rad/ort", "0205", s2=closed,
                                             pres=closed + "endo"),
                                 "e>i, no i after ñ (like teñir)"))
        return out
    accented = sp.accent_weak(s)
    out.append(Candidate("regular", rec(verb, "reg", "0000"), "regular"))
    if accented:
        out.append(Candidate("spelling", rec(verb, "ort", "0203", s2=accented),
                             "written accent on the stressed i or u"))
    cv = sp.closed_vowel(s)
    if cv and cv[1] == "e":
        out.append(Candidate("stem", rec(verb, "rad", "0007", s2=radical),
                             "e>ie only (like discernir, hendir)"))
        out.append(Candidate("stem", rec(verb, "rad", "0008", s2=radical, s3=closed,
                                         pres=gerund_i(closed)), "e>ie/i (like sentir)"))
        out.append(Candidate("stem", rec(verb, "rad", "0009", s2=closed, pres=gerund_i(closed)),
                             "e>i (like pedir)"))
    if cv and cv[1] == "o":
        out.append(Candidate("stem", rec(verb, "rad", "0008", s2=radical, s3=closed,
                                         pres=gerund_i(closed)), "o>ue/u (like dormir)"))
    if cv and cv[1] == "i" and s.endswith("ir") and radical:
        out.append(Candidate("stem", rec(verb, "rad", "0007", s2=radical), "i>ie (like adquirir)"))
    return out


def has_written_accent(record):
    return any(c in record.fields.get("s2", "") for c in "íú")


def stressed_as_model(verb, out, models):
    """The candidates an -iar/-uar verb's stress model allows (tests/data/accent-models.tsv;
    -uar by rule). A -iar verb the list lacks keeps both, for the dictionary to decide."""
    model = consistency.accent_model(verb, models)
    if model is None or (verb.endswith("iar") and verb not in models):
        return out
    want = consistency.accented(model)
    if want is None:
        return out
    kept = [c for c in out if c.family == "compound" or has_written_accent(c.record) == want]
    return kept or out


_MODELS = None


def candidates(verb, db):
    """Every record the infinitive may have, the likeliest first."""
    global _MODELS
    if _MODELS is None:
        _MODELS = consistency.accent_models()
    s = verb[:-2]
    end = verb[-2:].replace("í", "i")
    out = compounds(verb, db)
    if end == "ar":
        out += ar_candidates(verb, s)
    elif end == "er":
        out += er_candidates(verb, s)
    elif end == "ir" and not verb.endswith("ír"):
        out += ir_candidates(verb, s)
    out = stressed_as_model(verb, out, _MODELS)
    seen, unique = set(), []
    for c in out:
        if c.key() not in seen:
            seen.add(c.key())
            unique.append(c)
    return unique
