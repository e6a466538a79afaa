// The player's data folder in the browser: an IndexedDB-backed file system mounted at /data before
// the game starts, loaded from the browser's store first, and written back after every change, so a
// reload or a closed tab keeps what the game saved.
(function () {
  var DATA = '/data';
  var syncing = false;
  var again = false;
  Module['twStorage'] = { ready: false, syncs: 0, lastError: null };

  function flush() {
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
        console.error('storage: could not write the saved data to the browser (' + err + ')');
      }
      if (again) {
        again = false;
        flush();
      }
    });
  }

  var pending = false;
  // Writes within one frame come back to back; one sync right after the frame covers them all.
  function changed(path) {
    if (!Module['twStorage'].ready || typeof path !== 'string' || path.indexOf(DATA + '/') !== 0) return;
    if (pending) return;
    pending = true;
    Promise.resolve().then(function () {
      pending = false;
      flush();
    });
  }
  Module['twFlushStorage'] = flush;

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
        Module['twStorage'].lastError = String(err);
        console.error('storage: the saved data could not be read (' + err + '); starting fresh');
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
