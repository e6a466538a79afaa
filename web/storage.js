// The player's data folder in the browser: an IndexedDB-backed file system mounted at /data before
// the game starts, loaded from the browser's store first, and written back after every change, so a
// reload or a closed tab keeps what the game saved.
// Storage that cannot be opened leaves the game playing from memory, and the page says so. Storage
// that goes away while the game runs (site data cleared) is opened afresh every few seconds; the
// next write then puts the whole folder back. A tab that hands the game to another one writes its
// last changes and then nothing more (Module.twStopStorage).
(function () {
  var DATA = '/data';
  var RETRY_MS = 3000;
  var syncing = false;
  var again = false;
  var stopped = false;
  var lost = false;
  var retryTimer = 0;
  var afterSync = [];
  // `busy`: a change is not in the browser's store yet (a tab closed now would lose it).
  Module['twStorage'] = { ready: false, syncs: 0, lastError: null, lost: false, stopped: false, busy: false };

  function news(key) {
    if (typeof Module['twStorageNews'] === 'function') Module['twStorageNews'](key);
  }

  function settled() {
    Module['twStorage'].busy = false;
    var waiting = afterSync;
    afterSync = [];
    waiting.forEach(function (f) { f(); });
  }

  // After a failed first read, the store is written only once it is known to be empty: a save this
  // tab could not read is never replaced by the fresh one it started with.
  var readFailed = false;
  function checkEmpty() {
    IDBFS.getDB(DATA, function (err, db) {
      if (err) {
        delete IDBFS.dbs[DATA];
        retryTimer = setTimeout(flush, RETRY_MS);
        return;
      }
      try {
        var count = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME).count();
        count.onsuccess = function () {
          if (count.result > 0) {
            console.warn('storage: the browser holds a save this tab could not read; it is left untouched');
            stopped = true;
            Module['twStorage'].stopped = true;
            return;
          }
          readFailed = false;
          flush();
        };
        count.onerror = function () { retryTimer = setTimeout(flush, RETRY_MS); };
      } catch (e) {
        delete IDBFS.dbs[DATA];
        retryTimer = setTimeout(flush, RETRY_MS);
      }
    });
  }

  function flush() {
    if (stopped) return;
    if (readFailed) {
      clearTimeout(retryTimer);
      checkEmpty();
      return;
    }
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      Module['twStorage'].syncs++;
      if (err) {
        Module['twStorage'].lastError = String(err);
        if (!lost) {
          lost = true;
          Module['twStorage'].lost = true;
          console.warn('storage: could not write the saved data to the browser (' + err + '); trying again');
          news('storageLost');
        }
        // The old connection is dead once the store was cleared; the next try opens a new one.
        if (IDBFS.dbs) delete IDBFS.dbs[DATA];
        clearTimeout(retryTimer);
        retryTimer = setTimeout(flush, RETRY_MS);
      } else if (lost) {
        lost = false;
        Module['twStorage'].lost = false;
        console.log('storage: writing to the browser again');
        news('storageBack');
      }
      if (again && !stopped) {
        again = false;
        flush();
      } else {
        again = false;
        settled();
      }
    });
  }

  var pending = false;
  // Writes within one frame come back to back; one sync right after the frame covers them all.
  function changed(path) {
    if (!Module['twStorage'].ready || typeof path !== 'string' || path.indexOf(DATA + '/') !== 0) return;
    if (pending) return;
    pending = true;
    Module['twStorage'].busy = !stopped;
    Promise.resolve().then(function () {
      pending = false;
      flush();
    });
  }
  Module['twFlushStorage'] = flush;

  // The last write, then none: `done` is called once the browser has the folder as it stands.
  Module['twStopStorage'] = function (done) {
    function stop() {
      stopped = true;
      Module['twStorage'].stopped = true;
      clearTimeout(retryTimer);
      if (done) done();
    }
    if (!Module['twStorage'].ready || stopped || readFailed) {
      stop();
      return;
    }
    afterSync.push(stop);
    if (!syncing) flush(); else again = true;
  };

  function wrap(name, pathOf) {
    var original = FS[name];
    if (typeof original !== 'function') return;
    FS[name] = function () {
      var result = original.apply(this, arguments);
      try {
        var p = pathOf(arguments);
        if (typeof p === 'string' && p.charAt(0) !== '/') p = FS.cwd() + '/' + p;
        changed(p);
      } catch (e) { /* the change itself went through; only the mark was lost */ }
      return result;
    };
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('tw-data');
    FS.syncfs(true, function (err) {
      if (err) {
        // No storage at all (turned off, a private window that allows none, full): the game plays
        // from memory; writes keep trying, so storage that comes back is used.
        Module['twStorage'].lastError = String(err);
        console.warn('storage: the saved data could not be read (' + err + '); starting fresh');
        news('noStorage');
        lost = true;
        readFailed = true;
        Module['twStorage'].lost = true;
        if (IDBFS.dbs) delete IDBFS.dbs[DATA];
      }
      Module['twStorage'].ready = true;
      // Every change under the data folder passes through these; each marks the folder for writing.
      wrap('write', function (args) { return args[0] && args[0].path; });
      wrap('truncate', function (args) { return args[0]; });
      wrap('ftruncate', function (args) { var s = FS.getStream(args[0]); return s && s.path; });
      wrap('rename', function (args) { return args[1]; });
      wrap('unlink', function (args) { return args[0]; });
      wrap('rmdir', function (args) { return args[0]; });
      wrap('mkdir', function (args) { return args[0]; });
      removeRunDependency('tw-data');
    });
  });

  // A tab that goes away gets one last write.
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden' && Module['twStorage'].ready) flush();
    });
    window.addEventListener('pagehide', function () {
      if (Module['twStorage'].ready) flush();
    });
  }
})();
