#!/usr/bin/env python3
"""A scripted xboard engine for GUI tests: it plays what a file tells it.

usage: fake_engine.py SCRIPT [LOG]

Each line of SCRIPT is what the engine prints on one of its turns (on `go`,
or after the opponent's move when not in force mode); " | " separates lines
printed together, e.g. "move b7b8m" or "resign".  Every line read and
written is appended to LOG when one is given.
"""
import sys


def main():
    script = [line.rstrip("\n") for line in open(sys.argv[1]) if line.strip()]
    log = open(sys.argv[2], "a", buffering=1) if len(sys.argv) > 2 else None

    def say(text):
        if log:
            log.write("< %s\n" % text)
        sys.stdout.write(text + "\n")
        sys.stdout.flush()

    def play():
        if script:
            for text in script.pop(0).split(" | "):
                say(text)

    force = False
    for line in sys.stdin:
        line = line.rstrip("\n")
        if log:
            log.write("> %s\n" % line)
        words = line.split()
        if not words:
            continue
        word = words[0]
        if word == "protover":
            say('feature setboard=1 usermove=1 ping=1 sigint=0 sigterm=0 colors=0 '
                'reuse=0 myname="fake" variants="normal,knightmate" done=1')
        elif word == "ping":
            say("pong " + " ".join(words[1:]))
        elif word in ("force", "result"):
            force = True
        elif word == "new":
            force = False
        elif word == "go":
            force = False
            play()
        elif word == "usermove" and not force:
            play()
        elif word == "quit":
            break


if __name__ == "__main__":
    main()
