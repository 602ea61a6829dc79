// The page around the game: sizes the canvas to the window with bars around it, shows the
// download, keeps the sound switch, says what went wrong, and keeps the game's analytics events
// where whoever looks at the page can read them (window.glacis.events).
(function () {
  'use strict';
  var kWidth = 800, kHeight = 480;
  // The sound switch needs this much of a bar beside or above the game.
  var kSwitchRoom = 32;
  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var loadingText = document.getElementById('loading-text');
  var loadingDone = document.getElementById('loading-done');
  var noticeBox = document.getElementById('notice');
  var soundSwitch = document.getElementById('sound');

  var glacis = window.glacis = { events: [], notices: [], log: [], started: false };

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
    if (glacis.started) Module['_glacis_web_set_sound'](on ? 1 : 0);
  }
  soundSwitch.addEventListener('click', function () { setSound(!soundOn); canvas.focus(); });
  window.addEventListener('keydown', function (event) { if (event.key === 'm' || event.key === 'M') setSound(!soundOn); });
  showSound();

  // Registered before the game's own resize handling, which then reads the canvas size set here.
  function fit() {
    var scale = Math.min(window.innerWidth / kWidth, window.innerHeight / kHeight);
    var width = Math.max(1, Math.floor(kWidth * scale)), height = Math.max(1, Math.floor(kHeight * scale));
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = Math.floor((window.innerWidth - width) / 2) + 'px';
    canvas.style.top = Math.floor((window.innerHeight - height) / 2) + 'px';
    var room = Math.max(window.innerWidth - width, window.innerHeight - height) / 2;
    soundSwitch.hidden = room < kSwitchRoom;
  }
  window.addEventListener('resize', fit);
  fit();

  function notice(text) {
    glacis.notices.push(text);
    console.warn(text);
    noticeBox.textContent = text;
    noticeBox.hidden = false;
  }

  function launchOptions() {
    var options = { chapter: 0, stage: 0, fixedStep: params.get('fixed') === '1' };
    var stage = params.get('stage');
    if (stage) {
      var match = /^(\d+)_(\d+)$/.exec(stage);
      if (match) {
        options.chapter = Number(match[1]);
        options.stage = Number(match[2]);
      } else {
        notice('The stage must be given as chapter_stage, such as 1_1; showing the title page.');
      }
    }
    glacis.started = true;
    canvas.focus();
    return options;
  }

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
    // The data package reports its download as "... (done/total)".
    setStatus: function (text) {
      var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (match && Number(match[2]) > 0) {
        loadingDone.style.width = (100 * Number(match[1]) / Number(match[2])) + '%';
        loadingText.textContent = 'Loading… ' + Math.round(Number(match[2]) / 1048576 * 10) / 10 + ' MB';
      }
    },
    onRuntimeInitialized: function () { loading.hidden = true; },
    onAbort: function (what) { notice('The game stopped: ' + what); },
    glacisPage: {
      soundOn: function () { return soundOn; },
      onEvent: function (name, value) {
        var event = value === null ? { event: name } : { event: name, value: value };
        glacis.events.push(event);
        console.log('analytics: ' + JSON.stringify(event));
      },
      onNotice: notice,
      launchOptions: launchOptions
    }
  };
})();
