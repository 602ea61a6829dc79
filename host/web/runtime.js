// Joined to the module's JavaScript: the save folder lives in the browser's IndexedDB. It is read
// back before the game launches and written back after every flush of the settings store.
//
// Several tabs share that storage. A tab writes back only what its game changed since its last
// write, on top of what the storage holds now, so a tab opened before another one's win cannot put
// its stale copy over that win: a key the game did not touch keeps the stored value, and a key
// both changed keeps the further progress (the higher number, a flag that is set). The read,
// merge and write run under a lock that every tab of the page takes.
Module['glacisRuntime'] = (function () {
  var kSettings = 'settings.xml';
  var kLock = 'glacis-save';
  var kept = false;   // the folder is mounted on IndexedDB
  var writing = false;
  var again = false;  // a flush came while the last one was being written
  var folder = '';
  var base = null;    // the settings as this tab's game last knew them: read at launch, then written

  function notice(text) {
    var page = Module['glacisPage'];
    if (page) page.onNotice(text); else err(text);
  }

  function launch() {
    var page = Module['glacisPage'];
    Promise.resolve(page && page.prepareLaunch ? page.prepareLaunch() : {}).then(function (options) {
      options = options || {};
      var language = Module['ccall']('glacis_web_language', 'string', ['string', 'string', 'string'],
                                     [options.systemLanguage || '', options.language || '',
                                      (options.fetchable || []).join(',')]);
      // The language's own files are in before the game reads any.
      return Promise.resolve(page && page.fetchLanguage ? page.fetchLanguage(language) : null).then(function () {
        Module['_glacis_web_launch'](options.chapter | 0, options.stage | 0, options.fixedStep ? 1 : 0);
        if (page && page.onLaunched) page.onLaunched();
      });
    });
  }

  // The store's file, one element a key (names such as "1_1", which no XML parser accepts).
  function parse(text) {
    var values = new Map();
    if (text === null || text.indexOf('<settings') < 0) return values;
    var element = /<([^\s<>\/?!]+)\s*(?:\/>|>([^<]*)<\/\1\s*>)/g;
    var body = text.slice(text.indexOf('<settings') + 1);
    body = body.slice(body.indexOf('>') + 1);
    for (var match; (match = element.exec(body));) values.set(match[1], match[2] || '');
    return values;
  }

  function serialize(values) {
    var text = '<?xml version="1.0" encoding="UTF-8"?>\n<settings>\n';
    values.forEach(function (value, key) { text += '  <' + key + '>' + value + '</' + key + '>\n'; });
    return text + '</settings>\n';
  }

  function further(ours, theirs) {
    if (/^-?\d+(\.\d+)?$/.test(ours) && /^-?\d+(\.\d+)?$/.test(theirs)) {
      return Number(theirs) > Number(ours) ? theirs : ours;
    }
    if (ours === 'true' || theirs === 'true') return ours === 'false' || theirs === 'false' ? 'true' : ours;
    return ours;
  }

  // What the storage holds (theirs), with this tab's changes since `known` (ours) put on top. A
  // key is never dropped: the game keeps every key it has written.
  function merge(known, ours, theirs) {
    var result = new Map(theirs);
    ours.forEach(function (value, key) {
      if (known.has(key) && known.get(key) === value && theirs.has(key)) return;
      if (!theirs.has(key) || theirs.get(key) === known.get(key)) {
        result.set(key, value);
      } else {
        result.set(key, further(value, theirs.get(key)));
      }
    });
    return result;
  }

  function readLocal(path) {
    try { return FS.readFile(path, { encoding: 'utf8' }); } catch (error) { return null; }
  }

  // The settings file as the storage holds it now (null when it holds none).
  function readStored(path, done) {
    IDBFS.getDB(folder, function (error, db) {
      if (error) { done(null); return; }
      try {
        var request = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME).get(path);
        request.onsuccess = function () {
          var entry = request.result;
          done(entry && entry.contents ? new TextDecoder().decode(entry.contents) : null);
        };
        request.onerror = function () { done(null); };
      } catch (caught) {
        done(null);
      }
    });
  }

  function exclusively(work) {
    if (typeof navigator !== 'undefined' && navigator.locks) {
      navigator.locks.request(kLock, function () { return new Promise(work); });
    } else {
      work(function () {});
    }
  }

  function finished(error) {
    writing = false;
    if (error) notice('Progress could not be saved in this browser (' + error + ').');
    var page = Module['glacisPage'];
    if (page && page.onSaved) page.onSaved(!error);
    if (again) { again = false; persist(); }
  }

  function persist() {
    if (!kept) return;
    if (writing) { again = true; return; }
    writing = true;
    var path = folder + '/' + kSettings;
    exclusively(function (release) {
      readStored(path, function (stored) {
        var oursText = readLocal(path);
        // A file the store did not finish is kept as it stands: the game says so when it reads it.
        if (oursText !== null && /<\/settings>\s*$/.test(oursText)) {
          var ours = parse(oursText);
          var merged = serialize(merge(base, ours, parse(stored)));
          if (merged !== oursText) FS.writeFile(path, merged);
          base = ours;
        }
        FS.syncfs(false, function (error) {
          release();
          finished(error);
        });
      });
    });
  }

  return {
    openSaveFolder: function (where) {
      folder = where;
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
          base = parse(readLocal(folder + '/' + kSettings));
        }
        launch();
      });
    },
    persistSaveFolder: persist,
    // Nothing left to write: what the game saved is in the browser's storage.
    isSaved: function () { return !writing && !again; }
  };
})();
