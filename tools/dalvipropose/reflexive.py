"""A pronominal record ("lavarse") from the record of its plain verb ("lavar"): the reflexive code
of the base code (1 in front), the stems of the base, and the accented command stems that the
attached pronoun needs (acuést-a-te, acérqu-e-se), as the reflexive records of the database hold
them (docs/verb-data.md, "The stems, code by code")."""

from records import Record
from spelling import accented_stem as acc


def reflexive_gerund(gerund):
    """pidiendo -> pidiéndose, riendo -> riéndose, ciñendo -> ciñéndose."""
    for plain, accented in (("iendo", "iéndose"), ("yendo", "yéndose"), ("endo", "éndose"),
                            ("ando", "ándose")):
        if gerund.endswith(plain):
            return gerund[: -len(plain)] + accented
    return None


# base code -> (reflexive classes, code, stems from the base's stems)
def _stems(base, keys):
    return {k: base.stem(k) for k in keys}


def derive(base, verb):
    """The reflexive record of `verb` (base + "se"), or (None, reason)."""
    f = base.fields
    code, classes = base.code, base.classes
    s1, s2, s3, s4 = (base.stem(k) for k in ("s1", "s2", "s3", "s4"))
    out = {}
    if "end" in f:
        out["end"] = f["end"]
    if "s1" in f:
        out["s1"] = f["s1"]
    if code == "0000":
        cls, new = "ref/reg", "1000"
    elif code == "0203":
        cls, new = "ref/ort", "1003"
        out.update(s2=s2, s3=s2, s4=s2)
    elif code == "0007" and classes == "rad":
        cls, new = "ref/rad", "1007"
        out.update(s2=s2, s3=acc(s2))
    elif code == "0008":
        cls, new = "ref/rad", "1008"
        out.update(s2=s2, s3=s3, s4=acc(s2))
    elif code == "0009":
        cls, new = "ref/rad", "1009"
        out.update(s2=s2, s3=acc(s2))
    elif code == "0010":
        cls, new = "ref/inc", "1010"
        out.update(s2=s2, s3=acc(s1), s4=acc(s2))
    elif code == "0011":
        cls, new = "ref/inc", "1011"
        out.update(s2=s2, s3=s3, s4=acc(s1), s5=acc(s2))
    elif code in ("0201", "0202") and classes in ("ort", "ort/cs8"):
        cls, new = ("ref/ort/cs8" if classes == "ort/cs8" else "ref/ort"), \
            ("1001" if code == "0201" else "1002")
        out.update(s2=s2, s3=acc(s1), s4=acc(s2))
    elif code == "0242":
        cls, new = "ref/ort/cs8", "1002"
        out.update(s2=s2, s3=acc(s1), s4=acc(s2))
    elif code == "0205":
        cls, new = "ref/ort", "1005"
        out.update(s2=s2, s3=acc(s2), s4=acc(s2))
    elif code == "0701" and classes == "rad/ort":
        cls, new = "ref/rad", "1701"
        out.update(s2=s2, s3=s3, s4=s4, s5=acc(s2), s6=acc(s4))
    elif code == "0710":
        cls, new = "ref/rad", "1710"
        out.update(s2=s2, s3=s3, s4=s4, s5=acc(s2), s6=acc(s4))
    elif code == "0252":
        cls, new = "ref/ort", "1252"
        out.update(s2=s2, s3=s3, s4=acc(s2), s5=acc(s3))
    elif code == "0902":
        cls, new = "ref/rad", "1902"
        out.update(s2=s2, s3=s3, s4=acc(s2), s5=acc(s3))
    elif code == "0204":
        # the y-endings come with the class; the stems carry the accented commands (créete)
        cls, new = "ref/ort/cs8", "1002"
        out.update(s2=s1, s3=acc(s1), s4=acc(s1))
    elif code == "0401":
        # a reflexive compound takes no accented tú command (contente, abstente)
        cls, new = "ref/irr", "1401"
        out.update({k: base.stem(k) for k in ("s2", "s3", "s4", "s5") if k in f})
        out["s6"] = acc(s3)
    else:
        return None, f"no reflexive derivation for {classes} {code}"
    if "past" in f:
        out["past"] = f["past"]
    if "pres" in f:
        g = reflexive_gerund(f["pres"])
        if not g:
            return None, f"gerund {f['pres']} has no -ndo"
        out["pres"] = g
    return Record(verb, "", cls, new, out), None
