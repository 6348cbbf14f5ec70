"""Checks that the perft tool, which needs the board alone, links nothing of
the front ends, the engine thread or the search: the ground floor it
prints through must not pull them in.

usage: python3 check_perft_links.py PATH-TO-perft
"""
import subprocess
import sys

# One function of each floor that must stay out.
ABOVE = ["input_loop", "uci_main", "post_command", "run_engine_command", "search_node",
         "think_position", "engine_setup"]


def main():
    out = subprocess.run(["nm", "-C", sys.argv[1]], capture_output=True, text=True, check=True).stdout
    defined = {line.split(" ", 2)[2].split("(")[0] for line in out.splitlines()
               if len(line.split(" ", 2)) == 3 and line.split(" ", 2)[1] in "TtWw"}
    found = [name for name in ABOVE if name in defined]
    for name in found:
        print(f"FLAG perft links {name}")
    print(f"{len(found)} flagged")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
