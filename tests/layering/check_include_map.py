"""Checks that tools/include-map flags what breaks the layering, on small trees.

usage: python3 check_include_map.py PATH-TO-include-map
"""
import os
import subprocess
import sys
import tempfile

# (name, files of the tree as path -> included headers, expected exit status,
# text the output must hold)
CASES = [
    ("a board source may print and read the shared flags", {
        "src/board/a.cpp": ["io/output.h", "io/flags.h"],
        "src/io/output.h": [],
        "src/io/flags.h": [],
    }, 0, "0 flagged"),
    ("a board source reaches the engine thread", {
        "src/board/a.cpp": ["ethread/context.h"],
        "src/ethread/context.h": [],
    }, 1, "FLAG source reaches a higher subsystem: board/a.cpp -> ethread/context.h"),
    ("an evaluation source reaches the search through a board header", {
        "src/eval/a.cpp": ["board/b.h"],
        "src/board/b.h": ["search/tt.h"],
        "src/search/tt.h": [],
    }, 1, "FLAG source reaches a higher subsystem: eval/a.cpp -> board/b.h -> search/tt.h"),
    ("a board source reaches the evaluation", {
        "src/board/a.cpp": ["eval/tables.h"],
        "src/eval/tables.h": [],
    }, 1, "FLAG source reaches a higher subsystem: board/a.cpp -> eval/tables.h"),
    ("a board header reaches the front end", {
        "src/board/a.h": ["winboard/winboard.h"],
        "src/winboard/winboard.h": [],
    }, 1, "FLAG header reaches a higher subsystem: board/a.h -> winboard/winboard.h"),
    ("the output folder reaches the board", {
        "src/io/output.cpp": ["board/b.h"],
        "src/board/b.h": [],
    }, 1, "FLAG source reaches a higher subsystem: io/output.cpp -> board/b.h"),
    ("higher subsystems include what they need", {
        "src/ethread/a.cpp": ["search/worker.h", "board/b.h"],
        "src/search/worker.h": ["board/b.h"],
        "src/board/b.h": [],
    }, 0, "0 flagged"),
    ("the search reaches the engine thread", {
        "src/search/a.cpp": ["ethread/mailbox.h"],
        "src/ethread/mailbox.h": [],
    }, 1, "FLAG source reaches a higher subsystem: search/a.cpp -> ethread/mailbox.h"),
    ("the settings reach the engine record", {
        "src/config/a.cpp": ["engine/context.h"],
        "src/engine/context.h": ["search/worker.h"],
        "src/search/worker.h": [],
    }, 1, "FLAG source reaches a higher subsystem: config/a.cpp -> engine/context.h"),
    ("the engine's set-up reads the settings", {
        "src/engine/setup.cpp": ["config/options.h", "engine/context.h"],
        "src/config/options.h": [],
        "src/engine/context.h": [],
    }, 0, "0 flagged"),
    ("the book reaches the search", {
        "src/book/a.cpp": ["search/thinking.h"],
        "src/search/thinking.h": [],
    }, 1, "FLAG source reaches a higher subsystem: book/a.cpp -> search/thinking.h"),
    ("the two front ends stand side by side: UCI's reaches xboard's", {
        "src/uci/a.cpp": ["winboard/winboard.h"],
        "src/winboard/winboard.h": [],
    }, 1, "FLAG source reaches a higher subsystem: uci/a.cpp -> winboard/winboard.h"),
    ("xboard's front end reaches UCI's", {
        "src/winboard/a.h": ["uci/go.h"],
        "src/uci/go.h": [],
    }, 1, "FLAG header reaches a higher subsystem: winboard/a.h -> uci/go.h"),
    ("both front ends reach the engine thread and the engine", {
        "src/uci/a.cpp": ["ethread/mailbox.h"],
        "src/winboard/b.cpp": ["ethread/mailbox.h"],
        "src/ethread/mailbox.h": ["engine/command.h"],
        "src/engine/command.h": [],
    }, 0, "0 flagged"),
    ("the output leaf includes nothing", {
        "src/io/output.h": ["platform/platform.h"],
        "src/platform/platform.h": [],
    }, 1, "FLAG leaf header includes a project header: io/output.h -> platform/platform.h"),
]


def run_case(tool, files):
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as fh:
                fh.writelines(f'#include "{h}"\n' for h in includes)
        return subprocess.run([sys.executable, tool, root], capture_output=True, text=True)


def main():
    tool = sys.argv[1]
    failures = 0
    for name, files, status, text in CASES:
        out = run_case(tool, files)
        if out.returncode != status or text not in out.stdout:
            failures += 1
            print(f"FAIL {name}: exit {out.returncode}, wanted {status} and {text!r}\n{out.stdout}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
