#!/usr/bin/env python3
"""The layer check: holds the code and the build to the "May use" lines of the folders'
READMEs.

    check_layers.py ROOT [LINKS]

A folder is a directory of ROOT with a README.md; a source file (every suffix a C or C++
source or header can have, the include-only ones such as .ipp .inl .tpp, and the grammar and
scanner files .y .l; SOURCE_SUFFIXES) belongs to the nearest folder above it, and a file below
a `tests/` directory is a test file of the folder that holds that `tests/`. A file of any
other suffix that a source includes is read as a source too. Each folder that has sources
needs, in its README, a paragraph that begins "May use:" (it ends at a blank line). The names
in backticks before "Tests:" are the folders its code may use; the names after it are the
folders its tests may use besides those (names that begin with `tests/` are the folder's own
tests). Backticks on the paragraph are for folders only ("nothing of the kit" names none;
what a folder uses of another is said in plain words). A folder always uses itself; the tests of
every folder may use `testsupport`, which nothing outside tests may use.

Findings, one a line:
- a kit include (`#include "a/b.h"` found from ROOT, or relative to the file; comments may
  stand between `#`, `include` and the path) of a folder that the file's folder may not use;
- a file the check cannot judge: an include whose path is no literal (a macro), a file of
  another suffix that has include lines but that no source includes, a file it cannot read;
- with LINKS (the target map the build writes, cmake/LayerCheck.cmake: what the build gives
  each target, its generator expressions evaluated), for a target of a folder, each of
  these that names a folder the target's folder may not use: a target it links or hands to
  the targets that link it (LINK_LIBRARIES, INTERFACE_LINK_LIBRARIES), an include folder
  it searches or hands on (INCLUDE_DIRECTORIES and its INTERFACE_ twin, -I -isystem -iquote
  -idirafter in the compile options; a folder of the build tree is the folder whose sources
  are built there; the root is every folder's), a file it includes in every source
  (-include -imacros in the compile options, its precompiled headers) or the target whose
  precompiled headers it reuses; and a value the map could not evaluate (an expression of
  the language or the link step, or one left unevaluated), which the check cannot judge;
- a folder with sources and no "May use:" line, a name on a line that is no folder of the
  kit;
- a folder in the build's list of units (KIT_UNITS of ROOT/CMakeLists.txt, from the bottom
  up) whose line names a unit listed after it, or reaches one (or itself) through the lines
  of folders outside the list (a sub-folder with its own README, a folder the build adds on
  its own); folders outside the list whose lines name each other in a circle.
Exit status 0 when there is none, 1 when there are findings, 2 for wrong arguments.
"""

import os
import re
import shlex
import sys
from pathlib import Path

# Every suffix the compiler takes as C or C++ (sources and headers), the ones that only
# includes use, and the grammar and scanner sources; compared in lower case.
SOURCE_SUFFIXES = {".c", ".cc", ".cp", ".cpp", ".cxx", ".c++", ".cppm", ".ixx", ".mpp",
                   ".h", ".hh", ".hp", ".hpp", ".hxx", ".h++",
                   ".ipp", ".inl", ".tpp", ".tcc", ".txx", ".inc", ".def", ".i", ".ii",
                   ".y", ".yy", ".ypp", ".l", ".ll", ".lpp"}
TEST_ONLY_FOLDER = "testsupport"
# What may stand between the parts of a directive: blanks, a continued line, a comment.
_GAP = r'(?:[ \t]|\\\n|/\*.*?\*/)*'
DIRECTIVE = re.compile(r'^[ \t]*#' + _GAP + r'(?:include_next|include|import)\b' + _GAP, re.M | re.S)
PATH = re.compile(r'([<"])([^">\n]+)[">]')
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


def is_source(path):
    return path.suffix.lower() in SOURCE_SUFFIXES


def source_files(root):
    for path in tree_files(root):
        if is_source(path):
            yield path, path.relative_to(root).as_posix()


def includes(text):
    """The include directives of a text: (offset, quote, path), quote and path None when the
    directive names no literal path."""
    for match in DIRECTIVE.finditer(text):
        path = PATH.match(text, match.end())
        if path:
            yield match.start(), path.group(1), path.group(2)
        else:
            yield match.start(), None, None


def read_text(path):
    try:
        return path.read_text(encoding="latin-1")
    except OSError:
        return None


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
    """Every source, and every file a source includes, whatever its suffix; then the other
    files that have include lines, which the check cannot judge."""
    root = lines.root
    with_sources = set()
    pending = list(source_files(root))
    read = {rel for _, rel in pending}
    for path, _ in pending:
        with_sources.add(lines.folder_of(path.relative_to(root).as_posix())[0])
    while pending:
        path, rel = pending.pop(0)
        folder, is_test = lines.folder_of(rel)
        text = read_text(path)
        if text is None:
            lines.findings.append(f"{rel}: cannot be read, so its includes cannot be judged")
            continue
        for offset, quote, included in includes(text):
            line = text.count("\n", 0, offset) + 1
            if quote is None:
                lines.findings.append(f"{rel}:{line}: includes no literal path, which the layer "
                                      "check cannot judge")
                continue
            target = resolve(root, path, folder, is_test, quote, included)
            if target is None:
                continue
            if target not in read:
                read.add(target)
                pending.append((root / target, target))
            used, _ = lines.folder_of(target)
            if not lines.allowed(folder, is_test, used):
                lines.findings.append(f"{rel}:{line}: includes {target} of {used}, which "
                                      f"{lines.line_of(folder)} does not name")
    for path in tree_files(root):
        rel = path.relative_to(root).as_posix()
        if rel in read:
            continue
        text = read_text(path)
        if text is not None and next(includes(text), None) is not None:
            lines.findings.append(f"{rel}: has include lines but is no source the layer check "
                                  "reads (its suffix is not in SOURCE_SUFFIXES) and nothing "
                                  "includes it, so it cannot be judged")
    for folder in sorted(with_sources):
        if folder not in lines.code:
            where = lines.show(lines.folders[folder]) if folder in lines.folders else f"{folder}/README.md"
            lines.findings.append(f"{where}: {folder} has sources but no May use line")


# The map's keys (cmake/LayerCheck.cmake) and the target properties they come from.
PROPERTIES = {"links": "LINK_LIBRARIES", "interface_links": "INTERFACE_LINK_LIBRARIES",
              "include_dirs": "INCLUDE_DIRECTORIES",
              "interface_include_dirs": "INTERFACE_INCLUDE_DIRECTORIES",
              "compile_options": "COMPILE_OPTIONS",
              "interface_compile_options": "INTERFACE_COMPILE_OPTIONS",
              "precompile_headers": "PRECOMPILE_HEADERS",
              "interface_precompile_headers": "INTERFACE_PRECOMPILE_HEADERS",
              "precompile_headers_reuse_from": "PRECOMPILE_HEADERS_REUSE_FROM"}
# Compiler options that name an include folder, and those that include a file in every
# source, each taking its path as the next word, joined to it (short forms) or after "="
# (long forms).
FOLDER_OPTIONS = ("-I", "-isystem", "-iquote", "-idirafter", "--include-directory",
                  "--include-directory-after")
FILE_OPTIONS = ("-include", "-imacros", "--include", "--imacros")
PATH_OPTIONS = sorted([(name, True) for name in FOLDER_OPTIONS] +
                      [(name, False) for name in FILE_OPTIONS], key=lambda option: -len(option[0]))


class Target:
    """A line of the target map."""

    def __init__(self, lines, fields):
        self.name, folder, kind = fields[0], fields[1] or ".", fields[2]
        self.owner, below_tests = lines.folder_of(folder + "/CMakeLists.txt")
        self.is_test = kind == "test" or below_tests
        self.source_dir = lines.root / folder
        self.values = {}
        self.unjudged = []
        self.binary_dir = None
        for field in fields[3:]:
            key, _, value = field.partition("=")
            if key == "binary_dir":
                self.binary_dir = value
            elif key == "unjudged":
                self.unjudged.append(value)
            else:
                self.values[key] = [item for item in value.split(";") if item]

    def get(self, key):
        return self.values.get(key, [])


def read_map(lines, links_file):
    """The target map: the build folder and the targets by name, in the map's order."""
    binary_dir = None
    targets = {}
    for row in links_file.read_text(encoding="utf-8").splitlines():
        if row.startswith("project_binary_dir="):
            binary_dir = row.partition("=")[2]
            continue
        fields = row.split("\t")
        if len(fields) >= 3:
            targets[fields[0]] = Target(lines, fields)
    return binary_dir, targets


def inside(path, folder):
    """`path` relative to `folder` (posix, "" for the folder itself), or None."""
    if folder is None:
        return None
    rel = os.path.relpath(path, folder)
    if rel == ".":
        return ""
    if rel == ".." or rel.startswith("../"):
        return None
    return Path(rel).as_posix()


def place(lines, binary_dir, path, is_folder):
    """The kit folder that a path the build names belongs to, and whether it lies below a
    tests/ of it: a path in the build folder belongs to the folder of the sources built
    there. None for the root itself and for paths outside the kit (the system, other build
    trees)."""
    path = os.path.normpath(path)
    rel = inside(path, binary_dir)
    if rel is None:
        for root in (lines.root, lines.root.resolve()):
            rel = inside(path, root)
            if rel is not None:
                break
        if rel is None or rel == "build" or rel.startswith("build/") or in_build_tree(lines.root, rel):
            return None
    if rel == "":
        return None
    return lines.folder_of(rel + "/-" if is_folder else rel)


def in_build_tree(root, rel):
    parts = rel.split("/")
    return any((root.joinpath(*parts[:count]) / "CMakeCache.txt").exists()
               for count in range(1, len(parts) + 1))


def expanded(options):
    """The words of compile options, "SHELL:" options split as a shell would."""
    for option in options:
        if option.startswith("SHELL:"):
            yield from shlex.split(option[len("SHELL:"):])
        else:
            yield option


def option_paths(options):
    """(option, path, is_folder) for each include folder and forced include that the
    options name."""
    words = list(expanded(options))
    index = 0
    while index < len(words):
        word = words[index]
        index += 1
        for name, is_folder in PATH_OPTIONS:
            if word == name:
                if index < len(words):
                    yield name, words[index], is_folder
                    index += 1
                break
            joined = name + "=" if name.startswith("--") else name
            if word.startswith(joined):
                yield name, word[len(joined):], is_folder
                break


def found_in(name, folders):
    """The first of `folders` that holds the file `name`, as a path, or None."""
    for folder in folders:
        candidate = Path(folder) / name
        if candidate.is_file():
            return str(candidate)
    return None


class TargetCheck:
    """Holds what the map says the build gives one target to its folder's line."""

    def __init__(self, lines, binary_dir, targets, target):
        self.lines = lines
        self.binary_dir = binary_dir
        self.targets = targets
        self.target = target
        self.owner = target.owner

    def finding(self, text):
        self.lines.findings.append(f"target {self.target.name} of {self.owner} {text}")

    def judge(self, used, what, how=""):
        """A finding when the target's folder may not use `used`, a (folder, below tests):
        "<what> of <folder><how>, which ...'s May use line does not name"."""
        if used is not None and not self.lines.allowed(self.owner, self.target.is_test, used[0]):
            self.finding(f"{what} of {used[0]}{how}, which {self.lines.line_of(self.owner)} "
                         "does not name")

    def absolute(self, path):
        return path if os.path.isabs(path) else str(self.target.source_dir / path)

    def shown(self, path):
        rel = inside(os.path.normpath(path), self.lines.root)
        return rel if rel else path

    def run(self):
        target = self.target
        for key in target.unjudged:
            self.finding(f"has in its {PROPERTIES.get(key, key)} a generator expression that "
                         "depends on the language or the link step, which the layer check "
                         "cannot judge")
        for key, values in target.values.items():
            for value in values:
                if "$<" in value:
                    self.finding(f"has in its {PROPERTIES.get(key, key)} the generator expression "
                                 f"{value} that the build did not evaluate, which the layer check "
                                 "cannot judge")
        self.links()
        folders = self.include_folders()
        self.forced_includes(folders)
        self.precompiled_headers(folders)

    def links(self):
        target = self.target
        own = target.get("links")
        for link in dict.fromkeys(own + target.get("interface_links")):
            used = self.targets.get(link)
            if used is None or "$<" in link:
                continue
            if link in own:
                self.judge((used.owner, used.is_test), f"links {link}")
            else:
                self.judge((used.owner, used.is_test), f"hands {link}",
                           " to the targets that link it (INTERFACE_LINK_LIBRARIES)")
        for other in target.get("precompile_headers_reuse_from"):
            used = self.targets.get(other)
            if used is not None:
                self.judge((used.owner, used.is_test), f"reuses the precompiled headers of {other}")

    def include_folders(self):
        """Judges the include folders the target searches or gives on; returns them, in the
        order the compiler searches them."""
        target = self.target
        options = target.get("compile_options") + target.get("interface_compile_options")
        folders = [self.absolute(path) for path in
                   target.get("include_dirs") + target.get("interface_include_dirs")]
        folders += [self.absolute(path) for _, path, is_folder in option_paths(options) if is_folder]
        folders = list(dict.fromkeys(os.path.normpath(folder) for folder in folders))
        for folder in folders:
            if "$<" not in folder:
                self.judge(place(self.lines, self.binary_dir, folder, True),
                           f"searches the include folder {self.shown(folder)}")
        return folders

    def forced_includes(self, folders):
        target = self.target
        options = target.get("compile_options") + target.get("interface_compile_options")
        seen = set()
        for option, path, is_folder in option_paths(options):
            if is_folder or path in seen:
                continue
            seen.add(path)
            if os.path.isabs(path):
                found = path
            else:
                found = found_in(path, [target.binary_dir, self.binary_dir] + folders)
            if found is not None:
                self.judge(place(self.lines, self.binary_dir, found, False),
                           f"includes {self.shown(found)}",
                           f" in every source ({option} in its compile options)")

    def precompiled_headers(self, folders):
        target = self.target
        headers = target.get("precompile_headers") + target.get("interface_precompile_headers")
        for header in dict.fromkeys(headers):
            if header[:1] in "<\"" and header[-1:] in ">\"":
                found = found_in(header[1:-1], folders)
            else:
                found = self.absolute(header)
            if found is not None and "$<" not in found:
                self.judge(place(self.lines, self.binary_dir, found, False),
                           f"precompiles {self.shown(found)}",
                           " into every source (PRECOMPILE_HEADERS)")


def check_targets(lines, links_file):
    binary_dir, targets = read_map(lines, links_file)
    for target in targets.values():
        TargetCheck(lines, binary_dir, targets, target).run()


def check_order(lines):
    cmake = lines.root / "CMakeLists.txt"
    if not cmake.is_file():
        return
    match = UNITS.search(cmake.read_text(encoding="utf-8"))
    if not match:
        return
    units = [word for word in re.sub(r"#[^\n]*", "", match.group(1)).split()]
    place = {unit: index for index, unit in enumerate(units)}

    def uses(folder):
        return sorted(lines.code.get(folder, set()) | lines.tests.get(folder, set()))

    for unit in units:
        for used in uses(unit):
            if used in place and place[used] > place[unit]:
                lines.findings.append(f"CMakeLists.txt: the unit {unit} may use {used} (its May use "
                                      f"line), which KIT_UNITS lists after it")
    # Folders outside the list stand wherever their lines put them: a unit must not reach
    # through them a unit listed after it, nor itself, and they must not name each other
    # in a circle.
    for unit in units:
        for path in paths_outside(uses, unit, place):
            end = path[-1]
            if end == unit:
                lines.findings.append(f"CMakeLists.txt: the unit {unit} may use itself through "
                                      f"{' -> '.join(path[1:-1])} (their May use lines)")
            elif place[end] > place[unit]:
                lines.findings.append(f"CMakeLists.txt: the unit {unit} may use {end} through "
                                      f"{' -> '.join(path[1:-1])} (their May use lines), which "
                                      "KIT_UNITS lists after it")
    circles = set()
    for folder in sorted(set(lines.code) - set(place)):
        for path in paths_outside(uses, folder, place):
            if path[-1] == folder and frozenset(path) not in circles:
                circles.add(frozenset(path))
                lines.findings.append(f"{lines.show(lines.folders[folder])}: {folder} may use itself "
                                      f"through {' -> '.join(path[1:-1])} (their May use lines)")


def paths_outside(uses, start, units):
    """From `start`, the shortest way through folders outside `units` to each unit it reaches
    so (or back to `start`), that passes at least one such folder: start, the folders, end."""
    found = []
    ends = set()
    queue = [[start, used] for used in uses(start) if used != start and used not in units]
    seen = {start} | {path[-1] for path in queue}
    while queue:
        path = queue.pop(0)
        for used in uses(path[-1]):
            if used == start or used in units:
                if used not in ends:
                    ends.add(used)
                    found.append(path + [used])
            elif used not in seen:
                seen.add(used)
                queue.append(path + [used])
    return found


def check(root, links_file=None):
    lines = Lines(root)
    check_includes(lines)
    if links_file is not None:
        check_targets(lines, links_file)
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
