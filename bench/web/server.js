// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT
//
// A static file server for loopback, behaving as an ordinary static host does: each file with its
// type, compressed with gzip (zlib's default level) when the browser asks for it and the type is
// one a host compresses, an ETag with `Cache-Control: no-cache` so that a second fetch of a file
// costs a 304, and nothing else.
//
// usage: node bench/web/server.js SITE-DIR [PORT]   (port 0 or none: any free one, printed)

import {createServer} from 'node:http';
import {createHash} from 'node:crypto';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, resolve, sep} from 'node:path';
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

// Images in PNG or ICO are compressed already; hosts send them as they are.
const compressible = (type) => /^(text\/|application\/(json|manifest\+json|wasm|xml)|image\/svg)/.test(type);

// Every file is read, typed and compressed once.
function fileCache(root) {
  const files = new Map();
  return async (path) => {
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

async function locate(root, urlPath) {
  let path;
  try {
    path = resolve(root, '.' + decodeURIComponent(urlPath));
  } catch {
    return null;
  }
  if (path !== root && !path.startsWith(root + sep)) return null;
  const info = await stat(path).catch(() => null);
  if (info?.isDirectory()) return locate(root, join(urlPath, 'index.html'));
  return info?.isFile() ? path : null;
}

// Serves `dir` on 127.0.0.1; resolves to {url, sent, close()} once listening. `sent` lists each
// response as {path, status, bytes}, bytes as written to the socket, headers included.
export async function serve(dir, port = 0) {
  const root = resolve(dir);
  const load = fileCache(root);
  const sent = [];
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://loopback');
    const before = request.socket.bytesWritten;
    response.once('finish', () => sent.push({path: url.pathname, status: response.statusCode,
      bytes: request.socket.bytesWritten - before}));
    const path = ['GET', 'HEAD'].includes(request.method) ? await locate(root, url.pathname) : null;
    if (!path) {
      response.writeHead(request.method === 'GET' || request.method === 'HEAD' ? 404 : 405,
        {'Content-Type': 'text/plain; charset=utf-8'});
      response.end('not found\n');
      return;
    }
    const file = await load(path);
    const gzip = file.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
    const tag = `"${file.tag}${gzip ? '-gz' : ''}"`;
    const headers = {
      'Content-Type': file.type,
      'Cache-Control': 'no-cache',
      ETag: tag,
      'X-Content-Type-Options': 'nosniff',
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

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node server.js SITE-DIR [PORT]');
    process.exit(2);
  }
  const {url} = await serve(dir, Number(port ?? 0));
  console.log(`serving ${dir} on ${url} (Ctrl+C stops)`);
}
