// Plays the web build in the system's headless Chromium as a phone would: a 390x844 viewport at
// device scale 3 with touch, driven over the DevTools protocol. By touch alone it goes boot -> home
// (typing a name on the page's keyboard box) -> a Classic match steered by drags (paused while the
// tab is hidden) -> results -> home, takes the island's advert gold and puts up a building, then
// checks that the gold, the name and the building are still there after a reload and in a new tab.
// Screenshots of each screen and a report (frame rate during the match, download size) go to the
// output folder.
//
//   node play.mjs --site build/web/site --out build/web/browser-test
//
// Fails (exit 1) with a line saying what went wrong.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
function option(name, fallback) {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
}
const site = path.resolve(option('--site', path.join(here, '../../build/web/site')));
const out = path.resolve(option('--out', path.join(here, '../../build/web/browser-test')));
const chromium = option('--chromium', process.env.CHROMIUM || '/usr/bin/chromium');
const FPS_SECONDS = Number(option('--fps-seconds', '20'));
fs.mkdirSync(out, { recursive: true });

// Scene paths of the screens' parts.
const P = {
  classic: 'Canvas/ClassicMode',
  homeGold: 'Canvas/GoldInfo/Gold',
  nameField: 'Canvas/UserName',
  islandButton: 'Canvas/Side/BuildBtn',
  timer: 'Canvas/ClassicMode/GamePlay/Timer/Content',
  resultsContinue: 'Canvas/ClassicMode/GameOver/TimeOut/CoutinueButton',
  chestBox: 'Canvas/CasePage/Closed/CaseBox',
  chestPlainClaim: 'Canvas/CasePage/HandleBtn/NoAdButton',
  islandAddGold: 'Canvas/CoinFrame/AddBtn',
  islandAdButton: 'Canvas/MoreCoin/Panel/AddCoinBtn',
  advertClose: 'TestAdvert/Card/CloseButton',
  plot: 'Island/Plot2',  // empty in a new island
  buildButton: 'Canvas/SwitchList/Main/Content/CreateContent/BuildBtn',
  islandHome: 'Canvas/CloseBtn',
  pausePanel: 'Canvas/PausePanel',
  resume: 'Canvas/PausePanel/Choices/ResumeButton',
};

const report = { steps: [], screenshots: [] };
function step(text) {
  const line = `[${new Date().toISOString().slice(11, 19)}] ${text}`;
  console.log(line);
  report.steps.push(line);
}
class Failure extends Error {}
function check(ok, text) {
  if (!ok) throw new Failure(text);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- the page's server -------------------------------------------------------------------------
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(here, '../../web/serve.mjs'), site, '18730'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.stdout.on('data', (d) => {
      const m = /http:\/\/localhost:(\d+)\//.exec(String(d));
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

// A plain static server that sends no special headers: the page must make do by itself.
function staticServe(port) {
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site], {
    stdio: ['ignore', 'ignore', 'ignore'],
  });
  const url = `http://localhost:${port}/`;
  return waitFor('the static server', async () => {
    try {
      return (await fetch(url)).ok;
    } catch {
      return false;
    }
  }, 20).then(() => ({ server, url }));
}

// --- talking to the game -----------------------------------------------------------------------
async function ask(page, fn, arg) {
  return page.evaluate(
    (f, a) => (window.Module && Module.ccall && Module.calledRun ? Module.ccall(f, 'string', a === undefined ? [] : ['string'], a === undefined ? [] : [a]) : ''),
    fn,
    arg,
  );
}
const scene = (page) => ask(page, 'tw_web_scene');
const value = (page, name) => ask(page, 'tw_web_value', name);
const textOf = (page, p) => ask(page, 'tw_web_text_of', p);
function field(text, name) {
  const m = new RegExp(`(?:^| )${name}=(\\S*)`).exec(text);
  return m ? m[1] : null;
}

// An element's centre in CSS pixels of the page, or null while it is not on screen.
async function locate(page, p) {
  const at = await ask(page, 'tw_web_locate', p);
  if (!at) return null;
  const [x, y, w, h] = at.split(' ').map(Number);
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
  });
  return { x: box.left + (x + w / 2) * box.sx, y: box.top + (y + h / 2) * box.sy, w: w * box.sx, h: h * box.sy };
}

async function waitFor(what, fn, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    let v;
    try {
      v = await fn();
    } catch (e) {
      // A page that reloads itself (the service worker's first install) loses its context.
      if (!/context was destroyed|navigation|Cannot find context/i.test(String(e && e.message))) throw e;
    }
    if (v) return v;
    if (Date.now() > end) throw new Failure(`timed out waiting for ${what}`);
    await sleep(200);
  }
}
const waitScene = (page, name, seconds = 60) => waitFor(`the ${name} scene`, async () => (await scene(page)) === name, seconds);

async function tap(page, p, seconds = 20) {
  const at = await waitFor(`${p} on screen`, async () => {
    const a = await locate(page, p);
    return a && (a.w > 4 || a.w === 0) ? a : null;
  }, seconds);
  await page.touchscreen.tap(at.x, at.y);
  return at;
}

// A finger's drag from (x, y) by (dx, dy) over `ms`, held at the end for `holdMs`.
async function drag(page, x, y, dx, dy, ms, holdMs) {
  await page.touchscreen.touchStart(x, y);
  const steps = Math.max(2, Math.round(ms / 33));
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(x + (dx * i) / steps, y + (dy * i) / steps);
    await sleep(ms / steps);
  }
  // The whirlpool keeps going while the finger stays down; small moves keep the touch alive.
  const holdSteps = Math.max(1, Math.round(holdMs / 100));
  for (let i = 0; i < holdSteps; ++i) {
    await sleep(100);
    await page.touchscreen.touchMove(x + dx + (i % 2), y + dy);
  }
  await page.touchscreen.touchEnd();
}

async function shot(page, name, what) {
  const file = path.join(out, name);
  await page.screenshot({ path: file });
  report.screenshots.push({ file, what });
  step(`screenshot ${name}: ${what}`);
}

// --- the run -------------------------------------------------------------------------------------
// `owner`: the browser or one of its contexts (a context is a fresh profile of its own).
async function openPage(owner, url) {
  const page = await owner.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    const t = m.text();
    if (/error|abort|exception/i.test(t) && !/Failed to load resource/.test(t)) errors.push(t);
    if (process.env.TW_WEB_TEST_VERBOSE) console.log('  page:', t);
  });
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
  });
  page.errors = errors;
  if (url) await page.goto(url);
  return page;
}

async function started(page) {
  await waitFor('the page to start the game', () => page.evaluate(() => !!(window.Module && Module.calledRun)), 90);
  await waitFor('the loading overlay to go', () =>
    page.evaluate(() => getComputedStyle(document.getElementById('loading')).display === 'none'), 60);
}

// Steers the whirlpool with drags from the middle of the lower screen until the results show,
// measuring the frame rate over the first seconds of play.
async function playMatch(page) {
  await waitFor('the match clock', async () => /^\d+s$/.test(await textOf(page, P.timer)), 30);
  step(`match running, clock ${await textOf(page, P.timer)}`);
  await page.evaluate((seconds) => {
    window.__frames = [];
    const until = performance.now() + seconds * 1000;
    function tick(t) {
      window.__frames.push(t);
      if (t < until) requestAnimationFrame(tick);
    }
    requestAnimationFrame(tick);
  }, FPS_SECONDS);
  const started = Date.now();
  let shotTaken = false;
  let drags = 0;
  const cx = 195, cy = 600;
  for (;;) {
    const done = await locate(page, P.resultsContinue);
    if (done && done.w > 4) break;
    check(Date.now() - started < 200000, 'the match did not end within 200 s');
    const angle = (drags * 2.39996) % (2 * Math.PI);  // a new direction each drag
    await drag(page, cx, cy, Math.cos(angle) * 60, Math.sin(angle) * 60, 150, 1500);
    ++drags;
    if (!shotTaken && Date.now() - started > 25000) {
      shotTaken = true;
      await shot(page, '3-match.png', 'a Classic match in play, steered by drags');
      step(`player: ${await value(page, 'player')}`);
      await hideAndReturn(page);
    }
  }
  step(`match over after ${drags} drags; results ${await value(page, 'results')}`);
  const frames = await page.evaluate(() => window.__frames);
  const gaps = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
  const seconds = (frames[frames.length - 1] - frames[0]) / 1000;
  report.fps = {
    seconds: Number(seconds.toFixed(1)),
    frames: frames.length,
    mean: Number(((frames.length - 1) / seconds).toFixed(1)),
    medianMs: Number(gaps[Math.floor(gaps.length / 2)].toFixed(2)),
    p95Ms: Number(gaps[Math.floor(gaps.length * 0.95)].toFixed(2)),
    worstMs: Number(gaps[gaps.length - 1].toFixed(2)),
  };
  step(`frame rate during the match: ${report.fps.mean} fps over ${report.fps.seconds} s ` +
    `(median ${report.fps.medianMs} ms, 95th percentile ${report.fps.p95Ms} ms)`);
}

// Another tab in front hides the page; back in front, the match waits paused with its clock
// stopped until the player resumes.
async function hideAndReturn(page) {
  const other = await page.browser().newPage();
  await other.bringToFront();
  check(await page.evaluate(() => document.visibilityState) === 'hidden', 'the page was not hidden by another tab');
  await sleep(1500);
  await page.bringToFront();
  await other.close();
  await waitFor('the match to pause after the tab was hidden', async () => (await locate(page, P.pausePanel)) !== null, 10);
  const clock = await textOf(page, P.timer);
  await sleep(1500);
  check((await textOf(page, P.timer)) === clock, `the clock ran on while paused (${clock} -> ${await textOf(page, P.timer)})`);
  await shot(page, '3b-paused.png', 'the match paused after the tab was hidden');
  await tap(page, P.resume);
  await waitFor('the match to resume', async () => (await locate(page, P.pausePanel)) === null, 10);
  step(`paused at ${clock} while hidden, resumed by touch`);
}

// Results, the chest page if chests were found, then home.
async function leaveResults(page) {
  for (let i = 0; i < 40 && (await scene(page)) !== 'Home'; ++i) {
    for (const p of [P.chestPlainClaim, P.chestBox, P.resultsContinue]) {
      const at = await locate(page, p);
      if (at && at.w > 4) {
        step(`tap ${p}`);
        await page.touchscreen.tap(at.x, at.y);
        await sleep(1500);
        break;
      }
    }
    await sleep(500);
  }
  await waitScene(page, 'Home', 30);
}

// The name field raises the phone's keyboard; typing there names the player.
async function rename(page, name) {
  await tap(page, P.nameField);
  await waitFor('the page keyboard box to take focus', () =>
    page.evaluate(() => document.activeElement && document.activeElement.id === 'keyboard'), 10);
  // One key a frame at most, as fingers go.
  for (let i = 0; i < 40 && (await textOf(page, P.nameField + '/Text')) !== ''; ++i) {
    await page.keyboard.press('Backspace');
    await sleep(120);
  }
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await waitFor(`the name ${name} in the profile`, async () => field(await value(page, 'profile'), 'name') === name, 10);
}

const noticeOf = (page) => page.evaluate(() => document.getElementById('notice').getAttribute('data-message'));
const bannerOf = (page) => page.evaluate(() => document.getElementById('banner').getAttribute('data-message'));
const waitNotice = (page, key, seconds = 30) => waitFor(`the "${key}" message`, async () => (await noticeOf(page)) === key, seconds);
const running = (page) => page.evaluate(() => !!(window.Module && Module.calledRun));

// --- two tabs ------------------------------------------------------------------------------------
// One browser profile, two tabs (A and B), in orders of opening, taking over ("Play here"),
// playing (a rename), hiding and closing. After each order a new tab must find the last name
// written, and every tab that takes the game over must find the name the other tab left.
const TAB_ORDERS = [
  ['open B', 'open A', 'take A', 'rename A', 'close A', 'close B'],
  ['open B', 'rename B', 'open A', 'take A', 'rename A', 'take B', 'rename B', 'close B', 'close A'],
  ['open A', 'rename A', 'open B', 'hide A', 'close A', 'wait B', 'rename B', 'close B'],
  ['open A', 'open B', 'take B', 'hide B', 'rename B', 'take A', 'close B', 'rename A', 'close A'],
];

async function tabOrder(browser, url, order) {
  const context = await browser.createBrowserContext();
  const tabs = {};
  let last = null;  // the last name written
  let count = 0;
  const other = (t) => tabs[t === 'A' ? 'B' : 'A'];
  try {
    for (const action of order) {
      const [verb, t] = action.split(' ');
      if (verb === 'open') {
        tabs[t] = await openPage(context, url);
        const first = Object.keys(tabs).length === 1;
        if (first) {
          await started(tabs[t]);
          await waitScene(tabs[t], 'Home');
        } else {
          await waitNotice(tabs[t], 'otherTab');
          check(!(await running(tabs[t])), `tab ${t} runs the game while another holds it`);
        }
      } else if (verb === 'take') {
        const page = tabs[t];
        const reloads = (await noticeOf(page)) === 'moved';
        await page.bringToFront();
        const tapped = page.tap('#notice-button');
        if (reloads) await Promise.all([page.waitForNavigation(), tapped]); else await tapped;
        await started(page);
        await waitScene(page, 'Home');
        if (other(t) && !other(t).isClosed()) await waitNotice(other(t), 'moved', 15);
      } else if (verb === 'wait') {
        await started(tabs[t]);
        await waitScene(tabs[t], 'Home');
      } else if (verb === 'rename') {
        await tabs[t].bringToFront();
        last = `Tab${t}${++count}`;
        await rename(tabs[t], last);
      } else if (verb === 'hide') {
        await other(t).bringToFront();
      } else if (verb === 'close') {
        await tabs[t].close();
      }
      if (verb === 'take' || verb === 'wait') {
        const name = field(await value(tabs[t], 'profile'), 'name');
        check(last === null || name === last, `after "${action}" in [${order.join(', ')}] tab ${t} shows ${name}, not ${last}`);
      }
    }
    const fresh = await openPage(context, url);
    await started(fresh);
    await waitScene(fresh, 'Home');
    const name = field(await value(fresh, 'profile'), 'name');
    check(name === last, `after [${order.join(', ')}] a new tab shows the name ${name}, not ${last}`);
    step(`two tabs [${order.join(', ')}]: the new tab finds ${name}`);
  } finally {
    await context.close();
  }
}

// --- the page's messages -------------------------------------------------------------------------
// Each message in English and Arabic (right to left), with the page's language and direction.
const MESSAGE_LANGUAGES = [
  { name: 'English', lang: 'en', dir: 'ltr', playHere: 'Play here' },
  { name: 'Arabic', lang: 'ar', dir: 'rtl', playHere: 'العب هنا' },
];

async function pageLanguage(page, want) {
  const got = await page.evaluate(() => ({ lang: document.documentElement.lang, dir: document.documentElement.dir }));
  check(got.lang === want.lang && got.dir === want.dir, `the page is lang=${got.lang} dir=${got.dir}, not ${want.lang} ${want.dir}`);
}

async function messages(browser, url) {
  for (const L of MESSAGE_LANGUAGES) {
    const at = `${url}?lang=${L.name}`;
    const tag = L.name.toLowerCase();

    // No WebGL 2: the message instead of a blank screen, and nothing downloaded.
    let context = await browser.createBrowserContext();
    let page = await openPage(context);
    await page.evaluateOnNewDocument(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
    });
    await page.goto(at);
    await waitNotice(page, 'noWebgl', 15);
    await pageLanguage(page, L);
    await sleep(300);
    await shot(page, `m-nowebgl-${tag}.png`, `no WebGL 2, in ${L.name}`);
    await context.close();

    // Storage that cannot be opened: the game plays, and the page says nothing will be kept.
    context = await browser.createBrowserContext();
    page = await openPage(context);
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () { throw new DOMException('storage is off', 'SecurityError'); };
    });
    await page.goto(at);
    await started(page);
    await waitFor('the storage message', async () => (await bannerOf(page)) === 'noStorage', 15);
    await pageLanguage(page, L);
    await sleep(1500);
    await shot(page, `m-nostorage-${tag}.png`, `storage unavailable, the game plays on, in ${L.name}`);
    await context.close();

    // Two tabs: the second says the game is open elsewhere; "Play here" moves it.
    context = await browser.createBrowserContext();
    const first = await openPage(context, at);
    await started(first);
    await waitScene(first, 'Home');
    const second = await openPage(context, at);
    await waitNotice(second, 'otherTab');
    await pageLanguage(second, L);
    const label = await second.evaluate(() => document.getElementById('notice-button').textContent);
    check(label === L.playHere, `the button says ${label}, not ${L.playHere}`);
    await shot(second, `m-othertab-${tag}.png`, `the game open in another tab, with "Play here", in ${L.name}`);
    await second.tap('#notice-button');
    await waitNotice(first, 'moved');
    await started(second);
    await first.bringToFront();
    await shot(first, `m-moved-${tag}.png`, `the game moved to another tab, in ${L.name}`);

    // Storage lost while running (site data cleared): the page says so, reconnects, and the save
    // written after that is there for the next tab.
    await second.bringToFront();
    await waitScene(second, 'Home');
    const session = await second.createCDPSession();
    await session.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'indexeddb' });
    await rename(second, `Lost${tag.slice(0, 2)}`);
    await waitFor('the storage-lost message', async () => (await bannerOf(second)) === 'storageLost', 10);
    await shot(second, `m-storagelost-${tag}.png`, `storage lost while playing, reconnecting, in ${L.name}`);
    await waitFor('the storage to reconnect', async () => (await bannerOf(second)) === 'storageBack', 20);
    await shot(second, `m-storageback-${tag}.png`, `storage reconnected, in ${L.name}`);
    await first.close();
    await second.close();
    const third = await openPage(context, at);
    await started(third);
    await waitScene(third, 'Home');
    const kept = field(await value(third, 'profile'), 'name');
    check(kept === `Lost${tag.slice(0, 2)}`, `after the storage came back a new tab shows ${kept}`);

    // A phone on its side.
    await third.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
    await waitFor('the turn-the-phone message', () =>
      third.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'), 10);
    await pageLanguage(third, L);
    await shot(third, `m-landscape-${tag}.png`, `landscape: turn the phone upright, in ${L.name}`);
    await context.close();
    step(`messages in ${L.name}: no WebGL 2, no storage, another tab, moved, storage lost and back, landscape`);
  }
}

// From a host without the isolation headers the service worker supplies them: the page reloads
// once through it, is cross-origin isolated, and the game reaches home.
async function fromStaticHost(browser) {
  const { server, url } = await staticServe(18740);
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, url);
    await started(page);
    await waitScene(page, 'Home');
    check(await page.evaluate(() => window.crossOriginIsolated === true), 'the page from a plain host is not isolated');
    await sleep(1000);
    await shot(page, '0-static-host.png', 'home, served by a plain static server (python3 -m http.server)');
    check(page.errors.length === 0, `the page from a plain host reported errors: ${page.errors.join(' | ')}`);
    step('a plain static host: isolated through the service worker, the game reached home');
  } finally {
    await context.close();
    server.kill();
  }
}

async function main() {
  check(fs.existsSync(path.join(site, 'tidewhirl.wasm')), `no web build in ${site}`);
  const { server, url } = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tidewhirl-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--mute-audio',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
  });
  try {
    await fromStaticHost(browser);
    await messages(browser, url);
    for (const order of TAB_ORDERS) await tabOrder(browser, url, order);
    let page = await openPage(browser, url);
    await started(page);
    await waitFor('the boot screen', async () => ['Boot', 'Home'].includes(await scene(page)), 30);
    if ((await scene(page)) === 'Boot') await shot(page, '1-boot.png', 'the boot screen with its loading bar');
    await waitScene(page, 'Home');
    await sleep(1500);
    await shot(page, '2-home.png', 'the home screen after boot');
    const gold0 = Number(field(await value(page, 'profile'), 'gold'));
    step(`home: ${await value(page, 'profile')}`);

    await rename(page, 'Wave7');
    step(`name typed: ${await textOf(page, P.nameField)}`);

    await tap(page, P.classic);
    await waitScene(page, 'Main');
    await playMatch(page);
    await sleep(1500);
    await shot(page, '4-results.png', 'the results of the Classic match');
    await leaveResults(page);
    await sleep(1500);
    await shot(page, '5-home-after-match.png', 'home again after the match');
    const gold1 = Number(field(await value(page, 'profile'), 'gold'));
    step(`gold ${gold0} -> ${gold1}`);
    check(gold1 > gold0, `the match paid no gold (${gold0} -> ${gold1})`);

    // The island: advert gold, then a building on the first plot.
    await tap(page, P.islandButton);
    await waitScene(page, 'Build');
    await sleep(1500);
    await tap(page, P.islandAddGold);
    await sleep(800);
    await tap(page, P.islandAdButton, 30);
    // The advert pays once it has played to its end; then its close button ends it.
    await waitFor('the advert to play to its end', async () => field(await value(page, 'ads'), 'earned') === '1', 60);
    await sleep(500);
    await shot(page, '6-advert.png', 'the test advert over the island, played to its end');
    await tap(page, P.advertClose, 30);
    await waitFor('the advert gold', async () => Number(field(await value(page, 'profile'), 'gold')) >= gold1 + 300, 30);
    await sleep(1500);
    await tap(page, P.plot);
    await sleep(1200);
    await tap(page, P.buildButton);
    const island = await waitFor('a building on plot 2', async () => {
      const v = await value(page, 'island');
      return /plots=(?:\S*,)?2:[1-9]/.test(v) ? v : null;
    }, 20);
    await sleep(2500);
    await shot(page, '7-island.png', 'the island with the new building on plot 2');
    const gold2 = Number(field(await value(page, 'profile'), 'gold'));
    const plots = /plots=(\S*)/.exec(island)[1];
    step(`island after building: ${island}`);

    // Reload: everything comes back from the browser's storage.
    await page.reload();
    await started(page);
    await waitScene(page, 'Home');
    await sleep(1500);
    await shot(page, '8-home-after-reload.png', 'home after a reload: the same gold and name');
    const afterReload = await value(page, 'profile');
    step(`after reload: ${afterReload}`);
    check(Number(field(afterReload, 'gold')) === gold2, `gold after the reload is ${field(afterReload, 'gold')}, not ${gold2}`);
    check(field(afterReload, 'name') === 'Wave7', `the name after the reload is ${field(afterReload, 'name')}`);
    await tap(page, P.islandButton);
    await waitScene(page, 'Build');
    await sleep(2000);
    const islandAgain = await value(page, 'island');
    check(islandAgain.includes(`plots=${plots} `), `the plots after the reload are not ${plots}: ${islandAgain}`);
    await shot(page, '9-island-after-reload.png', 'the island after the reload: the building still stands');
    check(page.errors.length === 0, `the page reported errors: ${page.errors.join(' | ')}`);

    // A closed tab: a new one finds the same save.
    await page.close();
    page = await openPage(browser, url);
    await started(page);
    await waitScene(page, 'Home');
    const inNewTab = await value(page, 'profile');
    check(Number(field(inNewTab, 'gold')) === gold2, `gold in a new tab is ${field(inNewTab, 'gold')}, not ${gold2}`);
    step('a new tab finds the same gold');
    check(page.errors.length === 0, `the page reported errors: ${page.errors.join(' | ')}`);
    await page.close();
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  // The page's download: every file it fetches, as served and as gzip would send them.
  const files = ['index.html', 'page.js', 'tidewhirl.js', 'tidewhirl.worker.js', 'tidewhirl.wasm', 'tidewhirl.data']
    .filter((f) => fs.existsSync(path.join(site, f)));
  let raw = 0, gz = 0;
  report.download = {};
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(site, f));
    const z = zlib.gzipSync(bytes, { level: 9 }).length;
    report.download[f] = { bytes: bytes.length, gzip: z };
    raw += bytes.length;
    gz += z;
  }
  report.download.total = { bytes: raw, gzip: gz };
  step(`download: ${(raw / 1e6).toFixed(2)} MB, ${(gz / 1e6).toFixed(2)} MB with gzip`);
}

main().then(() => {
  fs.writeFileSync(path.join(out, 'report.json'), JSON.stringify(report, null, 2));
  console.log(`browser test passed; report in ${path.join(out, 'report.json')}`);
  process.exit(0);
}, (e) => {
  fs.writeFileSync(path.join(out, 'report.json'), JSON.stringify({ ...report, failure: e.message }, null, 2));
  console.error(`browser test FAILED: ${e instanceof Failure ? e.message : e.stack}`);
  process.exit(1);
});
