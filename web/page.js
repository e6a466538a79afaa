// The page around the game: downloads the module and its fonts with a progress bar, starts it on a
// portrait canvas, lets sound play after the first touch, quiets it while the tab is hidden, and
// brings up the phone's keyboard while the game's name field is being edited.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var keyboard = document.getElementById('keyboard');
  var FILES = ['tidewhirl.wasm', 'tidewhirl.data'];

  function setStatus(text) { statusLine.textContent = text; }
  function fail(text) {
    loading.style.display = '';
    loading.classList.add('failed');
    setStatus(text);
  }

  // Game options from the address: ?lang=Arabic&seed=7 (for trying a language or repeating a run).
  var args = ['--data-dir', '/data'];
  var query = new URLSearchParams(location.search);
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
    onAbort: function (what) { fail('The game stopped: ' + what + '. Reload the page to try again.'); },
    twFramesShown: 0,
  };

  // --- download with progress -----------------------------------------------------------------
  var received = {}, totals = {};
  function progress() {
    var got = 0, total = 0;
    FILES.forEach(function (f) { got += received[f] || 0; total += totals[f] || 0; });
    var part = total > 0 ? Math.min(1, got / total) : 0;
    fill.style.width = (part * 100).toFixed(1) + '%';
    setStatus(total > 0 ? 'Loading… ' + Math.floor(part * 100) + '%' : 'Loading…');
  }
  function download(file) {
    return fetch(file).then(function (response) {
      if (!response.ok) throw new Error(file + ': ' + response.status);
      totals[file] = Number(response.headers.get('Content-Length')) || 0;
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

  Promise.all(FILES.map(download)).then(function (buffers) {
    Module.wasmBinary = buffers[0];
    var data = buffers[1];
    Module.getPreloadedPackage = function () { var d = data; data = null; return d; };
    setStatus('Starting…');
    fill.style.width = '100%';
    var script = document.createElement('script');
    script.src = 'tidewhirl.js';
    script.onerror = function () { fail('The game could not be loaded. Check the connection and reload.'); };
    document.body.appendChild(script);
  }).catch(function (e) {
    fail('The game could not be loaded (' + e.message + '). Check the connection and reload.');
  });

  // The overlay goes once the game has put its first frame on screen.
  Module.onRuntimeInitialized = function () {
    function shown() {
      Module.twFramesShown++;
      if (Module.twFramesShown === 2) loading.style.display = 'none';
      if (Module.twFramesShown < 2) requestAnimationFrame(shown);
    }
    requestAnimationFrame(shown);
  };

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
