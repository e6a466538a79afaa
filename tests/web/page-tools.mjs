// What the browser scripts share: their command-line options and the page's own server.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);

// The value after `--name` on the command line, or `fallback`.
export function option(name, fallback) {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Serves `dir` with web/serve.mjs (the headers the page needs) on `port`; resolves with the server
// process and the address it printed.
export function serve(dir, port) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(here, '../../web/serve.mjs'), dir, String(port)], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.stdout.on('data', (d) => {
      const m = /http:\/\/localhost:(\d+)\//.exec(String(d));
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}
