// Runs inside the game's script (--pre-js). The data folder (/data) lives in memory and is copied to the
// page's IndexedDB after every save and when the page is hidden; it is read back before main starts.
(function () {
  var syncing = false, again = false;
  Module.storageSyncs = 0;  // completed copies, for tests and the curious
  Module.storageBusy = function () { return syncing || again; };
  Module.syncStorage = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('shelfmatch: cannot save to browser storage: ' + err);
      else Module.storageSyncs++;
      if (again) { again = false; Module.syncStorage(); }
    });
  };

  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('shelfmatch-storage');
    FS.syncfs(true, function (err) {
      // Without IndexedDB (some private windows) the game still runs; progress lasts until the tab closes.
      if (err) console.warn('shelfmatch: browser storage unavailable, progress will not be kept: ' + err);
      removeRunDependency('shelfmatch-storage');
    });
  });

  // The main loop stops in hidden tabs and a closed page never shuts down: flush on the way out.
  function flush() {
    if (Module.calledRun && Module._shelfmatch_flush_storage) Module._shelfmatch_flush_storage();
  }
  addEventListener('pagehide', flush);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });

  // Browsers may clear IndexedDB under storage pressure unless the site's storage is persistent.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (granted) {
      console.log('shelfmatch: persistent storage ' +
                  (granted ? 'granted' : 'not granted; the browser may clear saved progress when space runs low'));
    }, function (err) { console.log('shelfmatch: persistent storage request failed: ' + err); });
  } else {
    console.log('shelfmatch: this browser cannot make storage persistent');
  }
})();
