// The game's own milliseconds a frame in the browser, at device scales 1, 2 and 3: loads the built
// page in the system's headless Chromium as a 390x844 phone at each scale, and reads the game's
// figures (the script value "render": frame_ms is its own time a frame on the page's thread, from
// reading input to handing the frame over, averaged over a second) on the home screen and in a
// Classic match. A bench, not a test: it prints the figures and fails only when the page does not
// play.
//
//   node frame-bench.mjs --site build/web/site [--scales 1,2,3] [--seconds 6]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { option, serve, sleep } from './page-tools.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(option('--site', path.join(here, '../../build/web/site')));
const chromium = option('--chromium', process.env.CHROMIUM || '/usr/bin/chromium');
const scales = option('--scales', '1,2,3').split(',').map(Number);
const seconds = Number(option('--seconds', '6'));
const PORT = 18930;


const ask = (page, fn, arg) => page.evaluate(
  (f, a) => (window.Module && Module.ccall && Module.calledRun ? Module.ccall(f, 'string', a === undefined ? [] : ['string'], a === undefined ? [] : [a]) : ''),
  fn, arg);

async function waitFor(what, fn, secs) {
  const end = Date.now() + secs * 1000;
  for (;;) {
    let v;
    try { v = await fn(); } catch (e) {
      if (!/context was destroyed|navigation|Cannot find context/i.test(String(e && e.message))) throw e;
    }
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(200);
  }
}

async function tap(page, p) {
  const at = await waitFor(`${p} on screen`, async () => {
    const s = await ask(page, 'tw_web_locate', p);
    return s ? s.split(' ').map(Number) : null;
  }, 30);
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
  });
  await page.touchscreen.tap(box.left + (at[0] + at[2] / 2) * box.sx, box.top + (at[1] + at[3] / 2) * box.sy);
}

// The figures once a second for `secs` seconds: the median of each.
async function figures(page, secs) {
  const rows = [];
  for (let i = 0; i < secs; ++i) {
    await sleep(1000);
    const v = await ask(page, 'tw_web_value', 'render');
    const f = Object.fromEntries(v.split(' ').map((w) => w.split('=')).map(([k, x]) => [k, Number(x)]));
    rows.push(f);
  }
  const median = (k) => {
    const xs = rows.map((r) => r[k]).sort((a, b) => a - b);
    return xs[Math.floor(xs.length / 2)];
  };
  return { frameMs: median('frame_ms'), fps: median('fps'), calls: median('draw_calls') };
}

const { server, url } = await serve(site, PORT);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tw-frame-bench-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--mute-audio',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
});
const table = [];
try {
  console.log(`browser: chromium ${await browser.version()}`);
  for (const scale of scales) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate({
      viewport: { width: 390, height: 844, deviceScaleFactor: scale, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
    });
    await page.goto(url);
    await waitFor('the game to start', () => page.evaluate(() => !!(window.Module && Module.calledRun)), 90);
    await waitFor('the home screen', async () => (await ask(page, 'tw_web_scene')) === 'Home', 60);
    await sleep(2000);
    const canvas = await page.evaluate(() => `${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`);
    const home = await figures(page, seconds);
    await tap(page, 'Canvas/ClassicMode');
    await waitFor('the match', async () => (await ask(page, 'tw_web_scene')) === 'Main', 30);
    await sleep(5000);  // past the countdown
    const match = await figures(page, seconds);
    table.push({ scale, canvas, home, match });
    console.log(`scale ${scale} (${canvas}): home ${home.frameMs.toFixed(3)} ms (${home.fps} fps, ${home.calls} draw calls), ` +
      `match ${match.frameMs.toFixed(3)} ms (${match.fps} fps, ${match.calls} draw calls)`);
    await context.close();
  }
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log('\nthe game\'s own ms a frame (median of one-second averages)');
console.log('scale  canvas      home ms   match ms   home fps  match fps');
for (const r of table)
  console.log(`${String(r.scale).padEnd(6)} ${r.canvas.padEnd(11)} ${r.home.frameMs.toFixed(3).padStart(7)}   ${r.match.frameMs.toFixed(3).padStart(8)}   ${String(r.home.fps).padStart(8)}  ${String(r.match.fps).padStart(9)}`);
