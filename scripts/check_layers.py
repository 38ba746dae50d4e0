#!/usr/bin/env python3
"""The layer check: holds the code and the build to the "May use" lines of the folders'
READMEs.

    check_layers.py ROOT [LINKS]

A folder is a directory of ROOT with a README.md; a source file (.h .hpp .cpp .cc .c .y .l
.inc) belongs to the nearest folder above it, and a file below a `tests/` directory is a
test file of the folder that holds that `tests/`. Each folder that has sources needs, in its
README, a paragraph that begins "May use:" (it ends at a blank line). The names in backticks
before "Tests:" are the folders its code may use; the names after it are the folders its
tests may use besides those (names that begin with `tests/` are the folder's own tests).
Backticks on the paragraph are for folders only ("nothing of the kit" names none; what a
folder uses of another is said in plain words). A folder always uses itself; the tests of
every folder may use `testsupport`, which nothing outside tests may use.

Findings, one a line:
- a kit include (`#include "a/b.h"` found from ROOT, or relative to the file) of a folder
  that the file's folder may not use;
- with LINKS (the target map the build writes: target, folder, "code" or "test", linked
  targets), a link to a target of a folder that the target's folder may not use;
- a folder with sources and no "May use:" line, a name on a line that is no folder of the
  kit;
- a folder in the build's list of units (KIT_UNITS of ROOT/CMakeLists.txt, from the bottom
  up) whose line names a unit listed after it.
Exit status 0 when there is none, 1 when there are findings, 2 for wrong arguments.
"""

import os
import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c", ".y", ".l", ".inc"}
TEST_ONLY_FOLDER = "testsupport"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
NAME = re.compile(r"`([^`]+)`")
UNITS = re.compile(r"set\(\s*KIT_UNITS\s+([^)]*)\)", re.S)


def tree_files(root):
    """Every file of the tree, relative to the root, without hidden folders and build trees
    (the top folder build/ and any folder with a CMakeCache.txt)."""
    for folder, subfolders, files in os.walk(root):
        here = Path(folder)
        subfolders[:] = sorted(d for d in subfolders if not d.startswith(".")
                               and not (here == root and d == "build")
                               and not (here / d / "CMakeCache.txt").exists())
        for name in sorted(files):
            yield here / name


class Lines:
    """The "May use" lines of every folder under a root."""

    def __init__(self, root):
        self.root = root
        self.folders = {}   # folder -> README path, for every README of the tree
        self.code = {}      # folder -> the folders its code may use
        self.tests = {}     # folder -> the folders its tests may use besides
        self.findings = []
        for path in tree_files(root):
            if path.name == "README.md":
                rel = path.parent.relative_to(root)
                self.folders[rel.as_posix() if rel.parts else "."] = path
        for folder, readme in self.folders.items():
            self._read(folder, readme)

    def _read(self, folder, readme):
        text = readme.read_text(encoding="utf-8", errors="replace")
        match = re.search(r"^May use:(.*?)(?:\n\s*\n|\Z)", text, re.M | re.S)
        if not match:
            return
        paragraph = match.group(1)
        code_part, _, tests_part = paragraph.partition("Tests:")
        self.code[folder] = self._names(folder, readme, code_part)
        self.tests[folder] = self._names(folder, readme, tests_part)

    def _names(self, folder, readme, part):
        names = set()
        for name in NAME.findall(part):
            name = name.strip().rstrip("/")
            if name == "tests" or name.startswith("tests/"):
                continue
            if name not in self.folders or name == ".":
                self.findings.append(f"{self.show(readme)}: the May use line names `{name}`, "
                                     "which is no folder of the kit")
                continue
            names.add(name)
        return names

    def show(self, path):
        return Path(path).relative_to(self.root).as_posix()

    def folder_of(self, rel):
        """The folder a path (relative to the root, posix) belongs to, and whether it lies
        below a tests/ directory of it."""
        parts = rel.split("/")
        if "tests" in parts[:-1]:
            cut = parts.index("tests")
            return "/".join(parts[:cut]) or ".", True
        parts = parts[:-1]
        while parts and "/".join(parts) not in self.folders:
            parts.pop()
        return ("/".join(parts) if parts else "."), False

    def allowed(self, folder, is_test, used):
        if used == folder:
            return True
        if used == TEST_ONLY_FOLDER:
            return is_test
        if used in self.code.get(folder, set()):
            return True
        return is_test and used in self.tests.get(folder, set())

    def line_of(self, folder):
        return f"{self.show(self.folders[folder])}'s May use line" if folder in self.folders \
            else f"the folder {folder} (it has no README)"


def source_files(root):
    for path in tree_files(root):
        if path.suffix in SOURCE_SUFFIXES:
            yield path, path.relative_to(root).as_posix()


def resolve(root, path, rel_folder, is_test, quote, included):
    """The file an include names, relative to the root, or None when it is none of the
    kit's (a system or generated header)."""
    candidates = [root / included]
    if quote == '"':
        candidates.insert(0, path.parent / included)
        if is_test:
            candidates.append(root / rel_folder / "tests" / included)
    for candidate in candidates:
        try:
            resolved = candidate.resolve()
            rel = resolved.relative_to(root.resolve())
        except (OSError, ValueError):
            continue
        if resolved.is_file():
            return rel.as_posix()
    return None


def check_includes(lines):
    root = lines.root
    with_sources = set()
    for path, rel in source_files(root):
        folder, is_test = lines.folder_of(rel)
        with_sources.add(folder)
        text = path.read_text(encoding="latin-1")
        for match in INCLUDE.finditer(text):
            target = resolve(root, path, folder, is_test, match.group(1), match.group(2))
            if target is None:
                continue
            used, _ = lines.folder_of(target)
            if not lines.allowed(folder, is_test, used):
                line = text.count("\n", 0, match.start()) + 1
                lines.findings.append(f"{rel}:{line}: includes {target} of {used}, which "
                                      f"{lines.line_of(folder)} does not name")
    for folder in sorted(with_sources):
        if folder not in lines.code:
            where = lines.show(lines.folders[folder]) if folder in lines.folders else f"{folder}/README.md"
            lines.findings.append(f"{where}: {folder} has sources but no May use line")


def check_links(lines, links_file):
    targets = {}
    rows = []
    for row in links_file.read_text(encoding="utf-8").splitlines():
        fields = row.split("\t")
        if len(fields) < 3:
            continue
        name, folder, kind = fields[0], fields[1] or ".", fields[2]
        links = fields[3].split(";") if len(fields) > 3 and fields[3] else []
        owner, below_tests = lines.folder_of(folder + "/CMakeLists.txt")
        targets[name] = owner
        rows.append((name, owner, kind == "test" or below_tests, links))
    for name, owner, is_test, links in rows:
        for link in links:
            used = targets.get(link)
            if used is not None and not lines.allowed(owner, is_test, used):
                lines.findings.append(f"target {name} of {owner} links {link} of {used}, which "
                                      f"{lines.line_of(owner)} does not name")


def check_order(lines):
    cmake = lines.root / "CMakeLists.txt"
    if not cmake.is_file():
        return
    match = UNITS.search(cmake.read_text(encoding="utf-8"))
    if not match:
        return
    units = [word for word in re.sub(r"#[^\n]*", "", match.group(1)).split()]
    place = {unit: index for index, unit in enumerate(units)}
    for unit in units:
        for used in sorted(lines.code.get(unit, set()) | lines.tests.get(unit, set())):
            if used in place and place[used] > place[unit]:
                lines.findings.append(f"CMakeLists.txt: the unit {unit} may use {used} (its May use "
                                      f"line), which KIT_UNITS lists after it")


def check(root, links_file=None):
    lines = Lines(root)
    check_includes(lines)
    if links_file is not None:
        check_links(lines, links_file)
    check_order(lines)
    return lines.findings


def main(argv):
    if len(argv) not in (2, 3):
        print("usage: check_layers.py ROOT [LINKS]", file=sys.stderr)
        return 2
    root = Path(argv[1]).resolve()
    links = Path(argv[2]) if len(argv) == 3 else None
    if not root.is_dir() or (links is not None and not links.is_file()):
        print(f"check_layers.py: no folder {root} or no target map {links}", file=sys.stderr)
        return 2
    findings = check(root, links)
    for finding in findings:
        print(finding)
    if findings:
        print(f"layer check: {len(findings)} finding(s)")
        return 1
    print("layer check: every include and link is on its folder's May use line")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
