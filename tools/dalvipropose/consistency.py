"""What the database as a whole must keep consistent, in one place for the proposer and for the
check of the database (tests/checks/verb_consistency.py): the prefixes that make a compound of
another verb, the senses that name the weather, the pronominal senses, the stress model of each
-iar and -uar verb, and the listed exceptions (tests/data/consistency-exceptions.tsv)."""

import os
import re

TOP = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ACCENT_MODELS = os.path.join(TOP, "tests", "data", "accent-models.tsv")
EXCEPTIONS = os.path.join(TOP, "tests", "data", "consistency-exceptions.tsv")

# Prefixes of Spanish verbs formed on another verb (componer, deshacer, prever, bienquerer ...),
# and the first elements of compounds (aliquebrar, patiquebrar, unisonar, maniatar).
PREFIXES = sorted({
    "a", "ab", "abs", "ad", "ante", "anti", "auto", "ben", "bien", "circun", "co", "com", "con",
    "contra", "de", "des", "di", "dis", "e", "em", "en", "entre", "es", "ex", "extra", "im", "in",
    "inter", "mal", "o", "ob", "per", "pos", "post", "pre", "pro", "re", "res", "retro", "sobre",
    "so", "son", "sub", "super", "sus", "tra", "trans", "tras", "yuxta",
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

MODELS = ("enviar", "anunciar", "actuar", "averiguar", "both")


def senses(meaning):
    return [s.strip() for s in meaning.split(";") if s.strip()]


def weather_only(meaning):
    """Whether every sense of the meaning names the weather (a verb of the third person)."""
    return bool(meaning) and all(WEATHER_SENSE.match(s) for s in senses(meaning))


def pronominal_only(meaning):
    """Whether every sense of the meaning is a "(se)" sense, labels aside."""
    return bool(meaning) and all(LABELS.sub("", s).startswith("(se)") for s in senses(meaning))


def pronominal_meaning(meaning):
    """The meaning of the -se record: each sense without its "(se)", its labels kept."""
    out = []
    for s in senses(meaning):
        m = LABELS.match(s)
        label = m.group(0) if m else ""
        out.append(label + s[len(label):].removeprefix("(se)").strip())
    return "; ".join(out)


def read_list(path, fields):
    """The lines of a hand-kept list (# comments, blank lines left out): (line number, fields).
    Raises ValueError on a line without its fields."""
    out = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = [p.strip() for p in line.split("\t")]
            if len(parts) != fields or not all(parts):
                raise ValueError(f"{path}:{number}: want {fields} fields separated by tabs")
            out.append((number, parts))
    return out


def accent_models(path=ACCENT_MODELS):
    """-iar/-uar verb -> its model (enviar, anunciar, actuar, averiguar, both)."""
    models = {}
    for number, (verb, model, _) in read_list(path, 3):
        if model not in MODELS:
            raise ValueError(f"{path}:{number}: model {model!r} is none of {', '.join(MODELS)}")
        models[verb] = model
    return models


def accent_model(verb, models):
    """The model of an -iar/-uar infinitive (without "se"), or None for any other verb: a listed
    one, else anunciar for -iar, averiguar for -cuar/-guar and actuar for the other -uar."""
    if verb.endswith("iar"):
        return models.get(verb, "anunciar")
    if verb.endswith("uar"):
        return models.get(verb) or ("averiguar" if verb[-4:-3] in ("c", "g") else "actuar")
    return None


def accented(model):
    """Whether the model writes an accent on the stressed i or u (None: either)."""
    return {"enviar": True, "actuar": True, "anunciar": False, "averiguar": False}.get(model)


def exceptions(path=EXCEPTIONS):
    """(check, verb) -> (line number, reason)."""
    return {(c, v): (n, why) for n, (c, v, why) in read_list(path, 3)}


def compound_base(verb, known):
    """(base, old prefix, new prefix) when the verb is a known prefix plus a verb of `known` (old
    prefix empty), or a member of a family whose model is in `known`; else None. A reflexive
    verb takes a reflexive base."""
    for p in PREFIXES:
        base = verb[len(p):]
        stem = base[:-2] if base.endswith("se") and len(base) > 4 else base
        if verb.startswith(p) and base in known and len(stem) > 2:
            return base, "", p
    bare = verb[:-2] if verb.endswith("se") and len(verb) > 4 else verb
    for suffix, model in FAMILIES.items():
        m = model + ("se" if bare != verb else "")
        if bare.endswith(suffix) and verb != m and m in known:
            return m, model[: -len(suffix)], bare[: -len(suffix)]
    return None
