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
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { option, serve, sleep } from './page-tools.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(option('--site', path.join(here, '../../build/web/site')));
const out = path.resolve(option('--out', path.join(here, '../../build/web/browser-test')));
const chromium = option('--chromium', process.env.CHROMIUM || '/usr/bin/chromium');
// Firefox plays windowed (under a virtual display) over WebDriver BiDi, by mouse: its automation
// has no phone emulation, and its touch events stay off without a touch screen. The parts that
// need Chromium's own protocol (an input method's composition, clearing site data) run in
// Chromium only.
const FIREFOX = option('--browser', 'chromium') === 'firefox';
const firefox = option('--firefox', process.env.FIREFOX || '/usr/bin/firefox-esr');
// The servers' ports (each browser's run its own, so the two may run at once).
const PORT = FIREFOX ? 18830 : 18730;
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


// A counting stand-in for the network between the browser and the server: every byte of every
// response (status line, headers, body as sent) is added up; `offline` makes every request fail as
// with no network; `target` may move to another server (a new build on the same address).
function meter(port, target) {
  const m = { bytes: 0, requests: 0, offline: false, target, paths: [] };
  m.server = http.createServer((req, res) => {
    if (m.offline) {
      req.socket.destroy();
      return;
    }
    const up = http.request({ host: '127.0.0.1', port: m.target, path: req.url, method: req.method, headers: req.headers }, (r) => {
      let head = `HTTP/1.1 ${r.statusCode} ${r.statusMessage}\r\n`;
      for (let i = 0; i < r.rawHeaders.length; i += 2) head += `${r.rawHeaders[i]}: ${r.rawHeaders[i + 1]}\r\n`;
      m.bytes += head.length + 2;
      m.requests += 1;
      m.paths.push(`${r.statusCode} ${req.url}`);
      res.writeHead(r.statusCode, r.rawHeaders);
      r.on('data', (d) => { m.bytes += d.length; });
      r.pipe(res);
    });
    up.on('error', () => res.destroy());
    req.pipe(up);
  });
  m.url = `http://localhost:${port}/`;
  m.reset = () => { m.bytes = 0; m.requests = 0; m.paths = []; };
  return new Promise((resolve) => m.server.listen(port, '127.0.0.1', () => resolve(m)));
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
  await press(page, at.x, at.y);
  return at;
}

// A tap by finger, or in Firefox a click.
async function press(page, x, y) {
  if (FIREFOX) await page.mouse.click(x, y, { delay: 60 });
  else await page.touchscreen.tap(x, y);
}
async function pressElement(page, selector) {
  if (FIREFOX) await page.click(selector, { delay: 60 });
  else await page.tap(selector);
}

// A finger's (or the mouse's) drag from (x, y) by (dx, dy) over `ms`, held at the end for `holdMs`.
async function drag(page, x, y, dx, dy, ms, holdMs) {
  const down = FIREFOX ? () => page.mouse.move(x, y).then(() => page.mouse.down()) : () => page.touchscreen.touchStart(x, y);
  const move = FIREFOX ? (mx, my) => page.mouse.move(mx, my) : (mx, my) => page.touchscreen.touchMove(mx, my);
  await down();
  const steps = Math.max(2, Math.round(ms / 33));
  for (let i = 1; i <= steps; ++i) {
    await move(x + (dx * i) / steps, y + (dy * i) / steps);
    await sleep(ms / steps);
  }
  // The whirlpool keeps going while the finger stays down; small moves keep the touch alive.
  const holdSteps = Math.max(1, Math.round(holdMs / 100));
  for (let i = 0; i < holdSteps; ++i) {
    await sleep(100);
    await move(x + dx + (i % 2), y + dy);
  }
  if (FIREFOX) await page.mouse.up(); else await page.touchscreen.touchEnd();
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
  if (FIREFOX) {
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  } else {
    await page.emulate({
      viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
    });
  }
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
        await press(page, at.x, at.y);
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
  await saved(page);
}

// The page's changes are in the browser's store (a tab closed before that would lose the last one).
async function saved(page) {
  await sleep(100);
  await waitFor('the save in the browser\'s store', () => page.evaluate(() => !Module.twStorage.busy), 10);
}

// An input method composing in the name field: the text being composed shows in the field, the
// game gets it once committed. The keyboard box is focused inside the tap's own handler.
async function composeName(page) {
  await page.evaluate(() => {
    window.__inTouch = false;
    window.__focusedInTouch = null;
    for (const type of ['touchstart', 'touchend']) {
      window.addEventListener(type, () => { window.__inTouch = true; }, true);
      window.addEventListener(type, () => { window.__inTouch = false; });
    }
    document.getElementById('keyboard').addEventListener('focus', () => { window.__focusedInTouch = window.__inTouch; });
  });
  const box = await tap(page, P.nameField);
  await waitFor('the page keyboard box to take focus', () =>
    page.evaluate(() => document.activeElement && document.activeElement.id === 'keyboard'), 10);
  check(await page.evaluate(() => window.__focusedInTouch === true), 'the keyboard box was not focused inside the touch handler');
  for (let i = 0; i < 40 && (await textOf(page, P.nameField + '/Text')) !== ''; ++i) {
    await page.keyboard.press('Backspace');
    await sleep(120);
  }
  const cdp = await page.createCDPSession();
  const composing = () => page.evaluate(() => {
    const c = document.getElementById('composing');
    if (!c.classList.contains('shown')) return null;
    const r = c.getBoundingClientRect();
    return { text: c.lastChild.textContent, x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  for (const text of ['n', 'ni', 'nih']) {
    await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
    const c = await waitFor(`the composition "${text}" in the field`, async () => {
      const v = await composing();
      return v && v.text === text ? v : null;
    }, 5);
    check(Math.abs(c.x - box.x) < box.w / 2 && Math.abs(c.y - box.y) < box.h / 2, 'the composition is not over the name field');
    check((await textOf(page, P.nameField + '/Text')) === '', 'the game got the text before it was committed');
  }
  await shot(page, '2b-composing.png', 'a name being composed with an input method ("nih"), shown in the field');
  await cdp.send('Input.insertText', { text: '你好' });
  await waitFor('the committed text in the field', async () => (await composing()) === null && (await textOf(page, P.nameField + '/Text')) === '你好', 5);
  await page.keyboard.press('Enter');
  await waitFor('the composed name in the profile', async () => field(await value(page, 'profile'), 'name') === '你好', 10);
  await cdp.detach();
  step('an input method composed "nih" in the field and committed 你好; the box was focused in the touch handler');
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
        const tapped = pressElement(page, '#notice-button');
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

// Without ?lang the page's texts follow the game's language setting (kept by the page while the
// game runs): a second tab, opened while the game is running in that language, says so in it.
async function followsSetting(context, url, L) {
  const plain = await openPage(context, url);
  await waitNotice(plain, 'otherTab');
  await pageLanguage(plain, L);
  await plain.close();
}

// A phone on its side.
async function landscape(page, L, tag) {
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: FIREFOX ? 2 : 3, isMobile: true, hasTouch: true, isLandscape: true });
  await waitFor('the turn-the-phone message', () =>
    page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'), 10);
  await pageLanguage(page, L);
  await shot(page, `m-landscape-${tag}.png`, `landscape: turn the phone upright, in ${L.name}`);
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
    await pressElement(second, '#notice-button');
    await waitNotice(first, 'moved');
    await started(second);
    await first.bringToFront();
    await shot(first, `m-moved-${tag}.png`, `the game moved to another tab, in ${L.name}`);

    // Storage lost while running (site data cleared): the page says so, reconnects, and the save
    // written after that is there for the next tab. (Clearing site data takes Chromium's protocol.)
    await second.bringToFront();
    await waitScene(second, 'Home');
    if (FIREFOX) {
      await followsSetting(context, url, L);
      await landscape(second, L, tag);
      await first.close();
      await second.close();
      await context.close();
      step(`messages in ${L.name}: no WebGL 2, no storage, another tab, moved, the game's setting followed, landscape`);
      continue;
    }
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

    await followsSetting(context, url, L);
    await landscape(third, L, tag);
    await context.close();
    step(`messages in ${L.name}: no WebGL 2, no storage, another tab, moved, storage lost and back, the game's setting followed, landscape`);
  }
}

// From a host without the isolation headers the service worker supplies them: the page reloads
// once through it, is cross-origin isolated, and the game reaches home.
async function fromStaticHost(browser) {
  const { server, url } = await staticServe(PORT + 10);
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

// The service worker is installed and its cache holds the build's files.
async function workerReady(page) {
  return waitFor('the service worker and its cache', () => page.evaluate(async () => {
    if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return false;
    const names = (await caches.keys()).filter((n) => n.startsWith('tidewhirl-'));
    return names.length === 1 ? names[0] : false;
  }), 60);
}

// Transferred bytes on a first visit and a second one, the second visit with the network off, and
// a new build on the same address replacing the cache.
async function installAndOffline(browser) {
  const { server, url: direct } = await serve(site, PORT + 20);
  const port = Number(new URL(direct).port);
  // The next build: the same files under a new version (a page that changed).
  const next = fs.mkdtempSync(path.join(os.tmpdir(), 'tidewhirl-next-'));
  fs.cpSync(site, next, { recursive: true });
  for (const f of ['sw.js.br', 'sw.js.gz', 'index.html.br', 'index.html.gz']) fs.rmSync(path.join(next, f), { force: true });
  const sw = fs.readFileSync(path.join(next, 'sw.js'), 'utf8');
  const oldVersion = /var VERSION = "([0-9a-f]+)"/.exec(sw)[1];
  const newVersion = oldVersion.split('').reverse().join('');
  fs.writeFileSync(path.join(next, 'sw.js'), sw.replace(oldVersion, newVersion));
  fs.appendFileSync(path.join(next, 'index.html'), '<!-- next build -->\n');
  const second = await serve(next, PORT + 30);
  const net = await meter(PORT + 40, port);
  const context = await browser.createBrowserContext();
  try {
    let page = await openPage(context, net.url);
    await started(page);
    await waitScene(page, 'Home');
    const cache = await workerReady(page);
    check(cache === `tidewhirl-${oldVersion}`, `the cache is ${cache}, not tidewhirl-${oldVersion}`);
    await sleep(1000);
    const cold = net.bytes;
    report.transfer = { cold: { bytes: cold, requests: net.requests } };
    step(`first visit: ${(cold / 1e6).toFixed(2)} MB in ${net.requests} responses`);
    await page.close();

    net.reset();
    page = await openPage(context, net.url);
    await started(page);
    await waitScene(page, 'Home');
    await sleep(1000);
    report.transfer.warm = { bytes: net.bytes, requests: net.requests, responses: net.paths };
    step(`second visit: ${(net.bytes / 1e3).toFixed(1)} kB in ${net.requests} responses (${net.paths.join(', ')})`);
    check(cold <= 4e6, `the first visit moved ${cold} bytes, more than 4 MB`);
    check(net.bytes < 100e3, `the second visit moved ${net.bytes} bytes, not under 100 kB`);

    // The network off: the page and the game come from the service worker's cache.
    net.offline = true;
    await page.close();
    page = await openPage(context, net.url);
    await started(page);
    await waitScene(page, 'Home');
    await sleep(1000);
    await shot(page, 'o-offline.png', 'a second visit with the network off: home from the cache');
    step('a visit with the network off reached home');

    // A new build: the next visit sees it, and its worker replaces the old cache.
    net.offline = false;
    net.target = Number(new URL(second.url).port);
    await page.close();
    page = await openPage(context, net.url);
    await started(page);
    await waitScene(page, 'Home');
    await waitFor('the new build\'s cache alone', () => page.evaluate(async (v) => {
      const names = (await caches.keys()).filter((n) => n.startsWith('tidewhirl-'));
      return names.length === 1 && names[0] === `tidewhirl-${v}`;
    }, newVersion), 60);
    step(`a new build replaced the cache (tidewhirl-${oldVersion} -> tidewhirl-${newVersion})`);
    await page.close();
    net.offline = true;
    page = await openPage(context, net.url);
    await started(page);
    await waitScene(page, 'Home');
    check(page.errors.length === 0, `the page reported errors: ${page.errors.join(' | ')}`);
    step('offline again on the new build: home from its cache');
  } finally {
    await context.close();
    net.server.close();
    server.kill();
    second.server.kill();
    fs.rmSync(next, { recursive: true, force: true });
  }
}

// The manifest's icons as a phone's home screen would show them (the maskable one cut to a circle).
async function iconView(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 420, height: 300 });
  await page.goto(url + 'manifest.webmanifest');
  const manifest = JSON.parse(await page.evaluate(() => document.body.innerText));
  check(manifest.icons.length >= 2 && manifest.icons.some((i) => i.purpose === 'maskable'), 'the manifest lists no maskable icon');
  const html = `<body style="margin:0;background:linear-gradient(#334,#112);display:flex;gap:36px;align-items:center;justify-content:center;height:100vh;font:14px sans-serif;color:#fff">` +
    manifest.icons.filter((i) => i.sizes !== '192x192').map((i) => `<figure style="margin:0;text-align:center"><img src="${url}${i.src}" style="width:120px;height:120px;border-radius:${i.purpose === 'maskable' ? '50%' : '22%'}"><figcaption>${manifest.short_name} (${i.purpose})</figcaption></figure>`).join('') + '</body>';
  await page.goto(url + 'index.html');  // (same origin for the pictures)
  await page.setContent(html);
  await page.waitForFunction(() => [...document.images].every((i) => i.complete && i.naturalWidth > 0), { timeout: 10000 });
  await shot(page, 'i-icon.png', 'the installed icon, as the manifest gives it (plain and maskable)');
  await page.close();
}

// A typed name with characters outside the bundled faces: the page fetches the faces they need
// first, and fetches them at the start of the next visit.
async function typedRareName(page) {
  const fetched = [];
  const listen = (r) => { if (/\/fonts\//.test(r.url())) fetched.push(r.url()); };
  page.on('request', listen);
  const name = '伟偉ᚠ7';
  await rename(page, name);
  await sleep(1500);
  for (const face of ['NotoSansCJKsc-Names', 'NotoSansCJKtc-Names', 'unifont']) {
    check(fetched.some((u) => u.includes(face)), `typing ${name} did not fetch ${face} (${fetched.join(', ')})`);
  }
  await shot(page, '8b-rare-name.png', `home with the typed name ${name} (faces fetched on demand)`);
  page.off('request', listen);
  step(`typed ${name}: fetched ${fetched.length} faces on demand`);
  return name;
}

async function main() {
  check(fs.existsSync(path.join(site, 'index.html')) && fs.existsSync(path.join(site, 'sw.js')), `no web build in ${site}`);
  const { server, url } = await serve(site, PORT);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), FIREFOX ? 'tidewhirl-firefox-' : 'tidewhirl-chromium-'));
  const browser = FIREFOX ? await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefox,
    headless: false,
    userDataDir: profile,
    extraPrefsFirefox: {
      'webgl.force-enabled': true,  // the virtual display's software GL is not on the allow list
      'media.autoplay.default': 0,
      'dom.min_background_timeout_value': 4,
    },
  }) : await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--mute-audio',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
  });
  report.browser = FIREFOX ? `firefox ${await browser.version()}` : `chromium ${await browser.version()}`;
  step(`browser: ${report.browser}`);
  try {
    await fromStaticHost(browser);
    await installAndOffline(browser);
    if (!FIREFOX) await iconView(browser, url);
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

    if (!FIREFOX) await composeName(page);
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
    await tap(page, P.islandHome);
    await waitScene(page, 'Home');
    await sleep(1000);
    const rareName = await typedRareName(page);
    await page.reload();
    await started(page);
    await waitScene(page, 'Home');
    await sleep(1500);
    check(field(await value(page, 'profile'), 'name') === rareName, 'the typed name did not survive the reload');
    await shot(page, '9b-rare-name-after-reload.png', `the name ${rareName} after a reload (its faces fetched at the start)`);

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

  // The site's files as stored and as the server sends them to a client that takes brotli.
  let raw = 0, br = 0;
  for (const f of fs.readdirSync(site, { recursive: true })) {
    const file = path.join(site, f);
    if (!fs.statSync(file).isFile() || /\.(br|gz)$/.test(f) || f.startsWith('fonts')) continue;
    raw += fs.statSync(file).size;
    br += fs.existsSync(file + '.br') ? fs.statSync(file + '.br').size : fs.statSync(file).size;
  }
  report.site = { bytes: raw, brotli: br };
  step(`the site without the faces fetched on demand: ${(raw / 1e6).toFixed(2)} MB, ${(br / 1e6).toFixed(2)} MB as brotli`);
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
