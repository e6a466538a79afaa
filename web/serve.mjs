// A small static server for the built page on localhost. Usage: node serve.mjs DIR [PORT]
// Sends the cross-origin isolation headers (the page also manages without them, through its service
// worker), the brotli or gzip copy of a file where the client accepts it (web/site.mjs writes them),
// and caching that suits the build's names: a hashed name is cached for good, any other file is
// revalidated (ETag) on every load.
// Prints the address once listening (a busy port moves on to the next one).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const root = path.resolve(process.argv[2] || '.');
let port = Number(process.argv[3] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.json': 'application/json', '.ico': 'image/x-icon', '.webmanifest': 'application/manifest+json',
  '.otf': 'font/otf', '.ttf': 'font/ttf', '.svg': 'image/svg+xml',
};
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;

// The encodings the client takes, best first, from its Accept-Encoding (a q of 0 refuses one).
function accepted(header) {
  const out = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)/.exec(p)).find(Boolean);
    if (name && !(q && Number(q[1]) === 0)) out.add(name);
  }
  return out;
}

const server = http.createServer((req, res) => {
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (rel.endsWith('/')) rel += 'index.html';
  // Only files inside the served folder.
  const file = path.resolve(root, '.' + path.posix.normalize(rel));
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const takes = accepted(req.headers['accept-encoding']);
    let body = file, encoding = null, size = st.size;
    for (const [name, ext] of [['br', '.br'], ['gzip', '.gz']]) {
      if (!takes.has(name)) continue;
      try {
        const z = fs.statSync(file + ext);
        if (z.isFile()) {
          body = file + ext;
          encoding = name;
          size = z.size;
          break;
        }
      } catch { /* no compressed copy */ }
    }
    const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
      // Cross-origin isolation: the game's threads share memory, which browsers allow only so.
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') return res.end();
    fs.createReadStream(body).pipe(res);
  });
});

server.on('error', (e) => {
  if (e.code === 'EADDRINUSE' && port < 65535) {
    port += 1;
    server.listen(port, '127.0.0.1');
  } else {
    console.error(`serve: ${e.message}`);
    process.exit(1);
  }
});
server.on('listening', () => console.log(`Tidewhirl is served at http://localhost:${port}/`));
server.listen(port, '127.0.0.1');
