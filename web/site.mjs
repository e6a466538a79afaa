// Finishes the built site for any static host: copies the page's files, writes the service worker with the build's version
// and the list of files it caches for offline play.
//   node web/site.mjs SITE
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || 'build/web/site');

// The page's own files, fresh from the source folder (the module's link step copies them only
// when it relinks).
for (const f of ['index.html', 'page.js', 'texts.js']) fs.copyFileSync(path.join(here, f), path.join(site, f));

const sum = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
const served = fs.readdirSync(site).filter((f) => fs.statSync(path.join(site, f)).isFile() && f !== 'sw.js')
  .filter((f) => !/\.(br|gz)$/.test(f)).sort();

const version = sum(served.map((f) => f + ':' + sum(fs.readFileSync(path.join(site, f)))).join('\n')).slice(0, 16);
const worker = fs.readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace("'__TW_VERSION__'", JSON.stringify(version))
  .replace('__TW_FILES__', JSON.stringify(served));
fs.writeFileSync(path.join(site, 'sw.js'), worker);
console.log(`site: version ${version}, ${served.length} files for offline play`);
