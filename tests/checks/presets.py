#!/usr/bin/env python3
"""CMakePresets.json mirrors CI: the sanitizer build of .ci/run (its build type, folder and
CMake options) and the fuzz build of scripts/fuzz are the presets of those names."""
import json
import re
import sys

top = sys.argv[1]
presets = {p["name"]: p for p in json.load(open(f"{top}/CMakePresets.json"))["configurePresets"]}
ci = open(f"{top}/.ci/run").read()
fuzz = open(f"{top}/scripts/fuzz").read()
problems = []


def expect(preset, variables, folder):
    p = presets.get(preset)
    if p is None:
        problems.append(f"no configure preset '{preset}'")
        return
    cache = p.get("cacheVariables", {})
    for k, v in variables.items():
        if cache.get(k) != v:
            problems.append(f"preset '{preset}': {k} is {cache.get(k)!r}, CI uses {v!r}")
    if p.get("binaryDir") != "${sourceDir}/" + folder:
        problems.append(f"preset '{preset}': binaryDir is {p.get('binaryDir')!r}, CI uses {folder}")


m = re.search(r'BUILD_DIR="\$top/([\w-]+)" BUILD_TYPE=(\w+) CMAKE_ARGS="([^"]*)"', ci)
if not m:
    problems.append(".ci/run: the sanitizer build's line is not found")
else:
    options = dict(o[2:].split("=", 1) for o in m.group(3).split())
    expect("sanitize", {"CMAKE_BUILD_TYPE": m.group(2), **options}, m.group(1))
m = re.search(r'cmake -S "\$top" -B "\$build" -DCMAKE_BUILD_TYPE=(\w+) \\\s*((?:-D\S+\s*)+)', fuzz)
if not m:
    problems.append("scripts/fuzz: the configure line is not found")
else:
    options = dict(o[2:].split("=", 1) for o in m.group(2).split())
    expect("fuzz", {"CMAKE_BUILD_TYPE": m.group(1), **options}, "build-fuzz")
expect("default", {"CMAKE_BUILD_TYPE": "RelWithDebInfo"}, "build")
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
