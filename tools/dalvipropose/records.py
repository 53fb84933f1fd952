"""Verb records as the data sources write them: "infinitive | meaning | classes code fields"."""

import os

FIELD_ORDER = ["end", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "pres", "past"]
STEM_WIDTH = 14  # a stem member holds 14 characters
WIDTHS = {"pres": 22, "past": 19, "end": 2, "infinitive": 22, "meaning": 39}


class Record:
    def __init__(self, verb, meaning, classes, code, fields=None, source=""):
        self.verb = verb
        self.meaning = meaning
        self.classes = classes
        self.code = code
        self.fields = dict(fields or {})
        self.source = source

    @property
    def reflexive(self):
        return self.verb.endswith("se") and len(self.verb) > 4

    @property
    def bare(self):
        return self.verb[:-2] if self.reflexive else self.verb

    @property
    def end(self):
        if "end" in self.fields:
            return self.fields["end"]
        return self.bare[-2:].replace("í", "i")

    def stem(self, key):
        """A stem member as the compiler fills it: s1 derived from the infinitive."""
        if key == "s1" and "s1" not in self.fields:
            return self.bare[:-2]
        return self.fields.get(key, "")

    def type1(self):
        return self.classes.split("/")[0]

    def line(self):
        fields = " ".join(f"{k}={self.fields[k]}" for k in FIELD_ORDER if k in self.fields)
        rule = f"{self.classes} {self.code}" + (f" {fields}" if fields else "")
        return f"{self.verb:<15} | {self.meaning:<39} | {rule}".rstrip()

    def width_problem(self):
        """Why the record does not fit the record's members, or None."""
        if len(self.verb) > WIDTHS["infinitive"]:
            return f"infinitive of {len(self.verb)} characters (at most 22)"
        if len(self.meaning) > WIDTHS["meaning"]:
            return f"meaning of {len(self.meaning)} characters (at most 39)"
        for key, value in self.fields.items():
            limit = WIDTHS.get(key, STEM_WIDTH)
            if len(value) > limit:
                return f"{key}={value} has {len(value)} characters (at most {limit})"
        stem = self.stem("s1")
        if len(stem) > STEM_WIDTH:
            return f"stem {stem} of {len(stem)} characters does not fit the 14-character stem member"
        return None

    def copy(self, **changes):
        r = Record(self.verb, self.meaning, self.classes, self.code, self.fields, self.source)
        for k, v in changes.items():
            setattr(r, k, v)
        return r


def parse_line(text, source=""):
    parts = text.split("|")
    if len(parts) != 3:
        raise ValueError(f"not a record: {text!r}")
    verb, meaning = parts[0].strip(), parts[1].strip()
    words = parts[2].split()
    fields = {}
    for w in words[2:]:
        k, _, v = w.partition("=")
        fields[k] = v
    return Record(verb, meaning, words[0], words[1], fields, source)


def read_source(path):
    records = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            body = line.strip()
            if body and not body.startswith("#"):
                records.append(parse_line(body, f"{path}:{number}"))
    return records


# Text under data/verbs that holds no verb records (the build leaves it out of the verb sources).
NOT_VERB_SOURCES = {"frequency.txt"}


def is_verb_source(name):
    return name.endswith(".txt") and name not in NOT_VERB_SOURCES


def source_files(top):
    """Every verb source under data/verbs, in the order the build passes them (sorted paths)."""
    paths = []
    for folder, _, files in os.walk(top):
        paths += [os.path.join(folder, f) for f in files if is_verb_source(f)]
    return sorted(paths)


def read_database(top):
    """Every record of the sources, by infinitive (the first of equal ones wins)."""
    db = {}
    for path in source_files(top):
        for r in read_source(path):
            db.setdefault(r.verb, r)
    return db
