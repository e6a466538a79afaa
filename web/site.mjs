// Makes the site for any static host from the built module (MODULE: the module, its data file and
// the icons the art tool drew) and the fonts fetched only when a typed name needs them (LAZY):
//  - copies the page's own files in;
//  - gives every file but the page, its manifest and the service worker a name with a hash of its
//    content, so that a host may cache them for good (web/serve.mjs does) and a new build never
//    mixes with an old one;
//  - writes the web app manifest with the icons the art tool drew (SITE/icons, see web/icons.cpp);
//  - writes the service worker with the build's version and the files it keeps for offline play;
//  - writes brotli and gzip copies beside every file worth compressing, for hosts that serve them.
//   node web/site.mjs MODULE LAZY SITE   (SITE is made afresh)
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [moduleDir, lazyDir, site] = process.argv.slice(2, 5).map((d) => path.resolve(d));
if (!site) throw new Error('usage: node web/site.mjs MODULE LAZY SITE');
const at = (f) => path.join(site, f);
const sum = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(site, { recursive: true });

// name -> hashed name. The module names its thread worker by file name: that name is rewritten in
// the module before the module's own hash is taken.
const names = {};
const sizes = {};
function hashed(file, bytes) {
  const ext = path.extname(file);
  const name = `${file.slice(0, -ext.length)}.${sum(bytes).slice(0, 10)}${ext}`;
  fs.mkdirSync(path.dirname(at(name)), { recursive: true });
  fs.writeFileSync(at(name), bytes);
  names[file] = name;
  sizes[file] = bytes.length;
  return name;
}
const read = (f) => fs.readFileSync(at(f));
const input = (f) => {
  for (const d of [moduleDir, here]) if (fs.existsSync(path.join(d, f))) return fs.readFileSync(path.join(d, f));
  throw new Error(`site: no ${f} in ${moduleDir}`);
};

const worker = hashed('tidewhirl.worker.js', input('tidewhirl.worker.js'));
let main = input('tidewhirl.js').toString('utf8');
if (!main.includes("'tidewhirl.worker.js'") && !main.includes('"tidewhirl.worker.js"')) {
  throw new Error('site: the module does not name its worker as expected');
}
main = main.split('tidewhirl.worker.js').join(worker);
hashed('tidewhirl.js', Buffer.from(main, 'utf8'));
for (const f of ['tidewhirl.wasm', 'tidewhirl.data', 'texts.js']) hashed(f, input(f));
const fonts = fs.existsSync(lazyDir) ? fs.readdirSync(lazyDir).filter((f) => /\.(otf|ttf)$/.test(f)).sort() : [];
// The characters of the bundled faces and of each face above, as [first, last] ranges: the page
// fetches a face for a typed character outside the bundled ones.
const covered = JSON.parse(fs.readFileSync(path.join(lazyDir, 'covered.json'), 'utf8'));
for (const f of fonts) hashed(`fonts/${f}`, fs.readFileSync(path.join(lazyDir, f)));

// The icons, then the manifest that lists them.
const icons = [
  { file: 'icons/icon-192.png', sizes: '192x192', purpose: 'any' },
  { file: 'icons/icon-512.png', sizes: '512x512', purpose: 'any' },
  { file: 'icons/icon-maskable-512.png', sizes: '512x512', purpose: 'maskable' },
];
for (const i of icons) hashed(i.file, input(i.file));
const manifest = {
  name: 'Tidewhirl',
  short_name: 'Tidewhirl',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'portrait',
  background_color: '#0b3d5c',
  theme_color: '#0b3d5c',
  icons: icons.map((i) => ({ src: names[i.file], sizes: i.sizes, type: 'image/png', purpose: i.purpose })),
};
fs.writeFileSync(at('manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

// The page script last: it carries the table of names and sizes.
const table = `var TW_FILES = ${JSON.stringify({ names, sizes, covered })};\n`;
const page = hashed('page.js', Buffer.concat([Buffer.from(table, 'utf8'), input('page.js')]));
let html = input('index.html').toString('utf8');
const swap = (from, to) => {
  if (!html.includes(from)) throw new Error(`site: index.html has no ${from}`);
  html = html.replace(from, to);
};
swap('<script src="texts.js"></script>', `<script src="${names['texts.js']}"></script>`);
swap('<script src="page.js"></script>', `<script src="${page}"></script>`);
swap('<link rel="icon" href="data:,">', `<link rel="icon" type="image/png" sizes="192x192" href="${names['icons/icon-192.png']}">
<link rel="apple-touch-icon" href="${names['icons/icon-192.png']}">
<link rel="manifest" href="manifest.webmanifest">`);
fs.writeFileSync(at('index.html'), html);

// The service worker: the page and its manifest by their own names, the rest by hashed names.
// The fonts a typed name may need are not kept ahead: they are kept once fetched.
const onDemand = fonts.map((f) => names[`fonts/${f}`]);
const offline = ['index.html', 'manifest.webmanifest', ...Object.values(names).filter((n) => !onDemand.includes(n))];
const version = sum(offline.map((f) => f + ':' + sum(read(f))).join('\n')).slice(0, 16);
const sw = fs.readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace("'__TW_VERSION__'", JSON.stringify(version))
  .replace('__TW_FILES__', JSON.stringify(offline));
fs.writeFileSync(at('sw.js'), sw);

// Compressed copies, for hosts that serve them (web/serve.mjs picks by the client's Accept-Encoding).
let plain = 0, br = 0, gz = 0;
for (const f of [...offline, ...onDemand, 'sw.js']) {
  if (/\.png$/.test(f)) continue;
  const bytes = read(f);
  if (bytes.length < 512) continue;
  const b = zlib.brotliCompressSync(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  });
  const g = zlib.gzipSync(bytes, { level: 9 });
  fs.writeFileSync(at(f + '.br'), b);
  fs.writeFileSync(at(f + '.gz'), g);
  plain += bytes.length;
  br += b.length;
  gz += g.length;
}
const mb = (n) => (n / 1e6).toFixed(2);
console.log(`site: version ${version}, ${offline.length} files kept for offline play; ` +
  `${mb(plain)} MB, ${mb(br)} MB as brotli, ${mb(gz)} MB as gzip`);
