#!/usr/bin/env python3
"""Checks the manual pages of man/ against the programs and the README:

    check_pages.py ROOT

For each page: it has the sections NAME, SYNOPSIS, DESCRIPTION, OPTIONS, EXIT STATUS, FILES
and ENVIRONMENT in that order; its EXIT STATUS section names exactly the exit statuses the
program has, as its sources define them (every number in that section is a status); its
ENVIRONMENT section names every environment variable the README names for the program;
`man --warnings -l` renders it without a word on standard error, and lexgrog reads its NAME
line as the program's. Exit status 0 when every page passes, 1 otherwise."""

import os
import re
import subprocess
import sys
from pathlib import Path

SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES", "ENVIRONMENT"]

# Where each program's exit statuses are defined: (file, pattern whose group is a status);
# each pattern must find at least one. "fixed" statuses have no name in the sources.
WINDOW_PROGRAM = [("host/win/Application.h", r"NoUserStatus = (\d+);"),
                  ("host/win/StepAnswerer.h", r"kFailureStatus = (\d+);")]
PAGES = {
    "zul": {
        "statuses": [("imageeditor/app/ZulExitStatus.h", r"Zul\w+ = (\d+),")] + WINDOW_PROGRAM,
        "fixed": [],
        "environment": ["DISPLAY", "WAYLAND_DISPLAY", "HOSTWIN_DRIVER", "HOSTWIN_STEPS", "KIT_REGISTRY",
                        "XDG_CONFIG_HOME", "HOME"],
    },
    "vym": {
        # The sheet closed.
        "statuses": WINDOW_PROGRAM,
        "fixed": [0],
        "environment": ["DISPLAY", "WAYLAND_DISPLAY", "HOSTWIN_DRIVER", "HOSTWIN_STEPS"],
    },
    "praxotek": {
        "statuses": [("diagnostics/ProgramRoad.h", r"EXIT_\w+ = (\d+);"),
                     ("diagnostics/framework/ProgramAbort.h", r"EXIT_\w+ = (\d+);"),
                     ("diagnostics/ExitCodes.cpp", r"code = (\d+);"),
                     ("host/linux/WriteGate.h", r"refusal_status = (\d+);"),
                     ("host/sim/DefaultMachine.h", r"configuration_error_exit_code = (\d+);")],
        "fixed": [],
        "environment": ["PRAXOTEK_SIM", "PRAXOTEK_BACKEND"],
    },
    "regsvr": {
        "statuses": [("host/com/main.cpp", r"return (\d+);")],
        "fixed": [],
        "environment": ["KIT_REGISTRY", "XDG_CONFIG_HOME", "HOME"],
    },
}


def sections(page_text):
    """{section name: its text} in the page's order."""
    found = {}
    name = None
    for line in page_text.splitlines():
        heading = re.match(r'^\.SH\s+"?([^"]*)"?\s*$', line)
        if heading:
            name = heading.group(1)
            found[name] = ""
        elif name is not None:
            found[name] += line + "\n"
    return found


def statuses_in_sources(root, page):
    statuses = set(page["fixed"])
    problems = []
    for file, pattern in page["statuses"]:
        numbers = re.findall(pattern, (root / file).read_text())
        if not numbers:
            problems.append(f"no exit status found in {file} by {pattern!r}")
        statuses.update(int(n) for n in numbers)
    return statuses, problems


def check_page(root, name, page, readme):
    problems = []
    path = root / "man" / f"{name}.1"
    text = path.read_text()
    found = sections(text)
    if [s for s in found if s in SECTIONS] != [s for s in SECTIONS if s in found]:
        problems.append(f"sections out of order: {list(found)}")
    problems += [f"no section {s}" for s in SECTIONS if s not in found]

    expected, source_problems = statuses_in_sources(root, page)
    problems += source_problems
    documented = {int(n) for n in re.findall(r"(?<![\w.\\-])(\d+)(?![\w.-])", found.get("EXIT STATUS", ""))}
    if documented != expected:
        problems.append(f"EXIT STATUS names {sorted(documented)}, the program has {sorted(expected)}")

    environment = found.get("ENVIRONMENT", "")
    for variable in page["environment"]:
        if not re.search(rf"\b{variable}\b", readme):
            problems.append(f"the README does not name {variable}: the table of this check is wrong")
        if not re.search(rf"^\.B[IR]?\s.*\b{variable}\b", environment, re.M):
            problems.append(f"ENVIRONMENT does not name {variable}")

    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MANPAGER="cat", PAGER="cat")
    rendered = subprocess.run(["man", "--warnings", "-l", str(path)], capture_output=True, text=True, env=env)
    if rendered.returncode != 0 or rendered.stderr:
        problems.append(f"man --warnings says (status {rendered.returncode}): {rendered.stderr.strip()}")
    whatis = subprocess.run(["lexgrog", str(path)], capture_output=True, text=True, env=env)
    if whatis.returncode != 0 or f'"{name} - ' not in whatis.stdout:
        problems.append(f"lexgrog reads no NAME line for {name}: {whatis.stdout.strip()} {whatis.stderr.strip()}")
    return problems


def main(argv):
    if len(argv) != 2:
        print("usage: check_pages.py ROOT", file=sys.stderr)
        return 2
    root = Path(argv[1])
    readme = (root / "README.md").read_text()
    failed = False
    for name, page in PAGES.items():
        for problem in check_page(root, name, page, readme):
            print(f"man/{name}.1: {problem}")
            failed = True
    if not failed:
        print(f"the manual pages pass: {', '.join(f'{n}(1)' for n in PAGES)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
