# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
"""Runs Orca on the window and checks what it says while keys are typed, as a blind user hears it.

Orca speaks through a speech server of its own (speech-dispatcher with espeak-ng, its sound going
to ALSA's null device); what it says is read from Orca's own speech log, which its settings
folder's customizations write to a file, an utterance a line "SPEECH OUTPUT: '...'". Checked: the window's title, question 1's caption in the height field, a
question and its option when Tab reaches them, the error box's message, the report box with
both lines of a negative worth, and the companion page's text, with no blank line, and its link
after an answer has moved it. Each check prints what Orca said for it.
"""

import ast
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

PROGRAM = sys.argv[1]
WAIT_SECONDS = 30
failures = []

# Echoed keys carry the voice after the text: "SPEECH OUTPUT: 'tab ' {...}".
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: \{[^{}]*\})?\Z", re.DOTALL)

# Orca logs what it says to the logger "speech" (kept for its own regression tests). Its
# customizations, run at start, send that log to a file, a record a line, written at once. Say
# All hands its lines straight to the speech server, unlogged: they are logged as it takes them.
CUSTOMIZATIONS = """
import logging
from orca import speech
handler = logging.FileHandler(%r, encoding="utf-8")
handler.setFormatter(logging.Formatter("%%(message)r"))
logging.getLogger("speech").addHandler(handler)
say_all = speech.sayAll
def logged(utterances):
    for context, voice in utterances:
        speech.log.info("SPEECH OUTPUT: '" + context.utterance + "'")
        yield context, voice
speech.sayAll = lambda utterances, progress: say_all(logged(utterances), progress)
"""


class Orca:
    """Orca's speech, read from its speech log."""

    def __init__(self, log):
        self.log = log
        self.heard = 0  # utterances already taken by a check

    def utterances(self):
        try:
            with open(self.log, encoding="utf-8") as text:
                lines = text.read().split("\n")[:-1]  # the last one may be half written
        except FileNotFoundError:
            return []
        said = []
        for line in lines:
            match = UTTERANCE.match(ast.literal_eval(line))
            if match:
                said.append(match.group(1).rstrip())
        return said

    def listen(self, *phrases, what):
        """Waits until every phrase was said since the last check; returns what was said."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            said = self.utterances()[self.heard:]
            spoken = " | ".join(said)
            if all(phrase in spoken for phrase in phrases):
                break
            if time.monotonic() > deadline:
                failures.append(what)
                print("FAIL: %s: Orca said %r, not %r" % (what, said, phrases), flush=True)
                break
            time.sleep(0.2)
        # Orca may go on speaking a moment after the phrases wanted.
        time.sleep(0.5)
        said = self.utterances()[self.heard:]
        self.heard += len(said)
        print("%s: Orca said %s" % (what, " | ".join(repr(s) for s in said)), flush=True)
        return said

    def forget(self):
        time.sleep(0.5)
        self.heard = len(self.utterances())


def keys(*names):
    # xdotool types into whatever window has the X input focus, as a keyboard does.
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.15)


# Orca names what the focus reached last: "(7) 他的年龄是？ text.", "配套网页 label.".
ARRIVED = re.compile(r" (text|panel|push button|label|link)\.?$")


def tab_until(orca, phrase, what, most=40):
    # One Tab at a time, the next once Orca has said where the focus went: Orca leaves unsaid a
    # place the focus has already left.
    for _ in range(most):
        before = len(orca.utterances())
        keys("Tab")
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            if any(ARRIVED.search(said) for said in orca.utterances()[before:]):
                break
            time.sleep(0.1)
        time.sleep(0.3)
        if any(phrase in said for said in orca.utterances()[orca.heard:]):
            break
    return orca.listen(phrase, what=what)


def start(command, log, **environment):
    return subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT,
                            env=dict(os.environ, **environment))


def main():
    for tool, package in (("orca", "orca"), ("speech-dispatcher", "speech-dispatcher"),
                          ("xdotool", "xdotool")):
        if shutil.which(tool) is None:
            print("%s (Debian package %s) not installed, so this test cannot run"
                  % (tool, package))
            # ctest reads the line: a skip, unless the build requires every test tool.
            sys.exit(1)

    work = tempfile.mkdtemp(prefix="quenzal-orca-")
    # Orca's settings, gsettings and speech-dispatcher's socket in folders of their own: Orca
    # starts with its defaults and no first-run questions, and nothing of the user's is read.
    os.environ.update(HOME=work, XDG_CONFIG_HOME=work + "/config", XDG_DATA_HOME=work + "/data",
                      XDG_CACHE_HOME=work + "/cache", GSETTINGS_BACKEND="memory")
    runtime = os.environ.get("XDG_RUNTIME_DIR") or work + "/runtime"
    os.environ["XDG_RUNTIME_DIR"] = runtime
    os.makedirs(runtime + "/speech-dispatcher", mode=0o700, exist_ok=True)
    speech = work + "/speech"
    os.makedirs(speech)
    with open(speech + "/speechd.conf", "w", encoding="utf-8") as conf:
        # A real synthesiser, its sound thrown away: no sound card here.
        conf.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" ""\nDefaultModule espeak-ng\n')
    speech_log = work + "/speech.log"
    os.makedirs(work + "/orca")
    with open(work + "/orca/orca-customizations.py", "w", encoding="utf-8") as customizations:
        customizations.write(CUSTOMIZATIONS % speech_log)
    orca = Orca(speech_log)
    output = open(work + "/processes.log", "w", encoding="utf-8")
    processes = []
    try:
        processes.append(start(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", speech,
             "--log-dir", work, "--communication-method", "unix_socket",
             "--socket-path", runtime + "/speech-dispatcher/speechd.sock"], output))
        processes.append(start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                               output))
        time.sleep(1)
        # Orca first, then the window, which Orca reads as it opens.
        debug = ["--debug-file", work + "/orca-debug.out"] if os.environ.get(
            "QUENZAL_KEEP_ORCA_LOG") else []
        # Orca will not start while another of the same user runs, in any session: it then ends
        # at once, and is tried again until that one has gone.
        deadline = time.monotonic() + 4 * WAIT_SECONDS
        while True:
            reader = start(["orca", "--user-prefs", work + "/orca"] + debug, output)
            while reader.poll() is None and not orca.utterances():
                time.sleep(0.2)
            if reader.poll() is None or time.monotonic() > deadline:
                break
            time.sleep(1)
        processes.append(reader)
        orca.listen("Screen reader on.", what="Orca started")
        processes.append(start([PROGRAM], output, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))

        said = orca.listen("Quenzal frame", "(1) 他的身高是多少厘米？：",
                           what="start: the window's title, then the height field")
        check = " | ".join(said)
        if "(1) 他的身高是多少厘米？： text" not in check:
            failures.append("height field")
            print("FAIL: the height field is not read as question 1's text field", flush=True)

        # 150 cm alone gives a negative worth; Tab reaches question 2's options.
        keys("1", "5", "0")
        orca.forget()
        keys("Tab")
        orca.listen("(2) 他会跳舞吗？", "会", "radio button", what="Tab to question 2")

        # Question 3 answered: 会 sends the pane to another page.
        keys("Tab")
        orca.listen("(3) 会唱歌吗？", what="Tab to question 3")
        keys("space")
        orca.listen("selected", what="question 3 answered with Space")

        # Question 5's field emptied, then Calculate: the error box.
        keys("Tab", "Tab", "BackSpace", "Tab")
        orca.listen("计算", "button", what="Tab to Calculate")
        keys("Return")
        orca.listen("'' is not a valid integer value.", what="the error box")
        keys("Return")
        orca.forget()

        # Question 5 at 0 again: the report of a negative worth, both lines.
        keys("shift+Tab", "0", "Tab", "Return")
        orca.listen("经计算，你的男朋友价值：-900元。", "如果他真是这样的人，那快分手吧！",
                    what="the report box of a negative worth")
        keys("Return")
        orca.forget()

        # Question 9 answered (会): the page of answers of that kind. Then on with Tab to the
        # companion pane, where Orca reads the page, and Tab again to its link.
        tab_until(orca, "(9) 他会打麻将吗？", what="Tab to question 9")
        keys("space")
        orca.listen("selected", what="question 9 answered with Space")
        tab_until(orca, "配套网页", what="Tab to the companion pane")
        # Orca's Say All (the keypad's plus) reads the page from where the caret is.
        keys("KP_Add")
        said = orca.listen("会还是不会，都记下了。", "会做饭：加 300 元",
                           what="the page read with Say All")
        # Say All takes a line once the speech server has reported the end of the one before.
        # Orca's speech-dispatcher client listens for a message's events only after the server
        # has told it the message's number, and an empty message can be over by then: its end is
        # dropped, now and then, and Say All stops there for good. No line read may be blank.
        if "" in said:
            failures.append("blank line in Say All")
            print("FAIL: Say All read a blank line: Orca said %r" % said, flush=True)
        keys("Tab")
        orca.listen("回到首页", "link", what="Tab to the page's link")
    finally:
        for process in reversed(processes):
            process.terminate()
        for process in processes:
            try:
                process.wait(timeout=WAIT_SECONDS)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        output.close()
        if failures:
            with open(work + "/processes.log", encoding="utf-8", errors="replace") as log:
                print("---- the processes' output ----\n" + log.read()[-4000:])
        if os.environ.get("QUENZAL_KEEP_ORCA_LOG"):
            print("kept: " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    if failures:
        raise SystemExit("%d failed: %s" % (len(failures), ", ".join(failures)))
    print("Orca read the title, the questions, the boxes and the companion page as expected")


main()
