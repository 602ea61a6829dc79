// The page around the game: sizes the canvas to the window with bars around it, fetches the
// game's packages (the title's first, the rest of the interface once the title shows, a chapter's
// maps when it is opened, a language's texts and pictures only when it is chosen) with a loading bar, keeps the sound switch, the full-screen button and
// the "turn your phone" hint, shows the finished screen when the game ends, says what went wrong,
// and keeps the game's analytics events where whoever looks at the page can read them
// (window.glacis.events).
(function () {
  'use strict';
  var kWidth = 800, kHeight = 480;
  var layout = window.glacisLayout || { assets: {}, title: 'title', front: 'front', chapters: [], languages: [] };
  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var loadingText = document.getElementById('loading-text');
  var loadingDone = document.getElementById('loading-done');
  var noticeBox = document.getElementById('notice');
  var soundSwitch = document.getElementById('sound');
  var fullScreen = document.getElementById('fullscreen');
  var turnHint = document.getElementById('turn');
  var finished = document.getElementById('finished');

  var glacis = window.glacis = { events: [], notices: [], log: [], started: false, ended: false,
                                 packages: {}, firstFrameAt: null };

  function game(name) {
    var entry = window.Module && Module['_glacis_web_' + name];
    return glacis.started && !glacis.ended && entry ? entry : function () { return 0; };
  }

  // --- sound ---
  function storedSound() {
    try { return localStorage.getItem('glacis.sound'); } catch (error) { return null; }
  }
  var soundOn = (params.get('sound') || storedSound() || 'on') !== 'off';
  function showSound() {
    soundSwitch.textContent = 'Sound: ' + (soundOn ? 'on' : 'off');
  }
  function setSound(on) {
    soundOn = on;
    try { localStorage.setItem('glacis.sound', on ? 'on' : 'off'); } catch (error) { /* not kept */ }
    showSound();
    game('set_sound')(on ? 1 : 0);
  }
  soundSwitch.addEventListener('click', function () { setSound(!soundOn); canvas.focus(); });
  window.addEventListener('keydown', function (event) {
    if ((event.key === 'm' || event.key === 'M') && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      setSound(!soundOn);
    }
  });
  showSound();

  // --- full screen, landscape ---
  var root = document.documentElement;
  if (!root.requestFullscreen) fullScreen.hidden = true;
  fullScreen.addEventListener('click', function () {
    var going = document.fullscreenElement ? document.exitFullscreen() : root.requestFullscreen({ navigationUI: 'hide' });
    Promise.resolve(going).then(function () {
      // Only some browsers let a page turn the screen, and only in full screen.
      if (document.fullscreenElement && screen.orientation && screen.orientation.lock) {
        return screen.orientation.lock('landscape');
      }
    }).catch(function () { /* the browser keeps the screen as it is */ });
    canvas.focus();
  });

  // --- the canvas in the window ---
  var pausedUpright = false;
  function upright() {
    return window.matchMedia('(pointer: coarse)').matches && window.innerHeight > window.innerWidth;
  }
  // Registered before the game's own resize handling, which then reads the canvas size set here.
  function fit() {
    var scale = Math.min(window.innerWidth / kWidth, window.innerHeight / kHeight);
    var width = Math.max(1, Math.floor(kWidth * scale)), height = Math.max(1, Math.floor(kHeight * scale));
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = Math.floor((window.innerWidth - width) / 2) + 'px';
    canvas.style.top = Math.floor((window.innerHeight - height) / 2) + 'px';
    var holdUpright = upright();
    turnHint.hidden = !holdUpright || glacis.ended;
    if (holdUpright !== pausedUpright && glacis.started) {
      pausedUpright = holdUpright;
      game('set_paused')(holdUpright ? 1 : 0);
    }
  }
  window.addEventListener('resize', fit);
  fit();

  function notice(text) {
    glacis.notices.push(text);
    console.warn(text);
    noticeBox.textContent = text;
    noticeBox.hidden = false;
  }

  // --- packages ---
  var waiting = {};
  // The file packager's loaders report done by removing their run dependency "datafile_<path>".
  function watchPackages() {
    if (watchPackages.done || !Module.removeRunDependency) return;
    watchPackages.done = true;
    var remove = Module.removeRunDependency;
    Module.removeRunDependency = function (id) {
      remove(id);
      var match = /([^/]+)\.data$/.exec(String(id));
      if (match && waiting[match[1]]) {
        glacis.packages[match[1]] = true;
        var done = waiting[match[1]];
        delete waiting[match[1]];
        done.forEach(function (callback) { callback(); });
        if (!Object.keys(waiting).length) loading.hidden = true;
      }
    };
  }
  function loadPackage(name) {
    return new Promise(function (resolve, reject) {
      if (glacis.packages[name]) { resolve(); return; }
      if (waiting[name]) { waiting[name].push(resolve); return; }
      waiting[name] = [resolve];
      watchPackages();
      var script = document.createElement('script');
      script.src = layout.assets[name + '.js'] || name + '.js';
      script.onerror = function () {
        notice('Some of the game could not be downloaded; check the connection and reload the page.');
        reject(new Error(name));
      };
      document.body.appendChild(script);
    });
  }
  // Later packages show a small bar over the game while the game waits for them.
  function holdFor(name) {
    if (glacis.packages[name]) return;
    loading.className = 'over';
    loading.hidden = false;
    game('set_held')(1);
    loadPackage(name).then(function () { game('set_held')(0); });
  }

  // A tap or a back key before the rest of the interface is in waits for it, kept, not lost.
  function needFront() {
    if (glacis.started && !glacis.packages[layout.front]) holdFor(layout.front);
  }
  ['pointerdown', 'touchstart'].forEach(function (type) { canvas.addEventListener(type, needFront, true); });
  window.addEventListener('keydown', function (event) {
    if (event.key === 'Escape' || event.key === 'Backspace') needFront();
  }, true);

  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.warn('The game cannot be kept for playing offline: ' + error);
    });
  }

  function watchFirstFrame() {
    if (game('frame_stat')(0) >= 1) {
      glacis.firstFrameAt = performance.now();
      loadPackage(layout.front).then(registerWorker);
      return;
    }
    requestAnimationFrame(watchFirstFrame);
  }

  // --- launch ---
  function stageAsked() {
    var stage = params.get('stage');
    if (stage === null) return null;
    // Small numbers only: an address cannot wrap round to another stage.
    var match = /^([1-9]\d?)_([1-9]\d?)$/.exec(stage);
    var chapter = match && layout.chapters.indexOf('chapter-' + Number(match[1])) >= 0;
    if (!chapter) {
      notice('There is no stage "' + stage + '"; a stage is given as chapter_stage, such as 1_1. Showing the title page.');
      return null;
    }
    return { chapter: Number(match[1]), stage: Number(match[2]) };
  }

  function prepareLaunch() {
    // The texts' language: ?lang=, else the browser's, else the one chosen in the game.
    var options = { chapter: 0, stage: 0, fixedStep: params.get('fixed') === '1',
                    language: params.get('lang') || '', systemLanguage: navigator.language || '',
                    fetchable: layout.languages };
    var stage = stageAsked();
    var ready = Promise.resolve();
    if (stage) {
      options.chapter = stage.chapter;
      options.stage = stage.stage;
      // Straight into a stage: its chapter's maps and the stage's interface come first.
      ready = Promise.all([loadPackage(layout.front), loadPackage('chapter-' + stage.chapter)]);
    }
    return ready.then(function () { return options; });
  }

  function launched() {
    glacis.started = true;
    glacis.packages[layout.title] = true;
    audio = Module.SDL2 && Module.SDL2.audioContext;
    loading.hidden = true;
    canvas.focus();
    fit();
    requestAnimationFrame(watchFirstFrame);
  }

  var audio = null;  // the game's sound output, which outlives the game's own hold on it
  function ended() {
    glacis.ended = true;
    if (audio && audio.state !== 'closed') audio.suspend();
    canvas.hidden = true;
    turnHint.hidden = true;
    document.getElementById('controls').hidden = true;
    finished.hidden = false;
    document.getElementById('again').focus();
  }
  document.getElementById('again').addEventListener('click', function () { location.reload(); });

  function printer(write) {
    return function (line) {
      glacis.log.push(line);
      write.call(console, line);
    };
  }

  window.Module = {
    canvas: canvas,
    print: printer(console.log),
    printErr: printer(console.warn),
    locateFile: function (path, prefix) { return (prefix || '') + (layout.assets[path] || path); },
    // The data packages report their downloads together as "... (done/total)".
    setStatus: function (text) {
      var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (!match || Number(match[2]) <= 0) return;
      loadingDone.style.width = (100 * Number(match[1]) / Number(match[2])) + '%';
      loadingText.textContent = 'Loading… ' + Math.round(Number(match[2]) / 1048576 * 10) / 10 + ' MB';
    },
    onAbort: function (what) { notice('The game stopped: ' + what); },
    glacisPage: {
      soundOn: function () { return soundOn; },
      onEvent: function (name, value) {
        var event = value === null ? { event: name } : { event: name, value: value };
        glacis.events.push(event);
        console.log('analytics: ' + JSON.stringify(event));
      },
      onNotice: notice,
      onEnded: ended,
      prepareLaunch: prepareLaunch,
      onLaunched: launched,
      prepareChapter: function (chapter) {
        if (layout.chapters.indexOf('chapter-' + chapter) >= 0) holdFor('chapter-' + chapter);
      },
      // The language the game launches in: without its package (none, or no connection) the
      // game plays in English.
      fetchLanguage: function (language) {
        if (layout.languages.indexOf(language) < 0) return null;
        return loadPackage('lang-' + language).catch(function () { /* said by the notice */ });
      },
      // The options page's switch: the title page is drawn again once the package is in.
      prepareLanguage: function (language) {
        if (layout.languages.indexOf(language) >= 0) holdFor('lang-' + language);
      }
    }
  };
})();
