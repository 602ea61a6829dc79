// Joined to the module's JavaScript: the save folder lives in the browser's IndexedDB. It is read
// back before the game launches and written back after every flush of the settings store.
Module['glacisRuntime'] = (function () {
  var kept = false;   // the folder is mounted on IndexedDB
  var writing = false;
  var again = false;  // a flush came while the last one was being written

  function notice(text) {
    var page = Module['glacisPage'];
    if (page) page.onNotice(text); else err(text);
  }

  function launch() {
    var page = Module['glacisPage'];
    var options = (page && page.launchOptions()) || {};
    Module['_glacis_web_launch'](options.chapter | 0, options.stage | 0, options.fixedStep ? 1 : 0);
  }

  function persist() {
    if (!kept) return;
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) notice('Progress could not be saved in this browser (' + error + ').');
      var page = Module['glacisPage'];
      if (page && page.onSaved) page.onSaved(!error);
      if (again) { again = false; persist(); }
    });
  }

  return {
    openSaveFolder: function (folder) {
      // Mounting without IndexedDB would stop the whole module, not only the saving.
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        notice('Saved progress cannot be read in this browser (it keeps no IndexedDB); this visit starts afresh and is not kept.');
        FS.mkdir(folder);
        launch();
        return;
      }
      try {
        FS.mkdir(folder);
        FS.mount(IDBFS, {}, folder);
      } catch (error) {
        notice('Progress cannot be kept in this browser (' + error + '); this visit starts afresh.');
        launch();
        return;
      }
      FS.syncfs(true, function (error) {
        if (error) {
          notice('Saved progress cannot be read in this browser (' + error + '); this visit starts afresh and is not kept.');
        } else {
          kept = true;
        }
        launch();
      });
    },
    persistSaveFolder: persist,
    // Nothing left to write: what the game saved is in the browser's storage.
    isSaved: function () { return !writing && !again; }
  };
})();
