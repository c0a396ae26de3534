#!/usr/bin/env python3
"""Checks that every file of the tree includes only headers of targets it links.

Usage: tools/includecheck/includecheck.py BUILD_DIR

Reads CMake's file-based API (codemodel v2) from BUILD_DIR; a query is placed there and CMake is
run again when no reply exists. Each quoted include of a source or header file is resolved the way
the compiler does (the including file's folder, then the target's include folders in order); the
file it names belongs to the target that lists it among its sources. An include of a file of
another target that the including target does not link, directly or through PUBLIC links, is
reported with both targets, and so is an include that none of the target's include folders
resolves (in a header, one that only compiles where a user brings the folder along).
Exits 1 when anything is reported.

The file API does not say how a target links its libraries, so the kinds of link come from CMake's
Graphviz output, written beside the reply: a PRIVATE link is drawn dotted, an INTERFACE link dashed.
A library that a linked library reaches only PRIVATE is not the user's to include: for a static
library CMake still links it, but as an implementation detail that may change.
"""
import json
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
NODE = re.compile(r'^\s*"(node\d+)" \[ label = "([^"]+)"', re.M)
EDGE = re.compile(r'^\s*"(node\d+)" -> "(node\d+)"(?: \[ style = (\w+) \])?', re.M)


def reply(build):
    api = os.path.join(build, ".cmake", "api", "v1")
    query = os.path.join(api, "query", "codemodel-v2")
    if not os.path.exists(query):
        os.makedirs(os.path.dirname(query), exist_ok=True)
        open(query, "w").close()
        subprocess.run(["cmake", build], check=True, stdout=subprocess.DEVNULL)
    folder = os.path.join(api, "reply")
    index = sorted(f for f in os.listdir(folder) if f.startswith("index-"))[-1]
    with open(os.path.join(folder, index)) as f:
        idx = json.load(f)
    model = next(o for o in idx["objects"] if o["kind"] == "codemodel")
    with open(os.path.join(folder, model["jsonFile"])) as f:
        code = json.load(f)
    return folder, code


def links(build):
    """Each target's direct links and the subset its users see (PUBLIC and INTERFACE)."""
    dot = os.path.join(build, "includecheck", "links.dot")
    os.makedirs(os.path.dirname(dot), exist_ok=True)
    subprocess.run(["cmake", f"--graphviz={dot}", build], check=True, stdout=subprocess.DEVNULL)
    with open(dot) as f:
        text = f.read()
    names = dict(NODE.findall(text))
    direct, passed_on = {}, {}
    for source, target, style in EDGE.findall(text):
        a, b = names[source], names[target]
        if style != "dashed":  # an INTERFACE link is for the users only
            direct.setdefault(a, set()).add(b)
        if style != "dotted":  # a PRIVATE link stays with the library
            passed_on.setdefault(a, set()).add(b)
    return direct, passed_on


def main():
    build = os.path.abspath(sys.argv[1])
    folder, code = reply(build)
    source = code["paths"]["source"]
    config = code["configurations"][0]
    targets = {}
    for t in config["targets"]:
        with open(os.path.join(folder, t["jsonFile"])) as f:
            targets[t["id"]] = json.load(f)

    owners = {}  # file -> the libraries that list it
    for t in targets.values():
        if not t["type"].endswith("_LIBRARY"):
            continue
        for s in t.get("sources", []):
            path = os.path.normpath(os.path.join(source, s["path"]))
            if not path.startswith(build):
                owners.setdefault(path, set()).add(t["name"])

    # Headers a library does not list belong to the library whose files lie in their folder.
    folders = {}
    for path, who in owners.items():
        folders.setdefault(os.path.dirname(path), set()).update(who)

    def owner(path):
        return owners.get(path) or folders.get(os.path.dirname(path), set())

    direct, passed_on = links(build)

    def visible(name):
        """The target, what it links, and what those pass on through PUBLIC and INTERFACE links."""
        seen = {name} | direct.get(name, set())
        todo = list(seen - {name})
        while todo:
            for d in passed_on.get(todo.pop(), ()):
                if d not in seen:
                    seen.add(d)
                    todo.append(d)
        return seen

    faults = []
    for t in targets.values():
        name = t["name"]
        if t["type"] == "UTILITY":
            continue
        dirs = []
        for g in t.get("compileGroups", []):
            for inc in g.get("includes", []):
                if inc["path"] not in dirs:
                    dirs.append(inc["path"])
        linked = visible(name)
        files = [os.path.normpath(os.path.join(source, s["path"])) for s in t.get("sources", [])]
        for path in files:
            if not os.path.isfile(path) or path.startswith(build):
                continue
            with open(path, errors="replace") as f:
                text = f.read()
            for header in INCLUDE.findall(text):
                found = None
                for d in [os.path.dirname(path)] + dirs:
                    candidate = os.path.normpath(os.path.join(d, header))
                    if os.path.isfile(candidate):
                        found = candidate
                        break
                if not found:
                    if not re.match(r"(ui_|moc_|qrc_).*|.*\.moc$", os.path.basename(header)):
                        faults.append(f"{os.path.relpath(path, source)} ({name}) includes \"{header}\", "
                                      f"which no include folder of {name} holds")
                    continue
                if found.startswith(build) and not os.path.islink(found):
                    continue  # generated
                # A file reached through a link in the build tree belongs where it really lies.
                found = os.path.realpath(found)
                who = owner(found)
                if who and not (who & linked):
                    faults.append(f"{os.path.relpath(path, source)} ({name}) includes "
                                  f"{os.path.relpath(found, source)} of {', '.join(sorted(who))}, "
                                  f"which {name} neither links nor reaches through PUBLIC links")
    for fault in sorted(set(faults)):
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
