// The page around the game: the canvas, the progress kept in this browser
// (IDBFS), the phone's keyboard, full screen and sound on the first touch,
// window.tread.status() for tools, and the offline cache. The game's side
// of this is app/WebPage.cpp.
'use strict';

var Module = (function () {
  var canvas = document.getElementById('canvas');
  var text = document.getElementById('text');
  var message = document.getElementById('message');
  // Where the game keeps its progress: $HOME/.local/share/tread.
  var dataDir = '/home/web_user/.local/share/tread';
  var ready = false;

  function say(line) {
    message.textContent = line;
    message.style.display = line ? 'flex' : 'none';
  }

  // The desktop program's options from the address (the game reads the
  // rest of the query itself); the window takes the page's size.
  var args = [];
  if (!new URLSearchParams(location.search).has('size')) {
    args.push('--size', Math.max(1, innerWidth) + 'x' + Math.max(1, innerHeight));
  }

  // One save into the browser's storage at a time; a change meanwhile
  // saves again when it ends. A failed save is said, in the console and in
  // the game.
  var saving = false, again = false;
  function saveProgress() {
    if (!ready) return;
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) {
        console.error('tread: saving the progress in this browser failed: ' + err);
        Module.ccall('tread_store_synced', null, ['number', 'string'], [0, String(err)]);
      } else {
        Module.ccall('tread_store_synced', null, ['number', 'string'], [1, '']);
      }
      if (again) { again = false; saveProgress(); }
    });
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') saveProgress();
  });
  addEventListener('pagehide', saveProgress);

  // The game asks for the keyboard while one of its text fields is focused.
  function keyboard(open, value) {
    if (open) {
      text.value = value;
      text.style.display = 'block';
      text.focus({ preventScroll: true });
    } else {
      text.blur();
      text.style.display = 'none';
      canvas.focus({ preventScroll: true });
    }
  }
  function sendText(submit) {
    Module.ccall('tread_field_text', null, ['string', 'number'], [text.value, submit ? 1 : 0]);
  }
  text.addEventListener('input', function () { sendText(false); });
  // Keys typed here are the field's alone (SDL listens on the window).
  ['keydown', 'keypress', 'keyup'].forEach(function (type) {
    text.addEventListener(type, function (e) {
      e.stopPropagation();
      if (type === 'keydown' && e.key === 'Enter') { e.preventDefault(); sendText(true); }
    });
  });

  // The first touch: full screen on a touch screen, and sound (browsers
  // start audio suspended). Only the end of a touch (or a click, a key)
  // lets a page do either; a refused request is tried at the next one.
  var fullScreenAsked = false;
  function onUserGesture() {
    var sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    if (fullScreenAsked || navigator.maxTouchPoints === 0 || document.fullscreenElement) return;
    var el = document.documentElement;
    var request = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!request) return;
    fullScreenAsked = true;
    try {
      var p = request.call(el, { navigationUI: 'hide' });
      if (p && p.catch) p.catch(function () { fullScreenAsked = false; });
    } catch (e) {
      fullScreenAsked = false;
    }
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    addEventListener(type, onUserGesture, { capture: true, passive: true });
  });

  // Two tabs on one browser's progress follow the desktop's rule for two
  // windows on one data folder: the second does not start.
  function withDataLock(start) {
    if (!navigator.locks || !navigator.locks.request) { start(); return; }
    navigator.locks.request('tread-progress', { ifAvailable: true }, function (lock) {
      if (!lock) {
        say('Tread is already open in another tab or window of this browser; close that one first.');
        return;
      }
      start();
      return new Promise(function () {});  // held as long as the page lives
    });
  }

  window.tread = {
    // {"scene":..., "state":..., "level":..., "coins":...} as JSON text;
    // null until the game runs.
    status: function () {
      return ready ? Module.UTF8ToString(Module._tread_status_json()) : null;
    },
    save: saveProgress,
    // Whether a save into the browser's storage is under way or waiting.
    saving: function () { return saving || again; },
  };

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('tread: no offline copy (' + err + ')');
    });
  }

  var module = {
    canvas: canvas,
    arguments: args,
    noInitialRun: true,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    preRun: [function () {
      FS.mkdirTree(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      addRunDependency('tread-progress');
      FS.syncfs(true, function (err) {
        if (err) console.error('tread: the progress kept in this browser could not be read: ' + err);
        removeRunDependency('tread-progress');
      });
    }],
    onRuntimeInitialized: function () {
      withDataLock(function () {
        ready = true;
        say('');
        Module.callMain(args);
      });
    },
    treadSaveProgress: saveProgress,
    treadKeyboard: keyboard,
  };
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    say('The graphics context was lost; reload the page.');
  });
  return module;
})();

(function () {
  var script = document.createElement('script');
  script.src = 'tread.js';
  script.onerror = function () { document.getElementById('message').textContent = 'The game could not be loaded.'; };
  document.body.appendChild(script);
})();
