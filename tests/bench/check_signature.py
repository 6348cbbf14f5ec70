"""The bench search at its default depth counts the engine's signature.

Run as: python3 check_signature.py SIGNATURE_FILE ENGINE...

Runs "ENGINE... bench" and compares its "Nodes searched:" with the number in
SIGNATURE_FILE; the bench must end with status 0. The count changes only when the search or the evaluation
does; such a change writes the new count into the file and states it in its
commit message.
"""

import re
import subprocess
import sys


def main():
    signature_file, engine = sys.argv[1], sys.argv[2:]
    with open(signature_file) as f:
        want = int(f.read().split()[0])
    proc = subprocess.run(engine + ["bench"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=280)
    out = proc.stdout.decode("latin-1")
    found = re.search(r"^Nodes searched: (\d+)\s*$", out, re.M)
    speed = re.search(r"^Nodes/second: (\d+)\s*$", out, re.M)
    if proc.returncode != 0 or not found or not speed:
        print("bench exited %d without its Nodes searched and Nodes/second lines:\n%s%s"
              % (proc.returncode, out[-2000:], proc.stderr.decode("latin-1")[-2000:]))
        return 1
    got = int(found.group(1))
    if got != want:
        print("bench signature %d, expected %d (%s)" % (got, want, signature_file))
        print("If the search or the evaluation changed on purpose, write the new count")
        print("into that file and state it in the commit message.")
        return 1
    print("bench signature %d" % got)
    return 0


if __name__ == "__main__":
    sys.exit(main())
