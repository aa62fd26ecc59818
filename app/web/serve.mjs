#!/usr/bin/env node
// A tiny static server for the built page: node app/web/serve.mjs DIR [PORT]
// serves DIR on http://127.0.0.1:PORT/ (8080 by default; 0 picks a free
// port), brotli- or gzip-compressing what compresses, with the WebAssembly MIME type.
// Only files inside DIR are served. A folder asked for without its slash is
// redirected to it (the page's relative addresses need it). Every answer has
// a validator (ETag), so a browser that already holds a file revalidates it
// for a few bytes instead of downloading it again. Also imported by the
// browser tests.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { brotliCompressSync, constants as zlibConstants, gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.ico': 'image/x-icon', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// What keeps other sites from framing the page (static hosts: README.md).
export const FRAME_HEADERS = { 'Content-Security-Policy': "frame-ancestors 'self'", 'X-Frame-Options': 'SAMEORIGIN' };

// Where a folder asked for without its trailing slash is sent: the same
// path with the slash, its query kept; never an address of another host
// (a path that begins "//" would be one).
function folderAddress(url) {
  return '/' + url.pathname.replace(/^\/+/, '') + '/' + url.search;
}

// Brotli where the browser takes it (a fifth smaller than gzip on the
// program), else gzip, else none.
function acceptedEncoding(accepted = '') {
  if (/\bbr\b/.test(accepted)) return 'br';
  if (/\bgzip\b/.test(accepted)) return 'gzip';
  return null;
}
function compress(bytes, encoding) {
  if (encoding === 'gzip') return gzipSync(bytes, { level: 9 });
  return brotliCompressSync(bytes, {
    params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11, [zlibConstants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
}

// Resolves with {server, url}. `onAnswer(path, status, bytes)`, when given,
// hears of every answer and the body bytes it sent (the benchmarks count them).
export function serveFolder(dir, port = 0, host = '127.0.0.1', { onAnswer } = {}) {
  const root = path.resolve(dir);
  const compressed = new Map();  // file and encoding -> compressed bytes, made once
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://localhost');
      let rel = decodeURIComponent(url.pathname);
      if (rel.endsWith('/')) rel += 'index.html';
      const file = path.resolve(root, '.' + rel);
      if (file !== root && !file.startsWith(root + path.sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      const info = await stat(file);
      if (info.isDirectory() && !rel.endsWith('/')) {
        res.writeHead(301, { Location: folderAddress(url), 'Content-Type': 'text/plain' });
        res.end('moved\n');
        return;
      }
      if (!info.isFile()) throw Object.assign(new Error('not a file'), { code: 'ENOENT' });
      const type = TYPES[path.extname(file)] || 'application/octet-stream';
      const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
      // The game is never shown inside another site's frame.
      const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', ETag: etag, ...FRAME_HEADERS };
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers);
        res.end();
        onAnswer?.(rel, 304, 0);
        return;
      }
      let body;
      const encoding = type === 'image/png' ? null : acceptedEncoding(req.headers['accept-encoding']);
      if (encoding) {
        const key = `${file}:${info.mtimeMs}:${encoding}`;
        if (!compressed.has(key)) compressed.set(key, compress(await readFile(file), encoding));
        body = compressed.get(key);
        headers['Content-Encoding'] = encoding;
        headers.Vary = 'Accept-Encoding';
      } else {
        body = await readFile(file);
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      onAnswer?.(rel, 200, req.method === 'HEAD' ? 0 : body.length);
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' || e.code === 'ENOTDIR' ? 404 : 500, { 'Content-Type': 'text/plain' });
      res.end(e.code === 'ENOENT' || e.code === 'ENOTDIR' ? 'not found\n' : 'error\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      resolve({ server, url: `http://${host}:${server.address().port}/` });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2];
  const port = process.argv[3] === undefined ? 8080 : Number(process.argv[3]);
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const { url } = await serveFolder(dir, port);
  console.log(`Plumtoddle is served on ${url} (Ctrl-C stops)`);
}
