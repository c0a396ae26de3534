#!/usr/bin/env python3
"""Runs the layer check on a three-library project in each way its middle library can link the inner one.

Usage: includecheck_test.py PATH/TO/includecheck.py

The user includes the inner library's header through a path of its own, so the compiler always finds
it; only the kind of link decides whether the check may let it through.
"""
import os
import subprocess
import sys
import tempfile

PROJECT = """cmake_minimum_required(VERSION 3.25)
project(layers CXX)
add_library(inner STATIC inner/inner.cpp)
target_include_directories(inner PUBLIC inner)
add_library(middle STATIC middle/middle.cpp)
target_include_directories(middle PUBLIC middle)
target_link_libraries(middle {kind} inner)
add_executable(user user/user.cpp)
target_link_libraries(user PRIVATE middle)
"""

FILES = {
    "inner/inner.h": "#pragma once\nint inner();\n",
    "inner/inner.cpp": '#include "inner.h"\nint inner() { return 1; }\n',
    "middle/middle.h": "#pragma once\nint middle();\n",
    "middle/middle.cpp": '#include "middle.h"\nint middle() { return 2; }\n',
    "user/user.cpp": '#include "middle.h"\n#include "../inner/inner.h"\nint main() { return middle() + inner(); }\n',
}

# kind of link from middle to inner -> whether the user's include of inner.h is a fault
CASES = [("PUBLIC", False), ("INTERFACE", False), ("PRIVATE", True)]


def check(script, kind):
    with tempfile.TemporaryDirectory() as root:
        source, build = os.path.join(root, "src"), os.path.join(root, "build")
        for name, text in FILES.items():
            os.makedirs(os.path.join(source, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(source, name), "w") as f:
                f.write(text)
        with open(os.path.join(source, "CMakeLists.txt"), "w") as f:
            f.write(PROJECT.format(kind=kind))
        # Ninja, as the project's own build: make is not among the packages the project installs.
        subprocess.run(["cmake", "-S", source, "-B", build, "-G", "Ninja"], check=True, stdout=subprocess.DEVNULL)
        run = subprocess.run([sys.executable, script, build], capture_output=True, text=True)
        return run.returncode, run.stdout


def main():
    script = os.path.abspath(sys.argv[1])
    failures = []
    for kind, fault in CASES:
        status, report = check(script, kind)
        named = "user/user.cpp (user) includes inner/inner.h of inner" in report
        if fault and (status != 1 or not named):
            failures.append(f"{kind}: the include of inner.h was let through (status {status}): {report!r}")
        if not fault and (status != 0 or report):
            failures.append(f"{kind}: a visible header was reported (status {status}): {report!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
