# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
"""Orca, Debian's screen reader, in a session of its own, and what it says, as a blind user hears it.

Orca speaks through a speech server of its own (speech-dispatcher with espeak-ng, its sound going
to ALSA's null device); what it says is read from Orca's own speech log, which its settings
folder's customizations write to a file, an utterance a line "SPEECH OUTPUT: '...'". Orca's
settings, gsettings and the speech server's socket live in a folder of their own, so Orca starts
with its defaults and no first-run questions, and nothing of the user's is read. The D-Bus
session and the lock around it are tests/support/orca-session's, which runs every check that
uses this module.

    with OrcaSession() as orca:
        orca.start_program(["quenzal"])
        orca.listen("Quenzal frame", what="the window's title")
        keys("Tab")
"""

import ast
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

WAIT_SECONDS = 30
# What Orca is known not to say is waited for this long: long enough for what it says at once.
MISS_SECONDS = 8
# How long Orca is given to end before it is killed.
END_SECONDS = 3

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
from orca import settings
for name, value in %r.items():
    setattr(settings, name, value)
"""

# Orca names what the focus reached last: "(7) 他的年龄是？ text.", "会. not selected radio
# button", "配套网页 label.".
ARRIVED = re.compile(r" (text|entry|panel|push button|toggle button( collapsed| expanded)?"
                     r"|radio button|label|link)\.?$")
QUIET_SECONDS = 1


def keys(*names):
    # xdotool types into whatever window has the X input focus, as a keyboard does.
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.15)


def require(*tools):
    """Ends the check, as ctest's skip, when a tool (a pair: command, Debian package) is missing."""
    for tool, package in (("orca", "orca"), ("speech-dispatcher", "speech-dispatcher"),
                          ("xdotool", "xdotool")) + tools:
        if shutil.which(tool) is None and not os.path.exists(tool):
            print("%s (Debian package %s) not installed, so this test cannot run" % (tool, package))
            # ctest reads the line: a skip, unless the build requires every test tool.
            sys.exit(1)


class OrcaSession:
    """Orca and its speech server running, its speech read from its log, and the programs that it
    reads started beside it; everything ends with the session."""

    def __init__(self, settings=None):
        """settings: Orca's own, by name, over its defaults."""
        self.settings = settings or {}
        self.failures = []
        self.heard = 0  # utterances already taken by a check
        self.processes = []
        self.work = tempfile.mkdtemp(prefix="quenzal-orca-")
        self.log = self.work + "/speech.log"
        self.output = open(self.work + "/processes.log", "w", encoding="utf-8")

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def _start(self):
        work = self.work
        os.environ.update(HOME=work, XDG_CONFIG_HOME=work + "/config",
                          XDG_DATA_HOME=work + "/data", XDG_CACHE_HOME=work + "/cache",
                          GSETTINGS_BACKEND="memory")
        runtime = os.environ.get("XDG_RUNTIME_DIR") or work + "/runtime"
        os.environ["XDG_RUNTIME_DIR"] = runtime
        os.makedirs(runtime + "/speech-dispatcher", mode=0o700, exist_ok=True)
        speech = work + "/speech"
        os.makedirs(speech)
        with open(speech + "/speechd.conf", "w", encoding="utf-8") as conf:
            # A real synthesiser, its sound thrown away: no sound card here.
            conf.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" ""\nDefaultModule espeak-ng\n')
        os.makedirs(work + "/orca")
        with open(work + "/orca/orca-customizations.py", "w", encoding="utf-8") as customizations:
            customizations.write(CUSTOMIZATIONS % (self.log, self.settings))
        self.start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", speech,
                    "--log-dir", work, "--communication-method", "unix_socket",
                    "--socket-path", runtime + "/speech-dispatcher/speechd.sock"])
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        time.sleep(1)
        debug = ["--debug-file", work + "/orca-debug.out"] if os.environ.get(
            "QUENZAL_KEEP_ORCA_LOG") else []
        # Orca will not start while another of the same user runs, in any session: it then ends
        # at once, and is tried again until that one has gone.
        deadline = time.monotonic() + 4 * WAIT_SECONDS
        while True:
            reader = subprocess.Popen(["orca", "--user-prefs", work + "/orca"] + debug,
                                      stdout=self.output, stderr=subprocess.STDOUT)
            while reader.poll() is None and not self.utterances():
                time.sleep(0.2)
            if reader.poll() is None or time.monotonic() > deadline:
                break
            time.sleep(1)
        self.processes.append(reader)
        self.listen("Screen reader on.", what="Orca started")

    def start(self, command, answers=False, **environment):
        """Starts a program beside Orca, its output to the session's log, or its standard output
        to the caller with `answers`; it ends with the session."""
        process = subprocess.Popen(command, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE if answers else self.output,
                                   stderr=self.output, text=True,
                                   env=dict(os.environ, **environment))
        self.processes.append(process)
        return process

    def __exit__(self, *exception):
        for process in reversed(self.processes):
            if process.stdin:
                process.stdin.close()
            process.terminate()
        for process in self.processes:
            # Nothing of the session is kept, and Orca, after reading Chromium, can take half a
            # minute to end.
            grace = END_SECONDS if process.args[0] == "orca" else WAIT_SECONDS
            try:
                process.wait(timeout=grace)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.output.close()
        if self.failures:
            with open(self.work + "/processes.log", encoding="utf-8", errors="replace") as log:
                print("---- the processes' output ----\n" + log.read()[-4000:])
        if os.environ.get("QUENZAL_KEEP_ORCA_LOG"):
            print("kept: " + self.work)
        else:
            shutil.rmtree(self.work, ignore_errors=True)
        return False

    def fail(self, what, message):
        self.failures.append(what)
        print("FAIL: %s: %s" % (what, message), flush=True)

    def end(self, passed):
        """Ends the check: its failures named, or the line that says what passed."""
        if self.failures:
            raise SystemExit("%d failed: %s" % (len(self.failures), ", ".join(self.failures)))
        print(passed)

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

    def listen(self, *phrases, what, settle=0.5, expected_miss=False):
        """Waits until every phrase was said since the last check; returns what was said, which
        includes what Orca went on saying for `settle` seconds after the phrases. A miss that is
        expected (a known fault) is waited for less, and is no failure."""
        deadline = time.monotonic() + (MISS_SECONDS if expected_miss else WAIT_SECONDS)
        while True:
            said = self.utterances()[self.heard:]
            spoken = " | ".join(said)
            if all(phrase in spoken for phrase in phrases):
                break
            if time.monotonic() > deadline:
                if not expected_miss:
                    self.fail(what, "Orca said %r, not %r" % (said, phrases))
                break
            time.sleep(0.2)
        time.sleep(settle)
        said = self.utterances()[self.heard:]
        self.heard += len(said)
        print("%s: Orca said %s" % (what, " | ".join(repr(s) for s in said)), flush=True)
        return said

    def forget(self, settle=0.5):
        """Takes what Orca said up to now as heard, once it has had `settle` seconds to say it."""
        time.sleep(settle)
        said = self.utterances()
        self.heard = len(said)

    def tab_until(self, phrase, what, most=40):
        # One Tab at a time, the next once Orca has said where the focus went: Orca leaves unsaid
        # a place the focus has already left.
        for _ in range(most):
            before = len(self.utterances())
            keys("Tab")
            deadline = time.monotonic() + WAIT_SECONDS
            count, quiet_since = 0, time.monotonic()
            while time.monotonic() < deadline:
                said = self.utterances()[before:]
                if any(ARRIVED.search(utterance) for utterance in said):
                    break
                if len(said) != count:
                    count, quiet_since = len(said), time.monotonic()
                # Some places are named alone ("帮助." in WebKit): then a second with nothing more
                # said after something besides the key's echo.
                elif (any(utterance != "tab" for utterance in said)
                      and time.monotonic() - quiet_since > QUIET_SECONDS):
                    break
                time.sleep(0.1)
            time.sleep(0.3)
            if any(phrase in said for said in self.utterances()[self.heard:]):
                break
        return self.listen(phrase, what=what)
