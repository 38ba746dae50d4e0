#!/usr/bin/env python3
"""Tests of the layer check (scripts/check_layers.py) on small trees of folders written for
each case, and on a copy of the kit's own sources and READMEs with a planted include.

    check_layers_test.py ROOT LINKS   (the kit's root and the build's target map)
"""

import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import check_layers  # noqa: E402

KIT_ROOT = None
KIT_LINKS = None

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

# The build's map of the tree: target, folder, kind, links.
LINKS = {
    "lowlib": ("low", "code", ""),
    "lowlib_tests": ("low", "test", "lowlib;GTest::gtest"),
    "toollib": ("tool", "code", "lowlib"),
    "midlib": ("mid", "code", "lowlib;dl"),
    "midlib_tests": ("mid", "test", "midlib;toollib"),
    "midhelper": ("mid/tests/helper", "code", "midlib;toollib"),
    "toplib": ("top", "code", "midlib;::@(0x1);lowlib;::@"),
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
    path.write_text("".join(f"{name}\t{folder}\t{kind}\t{linked}\n"
                            for name, (folder, kind, linked) in links.items()))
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
        del sys.argv[1:3]
    unittest.main(verbosity=2)
