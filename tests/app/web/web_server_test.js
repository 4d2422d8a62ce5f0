// The server of `./run --web` (tools/web_server.js, started as ./run starts it): it serves the
// page's own files and nothing else, on 127.0.0.1. The site folder holds the page's files alone.
//
// Usage: node web_server_test.js SITE_DIR SOURCE_DIR (exits 77, skipped, without the web build)
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [site, source] = process.argv.slice(2).map((arg) => arg && path.resolve(arg));
if (!site || !source) {
  console.error('usage: node web_server_test.js SITE_DIR SOURCE_DIR');
  process.exit(2);
}
if (!fs.existsSync(path.join(site, 'stellwright.wasm'))) {
  console.log(`SKIP: no web build in ${site}`);
  process.exit(77);
}

// The page's files: everything the site folder may hold.
const kPageFiles = ['icons/icon-192.png', 'icons/icon-512.png', 'index.html', 'manifest.webmanifest',
                    'page.css', 'page.js', 'page_disk.js', 'page_links.js', 'sector-view.css',
                    'sector-view.js', 'service-worker.js', 'stellwright.data', 'stellwright.js',
                    'stellwright.wasm', 'three.min.js', 'three.min.js.LICENSE.txt'];
// Every file of a folder, with the folders below it.
function allFiles(dir, prefix = '') {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => (entry.isDirectory()
    ? allFiles(path.join(dir, entry.name), `${prefix}${entry.name}/`) : [`${prefix}${entry.name}`]));
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) ++failures;
}

// Starts the server as ./run --web does, on a free port; resolves to its address and process.
function start(dir) {
  const server = childProcess.spawn(process.execPath, [path.join(source, 'tools/web_server.js'), dir, '--port', '0']);
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const found = /http:\/\/([0-9.]+):([0-9]+)\//.exec(out);
      if (found) resolve({ server, host: found[1], port: Number(found[2]) });
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code}): ${out}`)));
  });
}
// A request with the path exactly as given (no normalisation on the way).
function request(port, method, rawPath) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path: rawPath }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ status: response.statusCode, type: response.headers['content-type'],
                                         body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

async function main() {
  const files = allFiles(site).sort();
  check(JSON.stringify(files) === JSON.stringify([...kPageFiles].sort()),
        `the site folder holds the page's files alone (${files.join(' ')})`);

  // A copy of the site with a link out of it, beside files that must not be reached.
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'stellwright-server-test-'));
  const copy = path.join(work, 'site');
  fs.mkdirSync(copy);
  fs.cpSync(site, copy, { recursive: true });
  fs.writeFileSync(path.join(work, 'CMakeCache.txt'), 'secret\n');
  fs.symlinkSync(path.join(work, 'CMakeCache.txt'), path.join(copy, 'linked.js'));
  fs.mkdirSync(path.join(copy, 'floors'));
  fs.writeFileSync(path.join(copy, 'floors', 'source.js'), 'secret\n');
  fs.writeFileSync(path.join(copy, '.hidden.js'), 'secret\n');

  for (const [dir, what] of [[site, 'the build'], [copy, 'a copy with traps']]) {
    const { server, host, port } = await start(dir);
    try {
      check(host === '127.0.0.1', `${what}: the server listens on 127.0.0.1 (${host})`);
      const index = await request(port, 'GET', '/');
      check(index.status === 200 && /^text\/html/.test(index.type) && /stellwright\.js/.test(index.body),
            `${what}: / is the page (${index.status} ${index.type})`);
      const wasm = await request(port, 'GET', '/stellwright.wasm');
      check(wasm.status === 200 && wasm.type === 'application/wasm' &&
            wasm.body.equals(fs.readFileSync(path.join(site, 'stellwright.wasm'))),
            `${what}: the program's wasm file, as application/wasm (${wasm.type})`);
      const icon = await request(port, 'GET', '/icons/icon-192.png');
      const manifest = await request(port, 'GET', '/manifest.webmanifest');
      check(icon.status === 200 && icon.type === 'image/png' && manifest.status === 200 &&
            manifest.type === 'application/manifest+json', `${what}: the icons and the manifest (${manifest.type})`);
      const head = await request(port, 'HEAD', '/page.js');
      check(head.status === 200 && head.body.length === 0, `${what}: HEAD answers without the file`);
      const post = await request(port, 'POST', '/index.html');
      check(post.status === 405, `${what}: POST is refused (${post.status})`);
      const refused = ['/CMakeCache.txt', '/compile_commands.json', '/run-build.log', '/CMakeFiles/',
        '/floors/editor/platform/whole_file.cpp', '/floors/source.js', '/src/main/web_program.cpp',
        '/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt', '/..%2fCMakeCache.txt', '/%2e%2e%2fCMakeCache.txt',
        '/icons/../../CMakeCache.txt', '/site/index.html', '/linked.js', '/.hidden.js', '/%zz',
        '//etc/passwd', '/index.html/'];
      const answers = await Promise.all(refused.map((p) => request(port, 'GET', p)));
      const reached = refused.filter((p, k) => answers[k].status !== 404 || /secret/.test(answers[k].body));
      check(reached.length === 0, `${what}: build files, sources and tricks are 404${reached.length ? `; reached: ${reached.join(' ')}` : ''}`);
    } finally {
      server.kill();
    }
  }
  fs.rmSync(work, { recursive: true, force: true });
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
