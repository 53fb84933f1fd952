"""Spanish spelling on UTF-8 text: vowels, written accents and the changes of a stem."""

STRONG = "aeo"
WEAK = "iuü"
ACCENTED = "áéíóú"
VOWELS = STRONG + WEAK + ACCENTED
ACCENT = {"a": "á", "e": "é", "i": "í", "o": "ó", "u": "ú"}
PLAIN = {v: k for k, v in ACCENT.items()}


def is_vowel(c):
    return c in VOWELS


def has_accent(s):
    return any(c in ACCENTED for c in s)


def without_accents(s):
    return "".join(PLAIN.get(c, c) for c in s)


def accented_stem(stem):
    """The stem with a written accent on its stressed vowel (lav -> láv, limpi -> límpi), as the
    data compiler derives it: the form that takes an attached pronoun."""
    if has_accent(stem):
        return stem
    end = len(stem)
    # A final i or u right after a consonant is a glide: the stress falls on the vowel before.
    if end >= 2 and stem[-1] in WEAK and not is_vowel(stem[-2]):
        end -= 1
    last = end
    while last > 0 and not is_vowel(stem[last - 1]):
        last -= 1
    if last == 0:
        last = 0 if end == len(stem) else len(stem)
    if last == 0:
        return stem
    first = last - 1
    while first > 0 and is_vowel(stem[first - 1]):
        first -= 1
    at = last - 1
    for i in range(last - 1, first - 1, -1):
        if stem[i] in STRONG:
            at = i
            break
    return stem[:at] + ACCENT.get(stem[at], stem[at]) + stem[at + 1:]


def last_vowel_group(stem):
    """(start, end) of the stem's last vowel group, the silent u of gu/qu before e or i left out,
    or None. A final vowel counts too."""
    end = len(stem)
    while end > 0 and not is_vowel(stem[end - 1]):
        end -= 1
    if end == 0:
        return None
    start = end - 1
    while start > 0 and is_vowel(stem[start - 1]):
        start -= 1
    # the silent u of qu, gu: "quer" -> e, "segu" -> e
    if start > 0 and stem[start] == "u" and stem[start - 1] in "qg" and end - start > 1:
        start += 1
    return start, end


def closed_vowel(stem):
    """The stem's last vowel when it stands alone before a consonant (cerr -> e, cont -> o, segu ->
    e): the vowel a radical change would touch. Returns (index, vowel) or None."""
    core = stem[:-1] if len(stem) >= 2 and stem[-1] == "u" and stem[-2] in "gq" else stem
    g = last_vowel_group(core)
    if not g:
        return None
    start, end = g
    if end == len(core) or end - start != 1:
        return None
    return start, core[start]


def diphthongize(stem):
    """e -> ie, o -> ue, i -> ie, u -> ue on the stem's last closed vowel; ye-, hue- at the start of a
    word (errar: yerr; desosar: deshues), güe after g (agorar: agüer). None if there is none."""
    cv = closed_vowel(stem)
    if not cv:
        return None
    i, v = cv
    before = stem[:i]
    rest = stem[i + 1:]
    if v in "ei":
        return before + ("ye" if i == 0 and v == "e" else "ie") + rest
    if v in "ou":
        if i == 0 or before in ("des", "h"):
            if before == "h":
                return before + "ue" + rest
            return before + "hue" + rest
        if before.endswith("g"):
            return before + "üe" + rest
        return before + "ue" + rest
    return None


def diphthongs(stem):
    """Every diphthongized stem a word may have: after des- both the h of a word that begins with
    ue (desosar: deshues) and none (desolar: desuel)."""
    d = diphthongize(stem)
    if not d:
        return []
    out = [d]
    if "deshue" in d and "deshue" not in stem:
        out.append(d.replace("deshue", "desue", 1))
    return out


def close_vowel(stem):
    """e -> i, o -> u on the stem's last closed vowel (ped -> pid, dorm -> durm)."""
    cv = closed_vowel(stem)
    if not cv:
        return None
    i, v = cv
    if v == "e":
        return stem[:i] + "i" + stem[i + 1:]
    if v == "o":
        return stem[:i] + "u" + stem[i + 1:]
    return None


def accent_weak(stem):
    """The stem with the written accent on the weak vowel of its last syllable, for the verbs in
    hiatus (enví, actú, aísl, reún, prohíb, ahúm). None where no weak vowel stands in hiatus."""
    g = last_vowel_group(stem)
    if not g:
        return None
    start, end = g
    group = stem[start:end]
    if end == len(stem):
        # -iar, -uar: the stem ends in the weak vowel (envi, actu)
        if stem[-1] in "iu" and (len(stem) < 2 or stem[-2] not in "qg" or stem[-1] == "i"):
            return stem[:-1] + ACCENT[stem[-1]]
        return None
    # a strong vowel then a weak one (ai, au, ei, eu, oi, ou), or across h (ahu, ohi, ehu)
    if len(group) == 2 and group[0] in STRONG and group[1] in "iu":
        return stem[:start + 1] + ACCENT[group[1]] + stem[end:]
    if len(group) == 1 and group in "iu" and start >= 2 and stem[start - 1] == "h" \
            and stem[start - 2] in STRONG:
        return stem[:start] + ACCENT[group] + stem[end:]
    return None


def before_e(stem):
    """The stem respelled before e: c -> qu, g -> gu, z -> c, gu -> gü (busc, carg, cruz, averigu)."""
    if stem.endswith("gu"):
        return stem[:-1] + "ü"
    if stem.endswith("c"):
        return stem[:-1] + "qu"
    if stem.endswith("g"):
        return stem + "u"
    if stem.endswith("z"):
        return stem[:-1] + "c"
    return None


def before_a(stem):
    """The stem respelled before a and o: g -> j, gu -> g, qu -> c, c -> z (cog, distingu,
    delinqu, venc)."""
    if stem.endswith("gu"):
        return stem[:-1]
    if stem.endswith("qu"):
        return stem[:-2] + "c"
    if stem.endswith("g"):
        return stem[:-1] + "j"
    if stem.endswith("c"):
        return stem[:-1] + "z"
    return None
