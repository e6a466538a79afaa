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
  // The build's hashed file names, sizes and the bundled fonts' characters (written in by
  // web/site.mjs); plain names when the page runs without it.
  var BUILD = typeof TW_FILES === 'object' ? TW_FILES : { names: {}, sizes: {}, covered: null };
  function named(f) { return BUILD.names[f] || f; }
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
    locateFile: function (f) { return named(f); },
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
  // Where the page is isolated already, the worker is registered once the game's files are in:
  // its first fill then comes from the browser's cache rather than a second download.
  var hasWorker = 'serviceWorker' in navigator && window.isSecureContext;
  function registerWorker() {
    if (!hasWorker) return Promise.resolve(null);
    return navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('page: the service worker could not be registered (' + e + ')');
      return null;
    });
  }
  function isolation() {
    if (window.crossOriginIsolated) {
      stored(sessionStorage, RELOAD_KEY, null);
      return Promise.resolve(true);
    }
    if (!hasWorker || stored(sessionStorage, RELOAD_KEY)) return Promise.resolve(false);
    return registerWorker().then(function (reg) {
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

  // --- faces fetched when a typed character needs them ---------------------------------------
  // The bundled faces cover the game's own texts. Everyday names' Chinese characters and every
  // other character of the Basic Multilingual Plane are in faces fetched on demand; the game finds
  // them under their usual names in /fonts once the page has put them there, which it does before
  // the character reaches the game. Faces fetched once are fetched at the start of later visits
  // (from the service worker's cache), so that a saved name shows at once.
  var FACES_KEY = 'tidewhirl.fetchedFaces';
  var faceState = {};  // file -> 'loading' | 'present' | 'failed'
  var faceWaits = {};  // file -> promise
  function inRanges(r, code) {
    var lo = 0, hi = r.length - 1;
    while (lo <= hi) {
      var mid = (lo + hi) >> 1;
      if (code < r[mid][0]) hi = mid - 1;
      else if (code > r[mid][1]) lo = mid + 1;
      else return true;
    }
    return false;
  }
  // The faces (fetched ones, not yet present) that the text's characters need.
  function facesFor(text) {
    var table = BUILD.covered;
    var out = [];
    if (!table) return out;
    for (var i = 0; i < text.length; ++i) {
      var c = text.codePointAt(i);
      if (c > 0xffff) ++i;
      if (c < 0x80 || inRanges(table.bundled, c)) continue;
      for (var k = 0; k < table.fetched.length; ++k) {
        var f = table.fetched[k];
        if (!inRanges(f.ranges, c)) continue;
        if (faceState[f.file] !== 'present' && faceState[f.file] !== 'failed' && out.indexOf(f.file) < 0) out.push(f.file);
        break;
      }
    }
    return out;
  }
  function rememberedFaces() {
    try { return JSON.parse(stored(localStorage, FACES_KEY) || '[]').filter(function (f) { return BUILD.names['fonts/' + f]; }); }
    catch (e) { return []; }
  }
  function placeFace(file, bytes) {
    var FS = Module.FS;
    try { FS.mkdir('/fonts'); } catch (e) { /* there already */ }
    FS.writeFile('/fonts/' + file, bytes);
    faceState[file] = 'present';
  }
  function fetchFace(file) {
    if (faceWaits[file]) return faceWaits[file];
    faceState[file] = 'loading';
    return faceWaits[file] = fetch(named('fonts/' + file)).then(function (r) {
      if (!r.ok) throw new Error(file + ': ' + r.status);
      return r.arrayBuffer();
    }).then(function (b) {
      placeFace(file, new Uint8Array(b));
      var known = rememberedFaces();
      if (known.indexOf(file) < 0) stored(localStorage, FACES_KEY, JSON.stringify(known.concat([file])));
    }).catch(function (e) {
      faceState[file] = 'failed';
      console.warn('page: the face ' + file + ' could not be fetched (' + e.message + ')');
    });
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
    return fetch(named(file)).then(function (response) {
      if (!response.ok) throw new Error(file + ': ' + response.status);
      // (Compressed on the way, the length is not the body's: the bar then counts the files' own sizes.)
      totals[file] = BUILD.sizes[file] || Number(response.headers.get('Content-Length')) || 0;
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
    var early = rememberedFaces();
    var wanted = FILES.concat(early.map(function (f) { return 'fonts/' + f; }));
    Promise.all(wanted.map(download)).then(function (buffers) {
      if (movedAway) return;
      if (window.crossOriginIsolated) registerWorker();
      Module.wasmBinary = buffers[0];
      var data = buffers[1];
      Module.getPreloadedPackage = function () { var d = data; data = null; return d; };
      if (early.length) {
        var faces = buffers.slice(FILES.length);
        Module.preRun = Module.preRun || [];
        Module.preRun.push(function () {
          early.forEach(function (f, i) { placeFace(f, new Uint8Array(faces[i])); });
        });
      }
      setStatus('starting');
      fill.style.width = '100%';
      var script = document.createElement('script');
      script.src = named('tidewhirl.js');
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
  // Typed input waits, in order, while a face it needs is on its way.
  var held = [];
  function deliver(op) {
    if (typeof op === 'string') { if (Module.ccall) Module.ccall('tw_web_text', null, ['string'], [op]); }
    else if (Module._tw_web_key) Module._tw_web_key(op);
  }
  function drain() {
    while (held.length) {
      var op = held[0];
      var faces = typeof op === 'string' ? facesFor(op) : [];
      if (faces.length) {
        Promise.all(faces.map(fetchFace)).then(drain);
        return;
      }
      held.shift();
      deliver(op);
    }
  }
  function pass(op) {
    held.push(op);
    if (held.length === 1) drain();
  }
  function send(text) { if (text) pass(text); }
  function key(code) { pass(code); }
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
  // An input method's text being composed is shown in the field, after what is typed already,
  // underlined; it reaches the game once committed.
  var composingBox = document.getElementById('composing');
  function showComposition(text) {
    var at = Module.ccall ? Module.ccall('tw_web_editing', 'string', [], []) : '';
    var tab = at.indexOf('\t');
    if (!text || tab < 0) { composingBox.classList.remove('shown'); return; }
    var n = at.slice(0, tab).split(' ').map(Number);
    var r = canvas.getBoundingClientRect();
    var sx = r.width / canvas.width, sy = r.height / canvas.height;
    composingBox.style.left = (r.left + n[0] * sx) + 'px';
    composingBox.style.top = (r.top + n[1] * sy) + 'px';
    composingBox.style.width = (n[2] * sx) + 'px';
    composingBox.style.height = (n[3] * sy) + 'px';
    composingBox.style.fontSize = Math.max(10, n[3] * sy * 0.42) + 'px';
    composingBox.firstChild.textContent = at.slice(tab + 1);
    composingBox.lastChild.textContent = text;
    composingBox.classList.add('shown');
  }
  keyboard.addEventListener('compositionstart', function () { composing = true; });
  keyboard.addEventListener('compositionupdate', function (e) { showComposition(e.data || ''); });
  keyboard.addEventListener('compositionend', function () {
    composing = false;
    showComposition('');
    takeInput();
  });
  keyboard.addEventListener('keydown', function (e) {
    if (e.key === 'Enter') { key(1); e.preventDefault(); }
    else if (e.key === 'Escape') { key(3); e.preventDefault(); }
    else if (e.key === 'Backspace' && keyboard.value === SENTINEL) { key(2); e.preventDefault(); }
  });
  // Called by the game when its text field gains or loses focus.
  // A tap on a text field brings the keyboard up inside the tap's own handler (a phone may refuse
  // a focus from anywhere else); if the game does not start an edit after all, it goes again.
  var keyboardWanted = false;
  function tapped(x, y) {
    if (!Module._tw_web_text_field_at || document.activeElement === keyboard) return;
    var r = canvas.getBoundingClientRect();
    if (!r.width || !r.height) return;
    var cx = (x - r.left) * canvas.width / r.width, cy = (y - r.top) * canvas.height / r.height;
    if (!Module._tw_web_text_field_at(cx, cy)) return;
    resetBox();
    keyboard.focus({ preventScroll: true });
    setTimeout(function () {
      if (!keyboardWanted && document.activeElement === keyboard) {
        keyboard.blur();
        canvas.focus({ preventScroll: true });
      }
    }, 500);
  }
  // (The game takes a tap as the finger comes down; the lift is the gesture some phones want.)
  ['touchstart', 'touchend'].forEach(function (type) {
    canvas.addEventListener(type, function (e) {
      var t = e.changedTouches && e.changedTouches[0];
      if (t) tapped(t.clientX, t.clientY);
    }, { passive: true });
  });
  canvas.addEventListener('mouseup', function (e) { tapped(e.clientX, e.clientY); });
  Module.twSetKeyboard = function (on) {
    keyboardWanted = !!on;
    if (on) {
      // (Up already when the tap brought it.)
      if (document.activeElement !== keyboard) {
        resetBox();
        keyboard.focus({ preventScroll: true });
      }
    } else if (document.activeElement === keyboard) {
      keyboard.blur();
      canvas.focus({ preventScroll: true });
    }
  };
  // The phone's own "done" closes the keyboard: the edit ends as with Enter.
  keyboard.addEventListener('blur', function () {
    showComposition('');
    if (keyboardWanted && Module._tw_web_keyboard_closed) Module._tw_web_keyboard_closed();
  });

})();
