// The page around the game: picks the player's language for its own texts, makes sure the browser
// can run the game here (WebGL 2; cross-origin isolation, supplied by the service worker on a plain
// host), lets one tab at a time hold the game (a second one offers "Play here", which hands the
// save over), downloads the module and its fonts with a progress bar, starts it on a portrait
// canvas, lets sound play after the first touch, quiets it while the tab is hidden, and brings up
// the phone's keyboard while the game's name field is being edited.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var keyboard = document.getElementById('keyboard');
  var notice = document.getElementById('notice');
  var noticeText = document.getElementById('notice-text');
  var noticeButton = document.getElementById('notice-button');
  var banner = document.getElementById('banner');
  var FILES = ['tidewhirl.wasm', 'tidewhirl.data'];
  var LANGUAGE_KEY = 'tidewhirl.language';
  var TAKE_KEY = 'tidewhirl.take';
  var RELOAD_KEY = 'tidewhirl.isolationReload';
  var LOCK = 'tidewhirl-profile';

  function stored(store, key, value) {
    try {
      if (value === undefined) return store.getItem(key);
      if (value === null) store.removeItem(key); else store.setItem(key, value);
    } catch (e) { /* storage off: the page works without its notes */ }
    return null;
  }

  // --- language ---------------------------------------------------------------------------------
  var query = new URLSearchParams(location.search);
  function languageOf(name) {
    if (!name) return null;
    if (TW_TEXTS[name]) return name;
    var n = String(name).toLowerCase().replace('_', '-');
    if (n === 'chinesetraditional' || /^zh-(tw|hk|mo|hant)/.test(n)) return 'ChineseTw';
    if (n === 'chinesesimplified' || /^zh/.test(n)) return 'Chinese';
    if (/^ar/.test(n)) return 'Arabic';
    if (/^en/.test(n)) return 'English';
    return null;
  }
  function browserLanguage() {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (var i = 0; i < list.length; ++i) {
      var l = languageOf(list[i]);
      if (l) return l;
    }
    return 'English';
  }
  var language = languageOf(query.get('lang')) || languageOf(stored(localStorage, LANGUAGE_KEY)) || browserLanguage();
  function T(key) { return (TW_TEXTS[language] || TW_TEXTS.English)[key] || TW_TEXTS.English[key]; }
  var shownStatus = 'loading';
  function applyLanguage(name) {
    if (name && TW_TEXTS[name]) language = name;
    document.documentElement.lang = T('lang');
    document.documentElement.dir = T('dir');
    document.getElementById('turn-text').textContent = T('turn');
    if (shownStatus) statusLine.textContent = T(shownStatus);
    if (noticeKey) showNotice(noticeKey, noticeAction);
    if (bannerKey) showBanner(bannerKey, banner.classList.contains('good'));
  }

  function setStatus(key, extra) {
    shownStatus = extra ? null : key;
    statusLine.textContent = T(key) + (extra || '');
  }
  function fail(key) {
    loading.style.display = '';
    loading.classList.add('failed');
    setStatus(key);
  }

  // A message over the page, with a button when `action` is given.
  var noticeKey = null, noticeAction = null;
  function showNotice(key, action) {
    noticeKey = key;
    noticeAction = action || null;
    noticeText.textContent = T(key);
    noticeButton.hidden = !action;
    noticeButton.textContent = T('playHere');
    notice.classList.add('shown');
    notice.setAttribute('data-message', key);
  }
  function hideNotice() {
    noticeKey = noticeAction = null;
    notice.classList.remove('shown');
    notice.removeAttribute('data-message');
  }
  // Inside the touch's own handler: a browser allows a reload or a focus only from there.
  noticeButton.addEventListener('click', function () { if (noticeAction) noticeAction(); });

  var bannerKey = null, bannerTimer = 0;
  function showBanner(key, good) {
    bannerKey = key;
    banner.textContent = T(key);
    banner.classList.add('shown');
    banner.classList.toggle('good', !!good);
    banner.setAttribute('data-message', key);
    clearTimeout(bannerTimer);
    if (good) bannerTimer = setTimeout(hideBanner, 4000);
  }
  function hideBanner() {
    bannerKey = null;
    banner.classList.remove('shown');
    banner.removeAttribute('data-message');
  }
  applyLanguage();

  // Game options from the address: ?lang=Arabic&seed=7 (for trying a language or repeating a run).
  var args = ['--data-dir', '/data'];
  ['lang', 'seed'].forEach(function (name) {
    var v = query.get(name);
    if (v !== null && /^[A-Za-z0-9]{1,32}$/.test(v)) args.push('--' + name, v);
  });

  // ?scale=N caps the render scale (the device's pixel ratio) at N; 2 by default.
  var scale = Number(query.get('scale'));
  var Module = window.Module = {
    canvas: canvas,
    twMaxPixelRatio: scale >= 0.5 && scale <= 4 ? scale : 2,
    arguments: args,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function () {},
    onAbort: function () { fail('stopped'); },
    twFramesShown: 0,
    // The storage's news for the player (web/storage.js): 'noStorage', 'storageLost', 'storageBack'.
    twStorageNews: function (key) {
      if (key === 'storageBack') showBanner(key, true); else showBanner(key, false);
    },
  };

  // --- can this browser run the game here? ------------------------------------------------------
  function hasWebgl2() {
    try {
      var gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return false;
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    } catch (e) {
      return false;
    }
  }

  // The service worker is registered on every visit (it keeps the game for offline play); on a host
  // without the isolation headers the page reloads once, to be served through it.
  function isolation() {
    var sw = 'serviceWorker' in navigator && window.isSecureContext;
    var registered = sw ? navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('page: the service worker could not be registered (' + e + ')');
      return null;
    }) : Promise.resolve(null);
    if (window.crossOriginIsolated) {
      stored(sessionStorage, RELOAD_KEY, null);
      return Promise.resolve(true);
    }
    if (!sw || stored(sessionStorage, RELOAD_KEY)) return Promise.resolve(false);
    return registered.then(function (reg) {
      if (!reg) return false;
      return navigator.serviceWorker.ready.then(function () {
        stored(sessionStorage, RELOAD_KEY, '1');
        location.reload();
        return new Promise(function () {});  // the page goes
      });
    });
  }

  // --- one tab holds the game -------------------------------------------------------------------
  // The tab that holds the lock is the only one that loads and writes the save. Another tab waits
  // in line; "Play here" asks the holder to hand over: it writes its last changes, stops writing,
  // and lets go of the lock.
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('tidewhirl') : null;
  var tabId = Math.random().toString(36).slice(2);
  var releaseLock = null;
  var waitingAbort = null;
  var movedAway = false;

  function hold() {
    return new Promise(function (resolve) {
      if (!navigator.locks) { resolve(); return; }
      function granted(lock) {
        waitingAbort = null;
        if (!lock) return undefined;
        hideNotice();
        resolve();
        return new Promise(function (release) { releaseLock = release; });
      }
      function queue() {
        waitingAbort = typeof AbortController === 'function' ? new AbortController() : null;
        navigator.locks.request(LOCK, waitingAbort ? { signal: waitingAbort.signal } : {}, granted)
          .catch(function (e) {
            if (e && e.name === 'AbortError') { setTimeout(queue, 300); return; }
            console.warn('page: the tab lock failed (' + e + ')');
          });
      }
      // (Already in line or not: the holder lets go once it has written its last changes.)
      function take(queued) {
        showNotice('taking');
        if (channel) channel.postMessage({ type: 'take', from: tabId });
        if (!queued) queue();
      }
      if (stored(sessionStorage, TAKE_KEY)) {
        stored(sessionStorage, TAKE_KEY, null);
        take(false);
        return;
      }
      navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
        if (lock) return granted(lock);
        // Held elsewhere: say so, and wait in line (the holder may close by itself).
        showNotice('otherTab', function () { take(true); });
        loading.style.display = 'none';
        queue();
        return undefined;
      });
    });
  }

  // Asked by another tab for the game: the last write, then no more, then the lock goes.
  function handOver() {
    if (!releaseLock || movedAway) return;
    movedAway = true;
    function done() {
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      var ctx = audioContext();
      if (ctx) ctx.suspend();
      if (document.activeElement === keyboard) keyboard.blur();
      showNotice('moved', function () {
        stored(sessionStorage, TAKE_KEY, '1');
        location.reload();
      });
      var release = releaseLock;
      releaseLock = null;
      release();
    }
    if (Module.twStopStorage) Module.twStopStorage(done); else done();
  }
  if (channel) {
    channel.onmessage = function (e) {
      var m = e.data || {};
      if (m.type !== 'take' || m.from === tabId) return;
      if (releaseLock) handOver();
      // Another waiting tab asked first: step out of the line, so that the lock goes to it.
      else if (waitingAbort) waitingAbort.abort();
    };
  }

  // --- download with progress -----------------------------------------------------------------
  var received = {}, totals = {};
  function progress() {
    var got = 0, total = 0;
    FILES.forEach(function (f) { got += received[f] || 0; total += totals[f] || 0; });
    var part = total > 0 ? Math.min(1, got / total) : 0;
    fill.style.width = (part * 100).toFixed(1) + '%';
    if (total > 0) setStatus('loading', ' ' + Math.floor(part * 100) + '%'); else setStatus('loading');
  }
  function download(file) {
    return fetch(file).then(function (response) {
      if (!response.ok) throw new Error(file + ': ' + response.status);
      // (Compressed on the way, the length is not the body's: the bar then counts the files' own sizes.)
      totals[file] = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length')) || 0;
      if (!totals[file] && Module.twSizes && Module.twSizes[file]) totals[file] = Module.twSizes[file];
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) { received[file] = b.byteLength; progress(); return b; });
      }
      var reader = response.body.getReader(), chunks = [], size = 0;
      function pump() {
        return reader.read().then(function (r) {
          if (r.done) {
            var out = new Uint8Array(size), at = 0;
            chunks.forEach(function (c) { out.set(c, at); at += c.length; });
            return out.buffer;
          }
          chunks.push(r.value);
          size += r.value.length;
          received[file] = size;
          progress();
          return pump();
        });
      }
      return pump();
    });
  }

  function load() {
    loading.style.display = '';
    progress();
    Promise.all(FILES.map(download)).then(function (buffers) {
      if (movedAway) return;
      Module.wasmBinary = buffers[0];
      var data = buffers[1];
      Module.getPreloadedPackage = function () { var d = data; data = null; return d; };
      setStatus('starting');
      fill.style.width = '100%';
      var script = document.createElement('script');
      script.src = 'tidewhirl.js';
      script.onerror = function () { fail('loadFailed'); };
      document.body.appendChild(script);
    }).catch(function (e) {
      console.warn('page: ' + e.message);
      fail('loadFailed');
    });
  }

  if (!hasWebgl2()) {
    loading.style.display = 'none';
    showNotice('noWebgl');
  } else {
    isolation().then(function (ok) {
      if (!ok) {
        loading.style.display = 'none';
        showNotice('noIsolation');
        return;
      }
      hold().then(load);
    });
  }

  // The overlay goes once the game has put its first frame on screen.
  Module.onRuntimeInitialized = function () {
    function shown() {
      Module.twFramesShown++;
      if (Module.twFramesShown === 2) loading.style.display = 'none';
      if (Module.twFramesShown < 2) requestAnimationFrame(shown);
    }
    requestAnimationFrame(shown);
    watchLanguage();
  };

  // The game's language setting, kept for the page's texts on the next visit and followed now.
  function watchLanguage() {
    function look() {
      if (!Module.ccall || movedAway) return;
      var v = Module.ccall('tw_web_value', 'string', ['string'], ['language']);
      var m = /(?:^| )language=(\S+)/.exec(v || '');
      if (m && TW_TEXTS[m[1]]) {
        stored(localStorage, LANGUAGE_KEY, m[1]);
        if (m[1] !== language) applyLanguage(m[1]);
      }
    }
    look();
    setInterval(look, 1500);
  }

  // --- sound: browsers hold audio until the player touches the page ----------------------------
  var soundUnlocked = false;
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function unlockSound() {
    var ctx = audioContext();
    if (!ctx) return;
    soundUnlocked = true;
    if (ctx.state === 'suspended' && document.visibilityState === 'visible') ctx.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockSound, { capture: true, passive: true });
  });
  // A hidden tab stops drawing; its sound stops too, and comes back with the tab.
  document.addEventListener('visibilitychange', function () {
    var ctx = audioContext();
    if (!ctx) return;
    if (document.visibilityState === 'hidden') ctx.suspend();
    else if (soundUnlocked) ctx.resume();
  });

  // --- the phone's keyboard -------------------------------------------------------------------
  // The box holds one space so that a backspace on an empty field still arrives as an edit.
  var SENTINEL = ' ';
  var composing = false;
  function resetBox() {
    keyboard.value = SENTINEL;
    try { keyboard.setSelectionRange(1, 1); } catch (e) { /* not focusable yet */ }
  }
  function send(text) {
    if (text && Module.ccall) Module.ccall('tw_web_text', null, ['string'], [text]);
  }
  function key(code) { if (Module._tw_web_key) Module._tw_web_key(code); }
  function takeInput() {
    if (composing) return;
    var v = keyboard.value;
    if (v.indexOf(SENTINEL) !== 0) {
      key(2);  // the sentinel went: a backspace
      send(v);
    } else {
      send(v.slice(SENTINEL.length));
    }
    resetBox();
  }
  keyboard.addEventListener('input', takeInput);
  keyboard.addEventListener('compositionstart', function () { composing = true; });
  keyboard.addEventListener('compositionend', function () { composing = false; takeInput(); });
  keyboard.addEventListener('keydown', function (e) {
    if (e.key === 'Enter') { key(1); e.preventDefault(); }
    else if (e.key === 'Escape') { key(3); e.preventDefault(); }
    else if (e.key === 'Backspace' && keyboard.value === SENTINEL) { key(2); e.preventDefault(); }
  });
  // Called by the game when its text field gains or loses focus.
  Module.twSetKeyboard = function (on) {
    if (on) {
      resetBox();
      keyboard.focus({ preventScroll: true });
    } else if (document.activeElement === keyboard) {
      keyboard.blur();
      canvas.focus({ preventScroll: true });
    }
  };
  // The phone's own "done" closes the keyboard: the edit ends as with Enter.
  keyboard.addEventListener('blur', function () { if (Module._tw_web_keyboard_closed) Module._tw_web_keyboard_closed(); });

})();
