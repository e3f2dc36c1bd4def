// Linked into the page's program ahead of the generated code (--pre-js): the saved data folder.
// /data lives in the browser's IndexedDB. It is loaded before main runs; after each write of the
// preferences the game calls Module.valdrinSyncData() to store it back. Stores never overlap: a
// write during a store runs one more store after it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('valdrin-data');
  FS.syncfs(true, function (error) {
    if (error) err('Saved data could not be read (' + error + '); starting without it');
    removeRunDependency('valdrin-data');
  });
});

(function () {
  var storing = false;
  var again = false;
  function store() {
    storing = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) err('Saved data could not be stored: ' + error);
      if (again) {
        store();
        return;
      }
      storing = false;
      if (Module['valdrinDataStored']) Module['valdrinDataStored']();
    });
  }
  Module['valdrinSyncData'] = function () {
    if (storing) again = true;
    else store();
  };
  // Whether a store is still under way (the browser test waits for it before reloading).
  Module['valdrinDataBusy'] = function () {
    return storing;
  };
})();
