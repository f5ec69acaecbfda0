// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT
//
// Debian's Chromium, headless, in a profile of its own, kept from the network: only loopback
// answers here, and a benchmark must not wait on (or send) anything else. The Chrome DevTools
// Protocol comes over a pipe; `port` is for clients that want a TCP port (Lighthouse).

import {spawn} from 'node:child_process';
import {mkdtemp, readFile, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';

export const chromiumPath = process.env.CHROME_PATH || '/usr/bin/chromium';

const quiet = [
  '--headless',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
  '--no-default-browser-check',
  '--disable-default-apps',
  '--disable-extensions',
  '--disable-domain-reliability',
  '--disable-client-side-phishing-detection',
  '--no-pings',
  '--metrics-recording-only',
  '--disable-component-extensions-with-background-pages',
  '--disable-breakpad',
  '--disable-features=Translate,OptimizationHints,MediaRouter,DialMediaRouteProvider,' +
    'NetworkTimeServiceQuerying,CertificateTransparencyComponentUpdater,' +
    'AutofillServerCommunication,InterestFeedContentSuggestions,PrivacySandboxSettings4',
  // Any host name but the loopback ones fails to resolve, whatever asks.
  '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost, EXCLUDE 127.0.0.1',
];

// Chromium's sandbox refuses to run as root; elsewhere it stays on.
const sandbox = process.getuid?.() === 0 ? ['--no-sandbox'] : [];

export async function launchChromium() {
  const profile = await mkdtemp(join(tmpdir(), 'quenzal-bench-chromium-'));
  const child = spawn(chromiumPath, [...quiet, ...sandbox, `--user-data-dir=${profile}`,
    '--remote-debugging-pipe', '--remote-debugging-port=0', 'about:blank'],
  {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
  let log = '';
  child.stderr.on('data', (data) => { log = (log + data).slice(-4000); });
  const exited = new Promise((done) => child.once('exit', done).once('error', (error) => {
    log += `${chromiumPath}: ${error.message}`;
    done();
  }));
  const cdp = new Cdp(child.stdio[3], child.stdio[4]);
  try {
    await Promise.race([cdp.send('Browser.getVersion'), exited.then(() => { throw new Error('it exited'); })]);
  } catch (error) {
    child.kill();
    await rm(profile, {recursive: true, force: true});
    throw new Error(`chromium did not start (${error.message})\n${log}`);
  }
  return {
    cdp,
    // The port Chromium chose, written in its profile once it listens.
    async port() {
      for (let tries = 0; tries < 100; tries++) {
        const text = await readFile(join(profile, 'DevToolsActivePort'), 'utf8').catch(() => '');
        if (text.includes('\n')) return Number(text.split('\n')[0]);
        await sleep(100);
      }
      throw new Error('chromium wrote no DevToolsActivePort');
    },
    async close() {
      await cdp.send('Browser.close').catch(() => {});
      await Promise.race([exited, sleep(5000).then(() => child.kill('SIGKILL'))]);
      await rm(profile, {recursive: true, force: true});
    },
  };
}

// A small client for the DevTools protocol over Chromium's pipe: messages are JSON, each ended
// by a NUL byte. Sessions are flat: a command for a target carries its sessionId.
class Cdp {
  #next = 1;
  #pending = new Map();
  #listeners = new Map();

  constructor(input, output) {
    this.input = input;
    let buffered = '';
    output.setEncoding('utf8');
    output.on('data', (chunk) => {
      const parts = (buffered + chunk).split('\0');
      buffered = parts.pop();
      for (const part of parts) this.#receive(JSON.parse(part));
    });
    output.on('close', () => this.#failAll(new Error('chromium closed its pipe')));
    input.on('error', (error) => this.#failAll(error));
  }

  #failAll(error) {
    for (const {fail} of this.#pending.values()) fail(error);
    this.#pending.clear();
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.#next++;
    const reply = new Promise((done, fail) => this.#pending.set(id, {done, fail, method}));
    this.input.write(JSON.stringify({id, method, params, sessionId}) + '\0');
    return reply;
  }

  // handler(params, sessionId) for every event of that name, from any session.
  on(method, handler) {
    if (!this.#listeners.has(method)) this.#listeners.set(method, new Set());
    this.#listeners.get(method).add(handler);
    return () => this.#listeners.get(method).delete(handler);
  }

  #receive(message) {
    if (message.id === undefined) {
      for (const handler of this.#listeners.get(message.method) ?? []) {
        handler(message.params, message.sessionId);
      }
      return;
    }
    const call = this.#pending.get(message.id);
    this.#pending.delete(message.id);
    if (message.error) call?.fail(new Error(`${call.method}: ${message.error.message}`));
    else call?.done(message.result);
  }
}

// A new tab in a browser context of its own: an empty cache, no service worker, no storage.
// Page and Runtime events are on; `viewport` emulates a phone's screen.
export async function openTab(cdp, viewport = {width: 360, height: 640, deviceScaleFactor: 2}) {
  const {browserContextId} = await cdp.send('Target.createBrowserContext');
  const {targetId} = await cdp.send('Target.createTarget', {url: 'about:blank', browserContextId});
  const {sessionId} = await cdp.send('Target.attachToTarget', {targetId, flatten: true});
  const send = (method, params) => cdp.send(method, params, sessionId);
  await send('Page.enable');
  await send('Emulation.setDeviceMetricsOverride', {...viewport, mobile: true});
  return {
    sessionId,
    send,
    // Navigates and resolves once the page's load event has fired.
    async load(url, timeout = 30000) {
      let stop;
      const loaded = new Promise((done) => {
        stop = cdp.on('Page.loadEventFired', (_, from) => from === sessionId && done());
      });
      const {errorText} = await send('Page.navigate', {url});
      if (errorText) throw new Error(`${url}: ${errorText}`);
      await Promise.race([loaded, sleep(timeout).then(() => { throw new Error(`${url}: no load event`); })])
        .finally(stop);
    },
    async evaluate(expression) {
      const {result, exceptionDetails} = await send('Runtime.evaluate',
        {expression, awaitPromise: true, returnByValue: true});
      if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
      return result.value;
    },
    close: () => cdp.send('Target.disposeBrowserContext', {browserContextId}),
  };
}
