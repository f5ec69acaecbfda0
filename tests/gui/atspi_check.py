# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
"""Reads the running window over AT-SPI, as a screen reader does, while keys are typed into it.

Checks that each question's options sit in a panel named by the question, that the boxes say
what kind they are (a dialog informs, an alert reports an error) and that they are modal, and
that the focus is back on the Calculate button once a box has closed.
"""

import os
import subprocess
import sys
import time

import pyatspi

PROGRAM = sys.argv[1]
WAIT_SECONDS = 30
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)


def wait_for(find, what, program=None):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        if program is not None and program.poll() is not None:
            raise SystemExit("FAIL: the program ended with %d" % program.returncode)
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    raise SystemExit("FAIL: no " + what + " after %ds" % WAIT_SECONDS)


def keys(*names):
    # xdotool types into whatever window has the X input focus, as a keyboard does.
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.05)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def descendants(node):
    for child in children(node):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == os.path.basename(PROGRAM):
            return app
    return None


def box(app, role):
    for window in children(app):
        if window is not None and window.getRoleName() == role:
            return window
    return None


def focused(app):
    for node in descendants(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def read_box(app, role, opened_by):
    opened_by()
    window = wait_for(lambda: box(app, role), role + " box")
    check(window.getState().contains(pyatspi.STATE_MODAL), role + " box is not modal")
    check(window.name == "Quenzal", "%s box named %r" % (role, window.name))
    texts = [node.name for node in descendants(window) if node.getRoleName() == "label"]
    keys("Return")
    wait_for(lambda: None if box(app, role) else True, role + " box closing")
    return texts


def main():
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    program = subprocess.Popen([PROGRAM])
    try:
        app = wait_for(application, "application on the accessibility bus", program)
        window = wait_for(lambda: box(app, "frame"), "main window")
        wait_for(lambda: focused(app), "focus in the window")

        # Every option announces its question: its parent is a panel named by it.
        options = [n for n in descendants(window) if n.getRoleName() == "radio button"]
        check(len(options) == 40, "%d options" % len(options))
        for option in options:
            panel = option.parent
            check(panel.getRoleName() == "panel" and panel.name.startswith("("),
                  "option %r in %s %r" % (option.name, panel.getRoleName(), panel.name))
        questions = {option.parent.name for option in options}
        check(len(questions) == 20, "%d questions with options" % len(questions))

        # About from the menu: an information box, a dialog.
        texts = read_box(app, "dialog", lambda: keys("alt+z", "z"))
        check("Quenzal 版本：1.0" in texts, "About box reads %r" % texts)
        height = focused(app)
        check(height is not None and height.name.startswith("(1) "),
              "after About the focus is on %r" % (height and height.name))

        # Letters in the height field, then Enter on Calculate: the error box, an alert.
        keys("Tab", "Tab", "Tab", "Tab", "Tab")
        check(focused(app).name == "计算", "Tab reached %r" % focused(app).name)
        height.queryEditableText().setTextContents("abc")
        texts = read_box(app, "alert", lambda: keys("Return"))
        check("'abc' is not a valid integer value." in texts, "error box reads %r" % texts)
        after = wait_for(lambda: focused(app), "focus after the error box")
        check(after.name == "计算", "after the error box the focus is on %r" % after.name)
    finally:
        program.terminate()
        program.wait(timeout=WAIT_SECONDS)
        bus.terminate()
        bus.wait(timeout=WAIT_SECONDS)
    if failures:
        raise SystemExit("%d failed" % len(failures))
    print("AT-SPI: the questions, the boxes and the focus read as expected")


main()
