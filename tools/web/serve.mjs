// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT
//
// Serves the web site from a folder on 127.0.0.1 as a static host set up as docs/web.md says:
// every file with its type (WebAssembly as application/wasm), the security headers on every
// response, gzip (zlib's default level) when the browser asks for it and the type is one a host
// compresses, an ETag with `Cache-Control: no-cache` so that a second fetch of an unchanged file
// costs a 304. For trying the site (`make web`), its tests and its benchmarks; it holds no site
// logic.
//
// usage: node tools/web/serve.mjs SITE-DIR [PORT]
//   port 0 or none: any free port. The address is the first line on stdout, alone: the tests read
//   it from there.

import {createServer} from 'node:http';
import {createHash} from 'node:crypto';
import {readFile, stat} from 'node:fs/promises';
import {extname, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';
import {pathToFileURL} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
  '.xml': 'application/xml',
};

// The headers docs/web.md asks a host for: keep the two in agreement. The page's style sheet is
// inside it, so styles in the page are allowed here; its own policy (a <meta>, which the browser
// enforces beside this one) allows only that sheet, by its hash, and this header stays the same
// from one build to the next.
const securityHeaders = {
  'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; " +
    "style-src 'self' 'unsafe-inline'; img-src 'self' blob:; font-src 'none'; connect-src 'self'; " +
    "worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'; " +
    "form-action 'none'; frame-ancestors 'none'",
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Permissions-Policy': 'camera=(), microphone=(), geolocation=(), interest-cohort=()',
};

// Images in PNG or ICO are compressed already; hosts send them as they are.
const compressible = (type) => /^(text\/|application\/(json|manifest\+json|wasm|xml)|image\/svg)/.test(type);

// Every file is read, typed and compressed once.
function fileCache() {
  const files = new Map();
  return (path) => {
    if (!files.has(path)) {
      files.set(path, (async () => {
        const body = await readFile(path);
        const type = types[extname(path)] ?? 'application/octet-stream';
        const tag = createHash('sha256').update(body).digest('base64url').slice(0, 16);
        return {body, type, tag, gzip: compressible(type) ? gzipSync(body) : null};
      })());
    }
    return files.get(path);
  };
}

// The file an address names, {path} or, for a folder named without its slash, {redirect} to
// the address with it (so that the folder's relative addresses resolve inside it); null if none.
async function locate(root, urlPath) {
  let path;
  try {
    path = resolve(root, '.' + decodeURIComponent(urlPath));
  } catch {
    return null;
  }
  if (path !== root && !path.startsWith(root + sep)) return null;
  const info = await stat(path).catch(() => null);
  if (info?.isDirectory()) {
    if (!urlPath.endsWith('/')) return {redirect: urlPath + '/'};
    path = resolve(path, 'index.html');
    return (await stat(path).catch(() => null))?.isFile() ? {path} : null;
  }
  return info?.isFile() ? {path} : null;
}

// Serves `dir` on 127.0.0.1; resolves to {url, sent, close()} once listening. `sent` lists each
// response as {path, status, bytes}, bytes as written to the socket, headers included. `routes`
// maps a path to a handler of its own (request, response), for what a test asks of the host.
export async function serve(dir, port = 0, routes = {}) {
  const root = resolve(dir);
  const load = fileCache();
  const sent = [];
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://loopback');
    const before = request.socket.bytesWritten;
    response.once('finish', () => sent.push({path: url.pathname, status: response.statusCode,
      bytes: request.socket.bytesWritten - before}));
    for (const [name, value] of Object.entries(securityHeaders)) response.setHeader(name, value);
    if (Object.hasOwn(routes, url.pathname)) {
      routes[url.pathname](request, response);
      return;
    }
    const readable = ['GET', 'HEAD'].includes(request.method);
    const found = readable ? await locate(root, url.pathname) : null;
    if (found?.redirect) {
      response.writeHead(301, {Location: found.redirect + url.search, 'Content-Length': 0});
      response.end();
      return;
    }
    if (!found) {
      response.writeHead(readable ? 404 : 405, {'Content-Type': 'text/plain; charset=utf-8',
        ...(readable ? {} : {Allow: 'GET, HEAD'})});
      response.end(readable ? 'not found\n' : 'method not allowed\n');
      return;
    }
    const file = await load(found.path);
    const gzip = file.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
    const tag = `"${file.tag}${gzip ? '-gz' : ''}"`;
    const headers = {
      'Content-Type': file.type,
      'Cache-Control': 'no-cache',
      ETag: tag,
      ...(file.gzip ? {Vary: 'Accept-Encoding'} : {}),
    };
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    const body = gzip ? file.gzip : file.body;
    response.writeHead(200, {...headers, ...(gzip ? {'Content-Encoding': 'gzip'} : {}),
      'Content-Length': body.length});
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  await new Promise((done, fail) => server.once('error', fail).listen(port, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    close: () => new Promise((done) => {
      server.closeAllConnections();
      server.close(done);
    }),
  };
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const [dir, port, ...rest] = process.argv.slice(2);
  if (!dir || rest.length) {
    console.error('usage: node tools/web/serve.mjs SITE-DIR [PORT]   (port 0 or none: any free one)');
    process.exit(2);
  }
  const {url} = await serve(dir, Number(port ?? 0));
  console.log(url);
  console.error(`serve: ${dir} at the address above; Ctrl+C stops`);
}
