// The page around the program (stellwright.js and .wasm): the canvas sized to its room, the keys
// and the row of key buttons, the beeper, the disk in the browser's storage (page_disk.js), the
// buttons, what the address brings (page_links.js), the warning before closing, and the service
// worker that keeps the page for offline use. The program calls StellwrightPage through its web
// host; the page calls the program's exported functions (_sw_web_*) with the session it is given.
'use strict';

const StellwrightPage = (() => {
  const kWidth = 640, kHeight = 480;  // the 4:3 picture the host draws
  const kBlinkPhaseMs = 266;
  const kDisk = '/disk';
  const kPrinterFile = 'LPT1.PRN';
  const params = new URLSearchParams(location.search);
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d');

  // What the tests and the benchmark read.
  const status = { started: false, firstScreenMs: null, waiting: false, keyWaits: 0, ended: false,
                   syncs: 0, syncFailures: 0, shownPhase: 0, errorOutput: [],
                   // Set while a test types a script: the keys wait until it is cleared (release()).
                   holdKeys: false };
  status.release = () => { status.holdKeys = false; wake(); return performance.now(); };

  // The program's session (its address in the program's memory), while the program runs.
  let session = 0;
  function attach(handle) { session = handle; }

  // --- Messages: each stays until closed; the same text is shown once ---
  function message(text) {
    const box = $('messages');
    if ([...box.children].some((m) => m.firstChild.textContent === text)) return;
    const shown = document.createElement('div');
    shown.className = 'message';
    const words = document.createElement('span');
    words.textContent = text;
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'close';
    close.setAttribute('aria-label', 'Close');
    close.textContent = '×';
    close.addEventListener('click', () => shown.remove());
    shown.append(words, close);
    box.appendChild(shown);
  }

  // --- Picture ---
  let frames = [null, null];
  let blinkTimer = null;
  const blinkStart = performance.now();
  function blinkPhase() { return Math.floor((performance.now() - blinkStart) / kBlinkPhaseMs) % 2; }
  function show() {
    status.shownPhase = frames[1] ? blinkPhase() : 0;
    const frame = frames[status.shownPhase] || frames[0];
    if (frame) context.putImageData(frame, 0, 0);
  }
  function scheduleBlink() {
    clearTimeout(blinkTimer);
    blinkTimer = null;
    if (!frames[1]) return;
    const into = (performance.now() - blinkStart) % kBlinkPhaseMs;
    blinkTimer = setTimeout(() => { show(); scheduleBlink(); }, kBlinkPhaseMs - into + 1);
  }
  // The two pictures, kept from one screen to the next (the program's memory is only lent).
  const pictures = [new ImageData(kWidth, kHeight), new ImageData(kWidth, kHeight)];
  function draw(shown, hidden) {
    pictures[0].data.set(shown);
    if (hidden) pictures[1].data.set(hidden);
    frames = [pictures[0], hidden ? pictures[1] : null];
    show();
    scheduleBlink();
    if (status.firstScreenMs === null) {
      status.firstScreenMs = performance.now();
      $('loading').hidden = true;
    }
  }
  // The picture fills the room of the stage at its 4:3 proportions. It is magnified by a whole
  // number of device pixels where that fills nine tenths of the room or more (every pixel of the
  // screen the same size), else by what fills the room; never smoothed.
  function fit() {
    const stage = $('stage');
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(stage.clientWidth * ratio / kWidth, stage.clientHeight * ratio / kHeight);
    if (!(room > 0)) return;
    const whole = Math.floor(room);
    const factor = whole >= 1 && whole >= 0.9 * room ? whole : room;
    status.scale = factor / ratio;  // CSS pixels a pixel of the picture
    canvas.style.width = `${Math.floor(kWidth * factor) / ratio}px`;
    canvas.style.height = `${Math.floor(kHeight * factor) / ratio}px`;
  }
  new ResizeObserver(fit).observe($('stage'));
  window.addEventListener('resize', fit);

  // --- Waking the program ---
  let waiter = null;
  const channel = new MessageChannel();
  let yielded = [];
  channel.port1.onmessage = () => { const all = yielded; yielded = []; all.forEach((f) => f()); };
  function waitForEvent(ms) {
    if (ms === 0) return new Promise((resolve) => { yielded.push(resolve); channel.port2.postMessage(0); });
    return new Promise((resolve) => {
      let timer = null;
      const done = () => { clearTimeout(timer); if (waiter === done) waiter = null; resolve(); };
      waiter = done;
      if (ms > 0) timer = setTimeout(done, ms);
    });
  }
  function wake() { if (waiter) waiter(); }
  function setWaiting(on) {
    status.waiting = on;
    if (on) {
      status.keyWaits++;
      status.waitStartedMs = performance.now();
    }
  }

  // --- Sound: a square wave at the beeper's pitch, once the page may sound (after a gesture) ---
  let audio = null, oscillator = null;
  function enableSound() {
    if (audio) return;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
  }
  function tone(hz) {
    if (oscillator) { oscillator.stop(); oscillator.disconnect(); oscillator = null; }
    if (!audio || hz <= 0 || audio.state !== 'running' && audio.state !== 'suspended') return;
    if (audio.state === 'suspended') audio.resume();
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = Math.min(hz, audio.sampleRate / 2);
    const gain = audio.createGain();
    gain.gain.value = 0.06;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
  }

  // --- Keys ---
  function withString(text, f) {
    const length = lengthBytesUTF8(text) + 1;
    const at = _malloc(length);
    stringToUTF8(text, at, length);
    try { return f(at); } finally { _free(at); }
  }
  function running() { return status.started && !status.ended; }
  function sendKey(key, modifiers = 0) {
    if (!running()) return false;
    return withString(key, (at) => _sw_web_key(at, modifiers)) !== 0;
  }
  window.addEventListener('keydown', (event) => {
    enableSound();
    if (document.querySelector('dialog[open]') || event.isComposing) return;
    const modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.metaKey ? 4 : 0) |
                      (event.getModifierState && event.getModifierState('AltGraph') ? 8 : 0);
    if (sendKey(event.key, modifiers)) event.preventDefault();
  });
  // The system keyboard of a tablet types into the text field, often without telling the keys.
  const textInput = $('text-input');
  textInput.addEventListener('input', () => {
    const text = textInput.value;
    textInput.value = '';
    if (text && running()) withString(text, (at) => _sw_web_text(at));
  });
  $('keyboard').addEventListener('click', () => textInput.focus());
  // A key button types its key at once when touched (no wait for the click).
  function keyButton(button) {
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      enableSound();
      if (sendKey(button.dataset.key)) {
        button.classList.add('pressed');
        setTimeout(() => button.classList.remove('pressed'), 120);
      }
    });
    // The click that follows (touch or mouse) types nothing more.
    button.addEventListener('click', (event) => event.preventDefault());
  }
  for (const button of document.querySelectorAll('#fixed button[data-key]')) keyButton(button);
  // The screen's text, for screen readers, and the keys it asks for (the program's host tells
  // them at a key wait when the screen changed): one button each, with the word the screen gives
  // it; Y and N when the screen says nothing.
  function screenText(text, list) {
    $('screen-text').textContent = text.replace(/\n+$/, '');
    status.screenText = text;
    const lines = list.split('\n').filter((line) => line);
    const typing = lines[0] === 'typing';
    const keys = lines.filter((line) => line[1] === '\t').map((line) => [line[0], line.slice(2)]);
    if (!keys.length && !typing) keys.push(['Y', ''], ['N', '']);
    const row = $('asked');
    row.textContent = '';
    for (const [key, label] of keys) {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.key = key;
      button.setAttribute('aria-label', label ? `${key} ${label}` : key);
      const letter = document.createElement('b');
      letter.textContent = key;
      button.appendChild(letter);
      if (label) {
        const word = document.createElement('small');
        word.textContent = label;
        button.appendChild(word);
      }
      keyButton(button);
      row.appendChild(button);
    }
    $('keyboard').classList.toggle('wanted', typing);
    status.askedKeys = keys.map(([key]) => key).join('');
    status.typing = typing;
  }
  window.addEventListener('pointerdown', enableSound);
  if ('ontouchstart' in window || navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches) {
    document.body.classList.add('touch');
  }

  // --- Disk: kept in the browser's storage by page_disk.js, merged with what other tabs keep ---
  function diskNames() {
    return FS.readdir(kDisk).filter((name) => !name.startsWith('.') && FS.isFile(FS.stat(`${kDisk}/${name}`).mode)).sort();
  }
  let disk = null;
  let syncing = Promise.resolve();
  function syncNow() {
    syncing = syncing.then(async () => {
      if (!disk) return;
      try {
        await disk.sync();
        status.syncs++;
      } catch (error) {
        status.syncFailures++;
        const quota = error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error)));
        message(quota
          ? 'The browser has no room left for the program\'s files: the last change was not kept, ' +
            'what was kept before is still there. Free some room (Files: download, then delete) and save again.'
          : `The program's files could not be written to the browser's storage (${error}): the last ` +
            'change was not kept, what was kept before is still there.');
      }
    });
    return syncing;
  }
  function syncIfChanged() {
    return disk && disk.unsynced() ? syncNow() : syncing;
  }
  // Another tab saved or deleted a file: the Files dialog follows, and the user hears of it when
  // the file is the sector in memory here.
  const otherTab = {
    replacing(name, gone) {
      if (/\.SEC$/i.test(name) && session && running() && withString(`${kDisk}/${name}`, (at) => _sw_web_sector_is(session, at))) {
        message(gone
          ? `${name} was deleted in another tab of Stellwright. The sector in memory here is still the one it held; S saves it again.`
          : `${name} was saved again in another tab of Stellwright. The sector in memory here is the one from before; L loads the new one.`);
      }
    },
    changed() {
      if ($('files-dialog').open) fillFiles();
    },
  };
  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // Buttons keep no focus, so that Enter and Space go to the program.
  function onClick(id, f) {
    $(id).addEventListener('click', (event) => { event.currentTarget.blur(); f(); });
  }

  // Open file: sector files and descriptions, renamed where L could not load their names.
  onClick('open-file', () => $('upload').click());
  $('upload').addEventListener('change', async () => {
    const input = $('upload');
    const names = diskNames().map((n) => n.toUpperCase());
    const files = await StellwrightLinks.readUploads([...input.files], (name) => names.includes(name));
    input.value = '';
    const put = [];
    for (const file of files) {
      if (file.refused) {
        message(`${file.from} was not put on the disk: ${file.refused}.`);
        continue;
      }
      const old = diskNames().find((n) => n.toUpperCase() === file.name && n !== file.name);
      if (old) FS.unlink(`${kDisk}/${old}`);  // the same name in other letters
      FS.writeFile(`${kDisk}/${file.name}`, file.bytes);
      put.push(file.name === file.from ? file.name : `${file.name} (from "${file.from}")`);
    }
    if (!put.length) return;
    await syncNow();
    const sector = files.find((f) => f.name && f.name.endsWith('.SEC'));
    message(`On the disk now: ${put.join(', ')}.` +
            (sector ? ` Load the sector with L and the name ${sector.name.replace(/\.SEC$/, '')}.` : ''));
  });

  function fillFiles() {
    const body = $('files-dialog').querySelector('tbody');
    body.textContent = '';
    const names = diskNames();
    if (!names.length) {
      body.innerHTML = '<tr><td>No files yet: save a sector with S, or use Open file.</td></tr>';
    }
    for (const name of names) {
      const row = body.insertRow();
      row.insertCell().textContent = name;
      const size = row.insertCell();
      size.className = 'size';
      size.textContent = `${FS.stat(`${kDisk}/${name}`).size} bytes`;
      const get = document.createElement('button');
      get.textContent = 'Download';
      get.addEventListener('click', () => download(name, FS.readFile(`${kDisk}/${name}`), 'application/octet-stream'));
      row.insertCell().appendChild(get);
      const remove = document.createElement('button');
      remove.textContent = 'Delete';
      remove.addEventListener('click', async () => {
        if (!confirm(`Delete ${name} from the disk?`)) return;
        // The printer keeps its file open: its output is emptied instead.
        if (name.toUpperCase() === kPrinterFile) FS.truncate(`${kDisk}/${name}`, 0);
        else FS.unlink(`${kDisk}/${name}`);
        await syncNow();
        fillFiles();
      });
      row.insertCell().appendChild(remove);
    }
  }
  onClick('files', () => { fillFiles(); $('files-dialog').showModal(); });

  function printerPath() {
    const name = diskNames().find((n) => n.toUpperCase() === kPrinterFile);
    return name ? `${kDisk}/${name}` : null;
  }
  function fillPrinter() {
    const path = printerPath();
    const size = path ? FS.stat(path).size : 0;
    $('printer-dialog').querySelector('.size').textContent =
      size ? `The printer's output holds ${size} bytes.` : 'Nothing has been printed.';
    $('printer-download').disabled = !size;
    $('printer-clear').disabled = !size;
  }
  onClick('printer', () => { fillPrinter(); $('printer-dialog').showModal(); });
  $('printer-download').addEventListener('click', () => {
    const path = printerPath();
    if (path) download(kPrinterFile, FS.readFile(path), 'text/plain');
  });
  $('printer-clear').addEventListener('click', async () => {
    const path = printerPath();
    if (path) FS.truncate(path, 0);
    await syncNow();
    fillPrinter();
  });

  let shots = 0;
  onClick('screenshot', () => {
    if (!running() || !_sw_web_screenshot(session)) { message('There is no screen to take.'); return; }
    shots++;
    download(`stellwright-${String(shots).padStart(3, '0')}.png`, FS.readFile('/tmp/screen.png'), 'image/png');
  });

  // --- Share: the game master's link (every system) and the players' link (no restricted system,
  // at a security level of the game master's choice) ---
  async function sharedLink(players, level) {
    if (!running() || !_sw_web_share(session, players ? 1 : 0)) return null;
    return StellwrightLinks.link(location, await StellwrightLinks.pack(FS.readFile('/tmp/SHARE.SEC')), players ? level : 0);
  }
  async function fillPlayersLink() {
    $('players-link').value = await sharedLink(true, Number($('players-level').value)) || '';
  }
  onClick('share', async () => {
    const full = await sharedLink(false);
    if (!full) {
      message('There is no sector in memory to share: generate one with G or load one with L.');
      return;
    }
    $('share-link').value = full;
    const level = _sw_web_security_level(session);
    $('players-level').value = String(level > 0 ? level : 2);
    await fillPlayersLink();
    $('share-dialog').showModal();
    $('share-link').select();
  });
  $('players-level').addEventListener('change', fillPlayersLink);
  for (const [button, field] of [['share-copy', 'share-link'], ['players-copy', 'players-link']]) {
    $(button).addEventListener('click', async () => {
      $(field).select();
      try { await navigator.clipboard.writeText($(field).value); } catch (e) { document.execCommand('copy'); }
    });
  }

  // --- 3-D: the sector in memory (what Share takes) in the 3-D view, over the program, which
  // goes on running underneath; three.js and the view are loaded the first time ---
  let viewScripts = null;
  function loadViewScripts() {
    const load = (src) => new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src} did not load`));
      document.body.append(script);
    });
    viewScripts = viewScripts || load('three.min.js').then(() => load('sector-view.js'));
    viewScripts.catch(() => { viewScripts = null; });
    return viewScripts;
  }
  let view = null;
  onClick('view3d', async () => {
    if (!running() || !_sw_web_sector_view(session)) {
      message('There is no sector in memory to show: generate one with G or load one with L.');
      return;
    }
    const data = JSON.parse(FS.readFile('/tmp/SECTOR-VIEW.json', { encoding: 'utf8' }));
    try {
      await loadViewScripts();
    } catch (error) {
      message(`The 3-D view cannot be shown: ${error.message}.`);
      return;
    }
    $('view3d-dialog').showModal();
    view = SectorView.mount($('view3d-box'), data);
    $('view3d-box').querySelector('.sv-stage, .sector-view-message')?.focus();
  });
  $('view3d-dialog').addEventListener('close', () => {
    if (view) view.destroy();
    view = null;
    $('view3d-box').replaceChildren();
  });

  // Closing or reloading the page with a change that S could still save asks first.
  window.addEventListener('beforeunload', (event) => {
    if (running() && session && _sw_web_unsaved(session)) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  onClick('restart', () => location.reload());
  function ended() {
    status.ended = true;
    status.waiting = false;
    $('ended').hidden = false;
  }

  // --- Start-up: the disk, then what the address asks for ---
  const args = [];
  if (params.get('clock')) args.push('--clock', params.get('clock'));
  // The fragment is taken out of the address when it is refused, so that a reload starts afresh.
  function dropFragment() {
    history.replaceState(null, '', `${location.pathname}${location.search}`);
  }
  async function takeFragment() {
    const fragment = StellwrightLinks.readFragment(location.hash);
    if (fragment.kind === 'foreign') {
      message(`The end of this address (#${fragment.text}) is not a Stellwright link; it is ignored.`);
      return;
    }
    if (fragment.kind !== 'sector') return;
    try {
      FS.writeFile('/tmp/SHARED.SEC', await StellwrightLinks.unpack(fragment.data));
      args.push('--sector', '/tmp/SHARED.SEC');
      if (fragment.level > 0) args.push('--security', String(fragment.level), secretWord());
    } catch (e) {
      if (!(e instanceof StellwrightLinks.Refused)) throw e;
      message(`${e.message}; Stellwright starts without it.`);
      dropFragment();
    }
  }
  // The code word of a players' page: twenty letters and digits that nobody knows, so that the
  // level the game master chose stays.
  function secretWord() {
    const kLetters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789';
    return Array.from(crypto.getRandomValues(new Uint8Array(20)), (b) => kLetters[b % kLetters.length]).join('');
  }
  async function prepare() {
    FS.mkdir(kDisk);
    disk = StellwrightDisk(FS, kDisk, otherTab);
    try {
      await disk.load();
    } catch (error) {
      disk = null;
      message(`The browser's storage cannot be opened (${error}): files saved now are lost when the page closes.`);
    }
    await takeFragment();
    for (const word of (params.get('switches') || '').split(/[\s,]+/)) if (word) args.push(word);
  }
  // --- Offline: the service worker keeps the page's files (registered once the page is up) ---
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      const hadOne = !!navigator.serviceWorker.controller;
      navigator.serviceWorker.register('service-worker.js').catch((error) => {
        console.info(`The page will not work offline: ${error}`);
      });
      // A new build took over from the one this page came from.
      navigator.serviceWorker.addEventListener('controllerchange', () => {
        status.serviceWorkers = (status.serviceWorkers || 0) + 1;
        if (hadOne) message('A new version of Stellwright is here: reload the page to use it (the files on the disk are kept).');
      });
    });
  }

  fit();
  return {
    status, draw, waitForEvent, wake, setWaiting, tone, syncIfChanged, message, ended, blinkPhase,
    prepare, args, attach, screenText,
    started() { status.started = true; },
  };
})();
window.stellwright = StellwrightPage.status;

var Module = {
  arguments: StellwrightPage.args,
  preRun: [() => {
    addRunDependency('disk');
    StellwrightPage.prepare().finally(() => removeRunDependency('disk'));
  }],
  onRuntimeInitialized: () => StellwrightPage.started(),
  print: (text) => console.log(text),
  // What the runtime writes on its error stream is for developers (the console), never the
  // page's messages.
  printErr: (text) => { StellwrightPage.status.errorOutput.push(text); console.info(text); },
  onAbort: () => {
    StellwrightPage.message('Stellwright stopped because of an internal error. Reload the page to start again; saved files are kept.');
    StellwrightPage.ended();
  },
};
