#!/usr/bin/env node
// Serves the web page's folder (build/web/site) and nothing else: `./run --web` runs it, the
// browser tests and the page's benchmark start it in their own process.
//
// Only regular files directly in the folder, or in its icons/ folder, whose names are plain
// (letters, digits, '.', '-', '_'; not starting with '.') are served; everything else is 404,
// and only GET and HEAD are answered. Every answer asks the browser to check for a newer file
// before using what it keeps (the page's service worker keeps the copies that work offline).
//
// Usage: node web_server.js SITE_DIR [--port N] [--host ADDRESS]   (127.0.0.1:8080 by default)
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',  // three.js's copyright file
};
// A path that may name a file of the site: "/NAME" or "/icons/NAME".
const kServable = /^\/(?:icons\/)?[A-Za-z0-9_-][A-Za-z0-9._-]*$/;

// The file of the site that a request's path names, or null.
function siteFile(root, requestPath) {
  let name;
  try {
    name = decodeURIComponent(requestPath);
  } catch (e) {
    return null;
  }
  if (name === '/') name = '/index.html';
  if (!kServable.test(name) || !kTypes[path.extname(name)]) return null;
  const file = path.join(root, name);
  try {
    // No link may lead out of the folder.
    const real = fs.realpathSync(file);
    if (!real.startsWith(root + path.sep) || !fs.statSync(real).isFile()) return null;
    return real;
  } catch (e) {
    return null;
  }
}

function answer(root, request, response) {
  const plain = { 'Content-Type': 'text/plain; charset=utf-8', 'X-Content-Type-Options': 'nosniff' };
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { ...plain, Allow: 'GET, HEAD' });
    response.end('Only GET and HEAD.\n');
    return;
  }
  const file = siteFile(root, new URL(request.url, 'http://site').pathname);
  if (!file) {
    response.writeHead(404, plain);
    response.end('Not found.\n');
    return;
  }
  const stat = fs.statSync(file);
  const modified = stat.mtime.toUTCString();
  const headers = {
    'Content-Type': kTypes[path.extname(file)],
    'Cache-Control': 'no-cache',
    'Last-Modified': modified,
    'X-Content-Type-Options': 'nosniff',
  };
  if (request.headers['if-modified-since'] === modified) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  response.writeHead(200, { ...headers, 'Content-Length': stat.size });
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  fs.createReadStream(file).pipe(response);
}

// Starts serving the folder; resolves to the listening server (port 0: any free port).
function serve(siteDir, { port = 0, host = '127.0.0.1' } = {}) {
  const root = fs.realpathSync(siteDir);
  const server = http.createServer((request, response) => answer(root, request, response));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve, siteFile };

if (require.main === module) {
  const args = process.argv.slice(2);
  const usage = 'usage: web_server.js SITE_DIR [--port N] [--host ADDRESS]';
  let site = null, port = 8080, host = '127.0.0.1';
  for (let k = 0; k < args.length; ++k) {
    if (args[k] === '--port' && k + 1 < args.length) port = args[++k];
    else if (args[k] === '--host' && k + 1 < args.length) host = args[++k];
    else if (!site && !args[k].startsWith('--')) site = args[k];
    else { console.error(usage); process.exit(2); }
  }
  if (!site || !/^[0-9]+$/.test(String(port)) || Number(port) > 65535) {
    console.error(usage);
    process.exit(2);
  }
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.error(`web_server: ${site} holds no web page (index.html)`);
    process.exit(1);
  }
  serve(site, { port: Number(port), host }).then((server) => {
    const { address, port: bound } = server.address();
    const shown = address.includes(':') ? `[${address}]` : address;
    console.log(`Stellwright's web page: http://${shown}:${bound}/  (Ctrl+C stops the server)`);
  }, (error) => {
    console.error(`web_server: cannot listen on ${host}:${port} (${error.code || error.message})`);
    process.exit(1);
  });
}
