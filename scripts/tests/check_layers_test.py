#!/usr/bin/env python3
"""Tests of the layer check (scripts/check_layers.py) on small trees of folders written for
each case, on a small tree whose CMakeLists plant breaks that the build's target map
(cmake/LayerCheck.cmake) must show, and on a copy of the kit's own sources and READMEs with a
planted include.

    check_layers_test.py ROOT LINKS CMAKE   (the kit's root, the build's target map, cmake)
"""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import check_layers  # noqa: E402

KIT_ROOT = None
KIT_LINKS = None
CMAKE = None

# Four units from the bottom up (low, tool, mid, top), the tests' helpers, a folder of notes
# without sources, and two build trees whose generated sources are not the kit's.
TREE = {
    "CMakeLists.txt": "set(KIT_UNITS\n  low\n  tool # helpers\n  mid\n  top\n)\n",
    "low/README.md": "# low\n\nMay use: nothing of the kit. Tests: `tests/`.\n",
    "low/Low.h": "#pragma once\n",
    "low/Low.cpp": '#include "low/Low.h"\n',
    "low/tests/Low_test.cpp": '#include "low/Low.h"\n#include "testsupport/Help.h"\n',
    "tool/README.md": "# tool\n\nMay use: `low`.\n",
    "tool/Tool.h": '#include "low/Low.h"\n',
    "tool/tests/ToolFixture.h": '#include "tool/Tool.h"\n',
    "mid/README.md": "# mid\n\nMay use: `low`. Tests: `tests/` (with `tool`).\n",
    "mid/Mid.h": "#pragma once\n",
    "mid/Mid.cpp": '#include "low/Low.h"\n#include "Mid.h"\n#include <vector>\n#include "MidParser.h"\n',
    "mid/tests/Fixture.h": '#include "tool/tests/ToolFixture.h"\n',
    "mid/tests/Mid_test.cpp": '#include "mid/Mid.h"\n#include "tool/Tool.h"\n#include "testsupport/Help.h"\n'
                              '#include "Fixture.h"\n',
    "top/README.md": "# top\n\nMay use: `mid`,\n`low` (and nothing else).\n\nMore about `tool`.\n",
    "top/Top.h": "#pragma once\n",
    "top/Top.cpp": '#include "top/Top.h"\n#include "mid/Mid.h"\n#include <low/Low.h>\n',
    "testsupport/README.md": "# testsupport\n\nMay use: the standard library.\n",
    "testsupport/Help.h": "#pragma once\n",
    "notes/README.md": "# notes\n\nNothing to build.\n",
    "build/test/CMakeCache.txt": "",
    "build/test/Generated.cpp": '#include "top/Top.h"\n',
    "out/CMakeCache.txt": "",
    "out/low/Generated.cpp": '#include "top/Top.h"\n',
}

# The build's map of the tree: target, folder, kind, links, and what else the build gives it
# (the map's other keys; "{root}" stands for the tree's root). The build folder is
# build/test. Every folder may search the root, its own folders and those of the system,
# and include files from them.
LINKS = {
    "lowlib": ("low", "code", "", {"include_dirs": "{root};{root}/build/test/low",
                                   "interface_include_dirs": "{root};{root}/build/test/low",
                                   "compile_options": "-Wall;-I{root}/low;-include;stdio.h"}),
    "lowlib_tests": ("low", "test", "lowlib;GTest::gtest", {"include_dirs": "{root};{root}/low/tests;/usr/include",
                                                           "precompile_headers": "{root}/low/Low.h;<vector>"}),
    "toollib": ("tool", "code", "lowlib", {"interface_links": "lowlib"}),
    "midlib": ("mid", "code", "lowlib;dl", {"interface_links": "lowlib;dl",
                                            "compile_options": "SHELL:-include low/Low.h;-isystem;{root}/build/test",
                                            "include_dirs": "{root}"}),
    "midlib_tests": ("mid", "test", "midlib;toollib", {"include_dirs": "{root}/tool/tests;{root}/out/top"}),
    "midhelper": ("mid/tests/helper", "code", "midlib;toollib", {}),
    "toplib": ("top", "code", "midlib;::@(0x1);lowlib;::@", {"precompile_headers_reuse_from": "midlib"}),
}

# Each case changes the tree (a text that ends in "+" is added to the file's text) or the
# map, and names the findings it must give (one text each, in their order).
CASES = [
    ("the tree as its lines say", {}, {}, []),
    ("code includes a folder its line does not name",
     {"low/Low.cpp": '+#include "mid/Mid.h"\n'}, {},
     ["low/Low.cpp:2: includes mid/Mid.h of mid, which low/README.md's May use line does not name"]),
    ("code includes a folder that only its tests may use",
     {"mid/Mid.cpp": '+#include "tool/Tool.h"\n'}, {},
     ["mid/Mid.cpp:5: includes tool/Tool.h of tool, which mid/README.md's May use line does not name"]),
    ("a test includes a folder that neither part of its line names",
     {"mid/tests/Mid_test.cpp": '+#include "top/Top.h"\n'}, {},
     ["mid/tests/Mid_test.cpp:5: includes top/Top.h of top, which mid/README.md's May use line does not name"]),
    ("a relative include reaches another folder",
     {"low/Low.cpp": '+#include "../mid/Mid.h"\n'}, {},
     ["low/Low.cpp:2: includes mid/Mid.h of mid"]),
    ("a system include that names a kit file counts",
     {"low/Low.cpp": '+#include <mid/Mid.h>\n'}, {},
     ["low/Low.cpp:2: includes mid/Mid.h of mid"]),
    ("code includes the tests' helpers",
     {"tool/Tool.h": '+#include "testsupport/Help.h"\n'}, {},
     ["tool/Tool.h:2: includes testsupport/Help.h of testsupport"]),
    ("another folder's test helper belongs to that folder",
     {"top/Top.cpp": '+#include "tool/tests/ToolFixture.h"\n'}, {},
     ["top/Top.cpp:4: includes tool/tests/ToolFixture.h of tool"]),
    ("a folder with sources has no line",
     {"tool/README.md": "# tool\n\nHelpers.\n"}, {},
     ["tool/Tool.h:1: includes low/Low.h of low, which tool/README.md's May use line does not name",
      "tool/README.md: tool has sources but no May use line",
      "target toollib of tool links lowlib of low"]),
    ("a line names no folder of the kit",
     {"mid/README.md": "May use: `low`, `lwo`. Tests: `tests/` (with `tool`).\n"}, {},
     ["mid/README.md: the May use line names `lwo`, which is no folder of the kit"]),
    ("a line names a unit listed after it",
     {"low/README.md": "May use: `top`.\n"}, {},
     ["CMakeLists.txt: the unit low may use top (its May use line), which KIT_UNITS lists after it"]),
    ("a tests part names a unit listed after it",
     {"tool/README.md": "May use: `low`. Tests: `tests/` (against `mid`).\n"}, {},
     ["CMakeLists.txt: the unit tool may use mid"]),
    ("a folder added later is read like the others",
     {"extra/README.md": "May use: `low`, `tool`.\n",
      "extra/Extra.cpp": '#include "low/Low.h"\n#include "tool/Tool.h"\n#include "mid/Mid.h"\n'}, {},
     ["extra/Extra.cpp:3: includes mid/Mid.h of mid, which extra/README.md's May use line does not name"]),
    ("a comment between the directive and the path",
     {"low/Low.cpp": '+#include /* c */ "mid/Mid.h"\n'}, {},
     ["low/Low.cpp:2: includes mid/Mid.h of mid"]),
    ("comments around the directive's name, one over two lines",
     {"low/Low.cpp": '+# /* a */ include /* b\n c */ <mid/Mid.h>\n'}, {},
     ["low/Low.cpp:2: includes mid/Mid.h of mid"]),
    ("a directive continued on the next line",
     {"low/Low.cpp": '+#include \\\n  "mid/Mid.h"\n'}, {},
     ["low/Low.cpp:2: includes mid/Mid.h of mid"]),
    ("a file of another suffix that a source includes is read",
     {"low/Low.cpp": '+#include "low/Table.txt"\n', "low/Table.txt": '#include "mid/Mid.h"\n'}, {},
     ["low/Table.txt:1: includes mid/Mid.h of mid"]),
    ("a file of another suffix with include lines that nothing includes cannot be judged",
     {"low/Table.txt": '#include "low/Low.h"\n'}, {},
     ["low/Table.txt: has include lines but is no source the layer check reads"]),
    ("an include through a macro cannot be judged",
     {"low/Low.cpp": '+#include LOW_HEADER\n'}, {},
     ["low/Low.cpp:2: includes no literal path, which the layer check cannot judge"]),
    ("a sub-folder outside the units leads its unit to a unit listed after it",
     {"tool/README.md": "May use: `low`, `tool/bridge`.\n", "tool/bridge/README.md": "May use: `top`.\n",
      "tool/bridge/Bridge.h": '#include "top/Top.h"\n'}, {},
     ["CMakeLists.txt: the unit tool may use top through tool/bridge (their May use lines), which "
      "KIT_UNITS lists after it"]),
    ("a sub-folder outside the units closes a circle through its unit",
     {"mid/README.md": "May use: `low`, `mid/bridge`. Tests: `tests/` (with `tool`).\n",
      "mid/bridge/README.md": "May use: `mid`, `low`.\n"}, {},
     ["CMakeLists.txt: the unit mid may use itself through mid/bridge (their May use lines)"]),
    ("folders outside the units name each other in a circle",
     {"extra/README.md": "May use: `low`, `more`.\n", "more/README.md": "May use: `extra`.\n"}, {},
     ["extra/README.md: extra may use itself through more (their May use lines)"]),
    ("a target links a folder its line does not name",
     {}, {"lowlib": ("low", "code", "toplib")},
     ["target lowlib of low links toplib of top, which low/README.md's May use line does not name"]),
    ("a code target links what only the tests may",
     {}, {"midlib": ("mid", "code", "lowlib;toollib")},
     ["target midlib of mid links toollib of tool"]),
    ("a target below tests/ is a test target",
     {}, {"midhelper": ("mid/tests/helper", "code", "toplib")},
     ["target midhelper of mid links toplib of top"]),
    # The four breaks of the map that get past a check of its links alone: a link through a
    # generator expression (the map holds what the build evaluated, or the check cannot judge
    # it), a target handed on to the targets that link it, an include folder of another
    # folder, a file included in every source.
    ("a link the build did not evaluate cannot be judged",
     {}, {"lowlib": ("low", "code", "$<$<BOOL:1>:toplib>")},
     ["target lowlib of low has in its LINK_LIBRARIES the generator expression $<$<BOOL:1>:toplib> "
      "that the build did not evaluate, which the layer check cannot judge"]),
    ("a target handed to the targets that link it",
     {}, {"lowlib": ("low", "code", "", {"interface_links": "toplib"})},
     ["target lowlib of low hands toplib of top to the targets that link it (INTERFACE_LINK_LIBRARIES), "
      "which low/README.md's May use line does not name"]),
    ("an include folder of a folder the line does not name",
     {"low/Low.cpp": '+#include "Mid.h"\n'}, {"lowlib": ("low", "code", "", {"include_dirs": "{root};{root}/mid"})},
     ["target lowlib of low searches the include folder mid of mid, which low/README.md's May use line "
      "does not name"]),
    ("a file included in every source",
     {}, {"lowlib": ("low", "code", "", {"compile_options": "-Wall;-include;{root}/mid/Mid.h"})},
     ["target lowlib of low includes mid/Mid.h of mid in every source (-include in its compile options), "
      "which low/README.md's May use line does not name"]),
    ("a link that the target also hands on is one finding",
     {}, {"lowlib": ("low", "code", "toplib", {"interface_links": "toplib"})},
     ["target lowlib of low links toplib of top"]),
    ("an expression of the language or the link step cannot be judged",
     {}, {"lowlib": ("low", "code", "", {"unjudged": "compile_options"})},
     ["target lowlib of low has in its COMPILE_OPTIONS a generator expression that depends on the "
      "language or the link step, which the layer check cannot judge"]),
    ("an include folder handed on to the targets that link it",
     {}, {"toollib": ("tool", "code", "lowlib", {"interface_include_dirs": "{root}/top/"})},
     ["target toollib of tool searches the include folder top of top"]),
    ("an include folder of the build tree is its sources' folder's",
     {}, {"lowlib": ("low", "code", "", {"include_dirs": "{root}/build/test/mid/generated"})},
     ["target lowlib of low searches the include folder build/test/mid/generated of mid"]),
    ("include folders in the compile options, each way of writing one",
     {}, {"lowlib": ("low", "code", "", {"compile_options": "-I{root}/mid;-iquote;{root}/tool;"
                                                           "SHELL:-idirafter {root}/top;"
                                                           "--include-directory={root}/testsupport"})},
     ["target lowlib of low searches the include folder mid of mid",
      "target lowlib of low searches the include folder tool of tool",
      "target lowlib of low searches the include folder top of top",
      "target lowlib of low searches the include folder testsupport of testsupport"]),
    ("a forced include found through the include folders",
     {}, {"lowlib": ("low", "code", "", {"include_dirs": "{root}",
                                         "interface_compile_options": "SHELL:-imacros mid/Mid.h"})},
     ["target lowlib of low includes mid/Mid.h of mid in every source (-imacros in its compile options)"]),
    ("precompiled headers, by path and by name",
     {}, {"lowlib": ("low", "code", "", {"include_dirs": "{root}",
                                         "precompile_headers": "{root}/low/Low.h;{root}/mid/Mid.h",
                                         "interface_precompile_headers": "<top/Top.h>;<vector>"})},
     ["target lowlib of low precompiles mid/Mid.h of mid into every source (PRECOMPILE_HEADERS)",
      "target lowlib of low precompiles top/Top.h of top into every source"]),
    ("reusing the precompiled headers of another folder's target",
     {}, {"lowlib": ("low", "code", "", {"precompile_headers_reuse_from": "midlib"})},
     ["target lowlib of low reuses the precompiled headers of midlib of mid"]),
]
# Files of every suffix a source or an include can have are read, whether or not anything
# includes them.
CASES += [(f"a {suffix} file includes a folder its line does not name",
           {f"low/Low{suffix}": '#include "mid/Mid.h"\n'}, {},
           [f"low/Low{suffix}:1: includes mid/Mid.h of mid"])
          for suffix in (".ipp", ".inl", ".tpp", ".cxx", ".hh", ".hxx", ".C")]


def write_tree(root, changes):
    files = dict(TREE)
    for path, text in changes.items():
        files[path] = files.get(path, "") + text[1:] if text.startswith("+") else text
    for path, text in files.items():
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_text(text)


def write_links(root, changes):
    links = dict(LINKS)
    links.update(changes)
    path = root / "kit_targets.txt"
    rows = [f"project_binary_dir={root}/build/test\n"]
    for name, (folder, kind, linked, *more) in links.items():
        fields = {"binary_dir": f"{{root}}/build/test/{folder}", "links": linked, **(more[0] if more else {})}
        rows.append("\t".join([name, folder, kind] + [f"{key}={value}".replace("{root}", str(root))
                                                      for key, value in fields.items()]) + "\n")
    path.write_text("".join(rows))
    return path


class LayerCheck(unittest.TestCase):
    def test_each_broken_line_is_found_and_nothing_else(self):
        for name, tree, links, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                root = Path(folder)
                write_tree(root, tree)
                findings = check_layers.check(root, write_links(root, links))
                self.assertEqual(len(findings), len(expected), "\n".join(findings))
                for finding, text in zip(findings, expected):
                    self.assertIn(text, finding)

    def test_exit_status_and_summary(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            write_tree(root, {})
            links = str(write_links(root, {}))
            self.assertEqual(check_layers.main(["check_layers.py", str(root), links]), 0)
            write_tree(root, {"low/Low.cpp": '#include "mid/Mid.h"\n'})
            self.assertEqual(check_layers.main(["check_layers.py", str(root), links]), 1)
            self.assertEqual(check_layers.main(["check_layers.py", str(root / "missing")]), 2)
            self.assertEqual(check_layers.main(["check_layers.py"]), 2)


# Breaks planted in the CMakeLists of a folder whose line names `win` only, each in a folder
# of its own ("ENGINE" stands for its target): the line, what its source adds, the finding.
BREAKS = [
    ("a link through a generator expression",
     "target_link_libraries(ENGINE PRIVATE $<$<BOOL:1>:platlib>)", "",
     "links platlib of plat, which"),
    ("a link handed to the targets that link it",
     "target_link_libraries(ENGINE INTERFACE platlib)", "",
     "hands platlib of plat to the targets that link it (INTERFACE_LINK_LIBRARIES), which"),
    ("an include folder of another folder",
     "target_include_directories(ENGINE PRIVATE ${PROJECT_SOURCE_DIR}/plat)", '#include "Plat.h"\n',
     "searches the include folder plat of plat, which"),
    ("a file included in every source",
     "target_compile_options(ENGINE PRIVATE -include ${PROJECT_SOURCE_DIR}/plat/Plat.h)", "",
     "includes plat/Plat.h of plat in every source (-include in its compile options), which"),
    ("a precompiled header",
     "target_precompile_headers(ENGINE PUBLIC ${PROJECT_SOURCE_DIR}/plat/Plat.h)", "",
     "precompiles plat/Plat.h of plat into every source (PRECOMPILE_HEADERS), which"),
    ("an include folder in the flags the folder adds",
     'string(APPEND CMAKE_CXX_FLAGS " -I${PROJECT_SOURCE_DIR}/plat")', "",
     "searches the include folder plat of plat, which"),
    ("a file included by one source's options",
     'set_source_files_properties(Engine.cpp PROPERTIES COMPILE_OPTIONS "-include;${PROJECT_SOURCE_DIR}/plat/Plat.h")', "",
     "includes plat/Plat.h of plat in every source (-include in its compile options), which"),
    ("an include through an expression of the language",
     "target_compile_options(ENGINE PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-include ${PROJECT_SOURCE_DIR}/plat/Plat.h>)", "",
     "has in its COMPILE_OPTIONS a generator expression that depends on the language or the link step"),
]


def write_planted_tree(root):
    """A tree of two libraries (plat, win) and one engine folder for each break, each engine
    linking win; its top CMakeLists writes the map with the kit's cmake/LayerCheck.cmake."""
    files = {"plat/README.md": "May use: nothing of the kit.\n", "plat/Plat.h": "#pragma once\n",
             "plat/Plat.cpp": '#include "plat/Plat.h"\n',
             "plat/CMakeLists.txt": "add_library(platlib STATIC Plat.cpp)\n"
                                    "target_include_directories(platlib PUBLIC ${PROJECT_SOURCE_DIR})\n",
             "win/README.md": "May use: nothing of the kit.\n", "win/Win.h": "#pragma once\n",
             "win/Win.cpp": '#include "win/Win.h"\n',
             "win/CMakeLists.txt": "add_library(winlib STATIC Win.cpp)\n"
                                   "target_include_directories(winlib PUBLIC ${PROJECT_SOURCE_DIR})\n"}
    folders = ["plat", "win"]
    for number, (_, line, source, _) in enumerate(BREAKS, 1):
        folder, target = f"engine{number}", f"engine{number}lib"
        folders.append(folder)
        files[f"{folder}/README.md"] = "May use: `win`.\n"
        files[f"{folder}/Engine.cpp"] = '#include "win/Win.h"\n' + source
        files[f"{folder}/CMakeLists.txt"] = (f"add_library({target} STATIC Engine.cpp)\n"
                                             f"target_link_libraries({target} PUBLIC winlib)\n"
                                             + line.replace("ENGINE", target) + "\n")
    files["CMakeLists.txt"] = ("cmake_minimum_required(VERSION 3.25)\nproject(planted LANGUAGES CXX)\n"
                               + "".join(f"add_subdirectory({folder})\n" for folder in folders)
                               + f"include({KIT_ROOT / 'cmake/LayerCheck.cmake'})\nkit_layer_check()\n")
    for path, text in files.items():
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_text(text)


@unittest.skipIf(len(sys.argv) < 4, "needs the kit's root and cmake")
class PlantedBreaks(unittest.TestCase):
    """What the build's CMakeLists give a target reaches the map as the build evaluates it."""

    def test_each_planted_break_is_found(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            write_planted_tree(root)
            run = subprocess.run([CMAKE, "-S", str(root), "-B", str(root / "build")],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            findings = check_layers.check(root, root / "build/kit_targets.txt")
            self.assertEqual(len(findings), len(BREAKS), "\n".join(findings))
            for number, ((name, _, _, text), finding) in enumerate(zip(BREAKS, findings), 1):
                with self.subTest(name):
                    self.assertIn(f"target engine{number}lib of engine{number} {text}", finding)


@unittest.skipIf(len(sys.argv) < 3, "needs the kit's root and target map")
class KitTree(unittest.TestCase):
    """The kit's own sources and READMEs, copied: the check passes on them, and finds an
    include planted in the lowest layer of the praxotek platform."""

    def test_a_planted_include_fails_the_kit_that_passes_without_it(self):
        with tempfile.TemporaryDirectory() as folder:
            copy = Path(folder)
            for path in check_layers.tree_files(KIT_ROOT):
                rel = path.relative_to(KIT_ROOT)
                if check_layers.is_source(path) or path.name == "README.md" or \
                        rel.as_posix() == "CMakeLists.txt":
                    (copy / rel).parent.mkdir(parents=True, exist_ok=True)
                    shutil.copyfile(path, copy / rel)
            self.assertEqual(check_layers.check(copy, KIT_LINKS), [])

            planted = copy / "host/dos/Backend.h"
            text = planted.read_text(encoding="latin-1")
            planted.write_text(text + '#include "bandwidth/MultiMode.h"\n', encoding="latin-1")
            line = text.count("\n") + 1
            self.assertEqual(check_layers.check(copy, KIT_LINKS), [
                f"host/dos/Backend.h:{line}: includes bandwidth/MultiMode.h of bandwidth, which "
                "host/dos/README.md's May use line does not name"])


if __name__ == "__main__":
    if len(sys.argv) >= 3:
        KIT_ROOT = Path(sys.argv[1]).resolve()
        KIT_LINKS = Path(sys.argv[2])
        CMAKE = sys.argv[3] if len(sys.argv) >= 4 else None
        del sys.argv[1:4]
    unittest.main(verbosity=2)
