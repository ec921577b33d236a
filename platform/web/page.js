// The page around the game. It shows the pictures that the game presents, queues the
// player's input for it, draws texts with the page's faces, keeps settings in the
// browser's storage and puts up message boxes. No rule of the game lives here: the game
// (lanzette.js, lanzette.wasm) reaches this through page_library.js, as page.h declares,
// by the global Page.

import { checkedLanguage, checkedScale } from "./page_values.js";

const Page = (() => {
  // The scale is chosen for the game window's picture, whatever size is shown.
  const PICTURE_WIDTH = 640;
  const PICTURE_HEIGHT = 512;
  const MAX_SCALE = 8;
  const PROGRAM = "lanzette.js";
  const SETTING_PREFIX = "lanzette.";
  // The game refuses a larger stage file; the page reads no more of one than it takes to
  // see that.
  const STAGE_FILE_LIMIT = 16 * 1024 * 1024 + 1;

  const PRESS = 1, RELEASE = 2, RELEASE_ALL = 3, MUTE_KEY = 4;
  const TOUCH = 0x10, KEY_SPACE = 0x20, KEY_ENTER = 0x21, KEY_KEYPAD_ENTER = 0x22;

  const element = id => document.getElementById(id);
  const screen = element("screen");
  const picture = screen.getContext("2d", { alpha: false });
  let image = picture.createImageData(screen.width, screen.height);

  // ---- Texts of the page itself, from the game's catalogues (texts.js) ----

  // The languages with a catalogue, which the game speaks too, and Japanese, its own.
  const SPOKEN = ["ja", ...Object.keys(PAGE_TEXTS)];

  // The page's language, which it gives the game: ?lang= when it names one spoken here,
  // else the first of the browser's languages that is, else Japanese.
  const language = [new URLSearchParams(location.search).get("lang"),
                    ...(navigator.languages || []), navigator.language]
    .map(tag => checkedLanguage(tag, SPOKEN)).find(Boolean) || "ja";
  const _ = text => (PAGE_TEXTS[language] || {})[text] || text;
  const N_ = text => text;

  // The page's own words, by the element that shows them.
  const WORDS = {
    "start-text": N_("読み込んでいます…"),
    "full-screen-button": N_("全画面"),
    "stage-button": N_("ステージファイル…"),
    "failure-button": N_("読み込み直す"),
    "ended-text": N_("ゲームを終了しました。"),
    "ended-button": N_("もう一度遊ぶ"),
    "muted-text": N_("消音"),
    "turn-hint": N_("端末を横にすると、盤面が大きくなります。"),
    "silent-text": N_("音を出せないため、音なしで遊びます。"),
  };

  // ---- Settings ----

  let storageRefused = false;

  function loadSetting(name) {
    try {
      return localStorage.getItem(SETTING_PREFIX + name);
    } catch (e) {
      // Storage switched off: every setting is at its default.
      if (!storageRefused)
        console.warn("The settings kept in the browser cannot be read (" + e.message +
                     "); the game goes on with its defaults.");
      storageRefused = true;
      return null;
    }
  }

  function saveSetting(name, value) {
    try {
      localStorage.setItem(SETTING_PREFIX + name, value);
    } catch (e) {
      console.warn("The setting " + name + " cannot be kept: " + e.message);
    }
  }

  // ---- The picture on the screen ----

  // 0: the largest size that fits; else the player's choice of a smaller whole scale.
  let chosenScale = checkedScale(loadSetting("scale"), MAX_SCALE);
  const touchScreen = matchMedia("(pointer: coarse)");

  // The page's controls keep a strip of their own beside the picture, never over it: along
  // the bottom when the page is taller than the picture's shape, else along the right side.
  function stripSide() {
    const page = document.documentElement;
    return page.clientWidth * PICTURE_HEIGHT > page.clientHeight * PICTURE_WIDTH ? "side"
                                                                                 : "bottom";
  }

  // The room left to the picture, in CSS pixels, once the strip is laid out.
  function room() {
    const page = document.documentElement;
    const side = stripSide();
    document.body.dataset.strip = side;
    const controls = element("controls").getBoundingClientRect();
    if (side === "side") return { width: page.clientWidth - controls.width,
                                  height: page.clientHeight };
    return { width: page.clientWidth, height: page.clientHeight - controls.height };
  }

  // The picture's scale in device pixels to its pixels at the largest size that fits.
  function fittingScale(space = room()) {
    const ratio = window.devicePixelRatio || 1;
    return Math.min(space.width * ratio / PICTURE_WIDTH, space.height * ratio / PICTURE_HEIGHT);
  }

  // Whole device pixels for every picture pixel where that fills the page well enough: every
  // pixel a sharp square of one size. On a touch screen, or where the whole scale would leave
  // more than a fifth of the page's shorter side empty, the largest size that fits: its
  // pixels differ by a device pixel at most, drawn without smoothing.
  function scaleFor(space) {
    const ratio = window.devicePixelRatio || 1;
    const fit = fittingScale(space);
    const whole = Math.min(Math.floor(fit), MAX_SCALE);
    if (chosenScale && whole >= 1 && chosenScale < whole) return chosenScale;
    const page = document.documentElement;
    const shorter = Math.min(page.clientWidth, page.clientHeight) * ratio;
    const empty = Math.min(space.width * ratio - whole * PICTURE_WIDTH,
                           space.height * ratio - whole * PICTURE_HEIGHT);
    if (whole >= 1 && !touchScreen.matches && empty <= shorter / 5) return whole;
    // Whole device pixels across and down, in the picture's proportions (5 : 4).
    return Math.floor(fit * PICTURE_WIDTH / 5) * 5 / PICTURE_WIDTH;
  }

  // Where the game window's picture goes, in CSS pixels: centred on the page, clear of the
  // strip, its corner on a whole device pixel.
  function frame() {
    const ratio = window.devicePixelRatio || 1;
    const page = document.documentElement;
    const space = room();
    const scale = scaleFor(space);
    const width = PICTURE_WIDTH * scale;
    const height = PICTURE_HEIGHT * scale;
    const left = Math.floor(Math.min((page.clientWidth * ratio - width) / 2,
                                     space.width * ratio - width)) / ratio;
    const top = Math.floor(Math.min((page.clientHeight * ratio - height) / 2,
                                    space.height * ratio - height)) / ratio;
    return { scale, left: Math.max(0, left), top: Math.max(0, top),
             width: width / ratio, height: height / ratio };
  }

  // The picture shown, at the game window's scale, centred in the game window's frame (the
  // wait window's picture is smaller).
  function place() {
    const ratio = window.devicePixelRatio || 1;
    const f = frame();
    const width = screen.width * f.scale;
    const height = screen.height * f.scale;
    const left = Math.floor(f.left * ratio + (f.width * ratio - width) / 2);
    const top = Math.floor(f.top * ratio + (f.height * ratio - height) / 2);
    Object.assign(screen.style, {
      width: width / ratio + "px", height: height / ratio + "px",
      left: left / ratio + "px", top: top / ratio + "px",
    });
  }

  // A window moved to a screen of another density changes the ratio without a resize.
  function followPixelRatio() {
    matchMedia("(resolution: " + window.devicePixelRatio + "dppx)")
      .addEventListener("change", () => {
        place();
        followPixelRatio();
      }, { once: true });
  }

  function chooseScale(by) {
    const fit = Math.min(Math.floor(fittingScale()), MAX_SCALE);
    const now = chosenScale ? Math.min(chosenScale, fit) : fit;
    const next = Math.max(1, Math.min(now + by, fit));
    chosenScale = next === fit ? 0 : next;
    saveSetting("scale", String(chosenScale));
    place();
  }

  function present(words, width, height, left, top, w, h) {
    if (width !== screen.width || height !== screen.height) {
      screen.width = width;
      screen.height = height;
      image = picture.createImageData(width, height);
      [left, top, w, h] = [0, 0, width, height];
      place();
    }
    const out = new Uint32Array(image.data.buffer);
    for (let y = top; y < top + h; y++) {
      for (let i = y * width + left, end = i + w; i < end; i++) {
        const p = words[i];
        out[i] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff);
      }
    }
    picture.putImageData(image, 0, 0, left, top, w, h);
  }

  function setCaption(caption) {
    document.title = caption;
  }

  // The game's mute (M, or the setting kept from an earlier visit), shown beside the picture.
  function showMuted(muted) {
    element("muted-button").hidden = !muted;
    place();
  }

  // Once, on a touch screen held upright, when the game can start: turned, the board is
  // larger. The line sits in the room below the picture, lets touches through and goes by
  // itself or at the first touch.
  function hintTurning() {
    const hint = element("turn-hint");
    if (!touchScreen.matches || stripSide() !== "bottom" || loadSetting("turn-hint")) return;
    saveSetting("turn-hint", "1");
    const f = frame();
    hint.style.top = Math.round(f.top + f.height + 8) + "px";
    hint.hidden = false;
    const go = () => { hint.hidden = true; };
    setTimeout(go, 6000);
    document.addEventListener("touchstart", go, { once: true, capture: true });
    window.addEventListener("resize", go, { once: true });
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }

  // ---- Giving the browser its turn ----

  // A message to ourselves comes back as soon as the browser has done what was waiting:
  // input, drawing, sound. setTimeout would wait at least 4 ms; it is for a rest, when the
  // game has nothing to do for a while and the browser may idle.
  const turn = new MessageChannel();
  let resumeGame = null;
  turn.port1.onmessage = () => resumeGame();

  function yieldToBrowser(restMs) {
    return new Promise(resolve => {
      if (restMs > 0) {
        setTimeout(resolve, restMs);
      } else {
        resumeGame = resolve;
        turn.port2.postMessage(null);
      }
    });
  }

  // ---- Input ----

  const events = [];
  let touching = false;

  // Keys press only while the game is in front (the mouse and touches cannot reach it
  // behind a cover or a box); releases always count, so that nothing stays held behind one.
  const gameInFront = () => !document.querySelector(".cover:not([hidden])") &&
                            !element("message").open;

  function pressAt(source, clientX, clientY) {
    const r = screen.getBoundingClientRect();
    const x = Math.floor((clientX - r.left) * screen.width / r.width);
    const y = Math.floor((clientY - r.top) * screen.height / r.height);
    const inside = x >= 0 && y >= 0 && x < screen.width && y < screen.height;
    events.push({ kind: PRESS, source, x: inside ? x : -1, y: inside ? y : -1 });
  }

  const release = source => events.push({ kind: RELEASE, source, x: 0, y: 0 });

  // The page's own controls take their clicks and touches; everywhere else is the game's.
  const onControl = target => target.closest("button, input, dialog, .cover");

  function listenToMouse() {
    document.addEventListener("mousedown", e => {
      if (onControl(e.target)) return;
      e.preventDefault(); // no text selection, no middle-button scrolling
      pressAt(e.button + 1, e.clientX, e.clientY);
    });
    window.addEventListener("mouseup", e => release(e.button + 1));
    document.addEventListener("contextmenu", e => e.preventDefault());
  }

  // Held while any finger is down: a second finger neither presses again nor releases.
  function listenToTouch() {
    const start = e => {
      if (onControl(e.target)) return;
      e.preventDefault(); // no mouse emulation, no zoom, no long-press menu
      if (!touching) {
        touching = true;
        pressAt(TOUCH, e.changedTouches[0].clientX, e.changedTouches[0].clientY);
      }
    };
    const end = e => {
      if (touching && e.touches.length === 0) {
        touching = false;
        release(TOUCH);
      }
    };
    document.addEventListener("touchstart", start, { passive: false });
    document.addEventListener("touchmove", e => e.preventDefault(), { passive: false });
    document.addEventListener("touchend", end);
    document.addEventListener("touchcancel", end);
  }

  function keySource(e) {
    if (e.key === " ") return KEY_SPACE;
    if (e.key === "Enter") return e.code === "NumpadEnter" ? KEY_KEYPAD_ENTER : KEY_ENTER;
    return 0;
  }

  function listenToKeys() {
    window.addEventListener("keydown", e => {
      const key = e.key.toLowerCase();
      const plain = !e.ctrlKey && !e.altKey && !e.metaKey;
      if (e.ctrlKey && (e.key === "=" || e.key === "+")) chooseScale(1);
      else if (e.ctrlKey && e.key === "-") chooseScale(-1);
      else if (plain && key === "f") toggleFullScreen();
      else if (!gameInFront()) return; // the box's or the cover's button takes Enter and Space
      else if (plain && key === "m") {
        if (!e.repeat) events.push({ kind: MUTE_KEY, source: 0, x: 0, y: 0 });
      } else if (plain && keySource(e)) {
        if (!e.repeat) events.push({ kind: PRESS, source: keySource(e), x: -1, y: -1 });
      } else return;
      e.preventDefault();
    });
    window.addEventListener("keyup", e => {
      if (keySource(e)) release(keySource(e));
    });
  }

  function letGoOfEverything() {
    touching = false;
    events.push({ kind: RELEASE_ALL, source: 0, x: 0, y: 0 });
  }

  // ---- Text ----

  // Sizes and places as the desktop's FreeType gives them, so that texts sit where they
  // do there: each glyph's advance rounded to a whole pixel, the ascent rounded up and the
  // descent down.
  const textCanvas = document.createElement("canvas");
  const text = textCanvas.getContext("2d", { willReadFrequently: true });
  const faces = new Map();

  // The face's ascent and descent in ems, measured at a size where rounding does not matter.
  function face(family) {
    if (!faces.has(family)) {
      text.font = '2048px "' + family + '"';
      const m = text.measureText("");
      faces.set(family, { ascent: m.fontBoundingBoxAscent / 2048,
                          descent: m.fontBoundingBoxDescent / 2048 });
    }
    return faces.get(family);
  }

  function use(family, size) {
    const f = face(family);
    text.font = size + 'px "' + family + '"';
    return { ascent: Math.ceil(f.ascent * size - 1e-6),
             descent: Math.floor(f.descent * size + 1e-6) };
  }

  // Rounded on FreeType's grid of 64ths, halves up.
  const wholePixels = x => Math.floor((Math.round(x * 64) + 32) / 64);

  function textWidth(family, size, line) {
    use(family, size);
    const glyphs = Array.from(line).map(c => text.measureText(c).width);
    const kerning = text.measureText(line).width - glyphs.reduce((a, b) => a + b, 0);
    return glyphs.reduce((a, b) => a + wholePixels(b), 0) + wholePixels(kerning);
  }

  function textHeight(family, size) {
    const f = use(family, size);
    return f.ascent + f.descent;
  }

  // Draws the line in white, its box's top at top: glyph by glyph on the whole pixels that
  // textWidth counts, with the kerning up to each glyph. Drawn at once, a line goes on
  // fractional advances, runs wider than the width measured for it and loses its end.
  function drawLine(family, size, line, width, height, top) {
    if (textCanvas.width < width || textCanvas.height < height) {
      textCanvas.width = Math.max(textCanvas.width, width);
      textCanvas.height = Math.max(textCanvas.height, height);
    }
    const f = use(family, size); // after any resize, which resets the context
    text.clearRect(0, 0, width, height);
    text.fillStyle = "#fff";
    text.textBaseline = "alphabetic";
    let pen = 0;
    let advances = 0;
    let drawn = "";
    for (const glyph of Array.from(line)) {
      const advance = text.measureText(glyph).width;
      drawn += glyph;
      advances += advance;
      text.fillText(glyph, pen + wholePixels(text.measureText(drawn).width - advances),
                    top + f.ascent);
      pen += wholePixels(advance);
    }
    return text.getImageData(0, 0, width, height).data;
  }

  // The rows of the line's ink above its box and below it. The desktop's SDL_ttf draws a
  // line on a picture as tall as its ink, never shorter than the box, so that a descender
  // or a bracket's foot below the face's descent is drawn whole; the box stays where it is.
  function textInk(family, size, line) {
    const width = textWidth(family, size, line);
    const box = textHeight(family, size);
    const margin = Math.ceil(size);
    const height = box + 2 * margin;
    if (width <= 0) return { above: 0, below: 0 };
    const rgba = drawLine(family, size, line, width, height, margin);
    const inked = row => {
      for (let i = (row * width + 0) * 4 + 3, end = i + width * 4; i < end; i += 4)
        if (rgba[i]) return true;
      return false;
    };
    let first = 0;
    while (first < height && !inked(first)) ++first;
    let last = height - 1;
    while (last >= first && !inked(last)) --last;
    if (first > last) return { above: 0, below: 0 };
    return { above: Math.max(0, margin - first), below: Math.max(0, last + 1 - margin - box) };
  }

  // The line's coverage in a width x height mask, its box's top at row top.
  function textMask(family, size, line, width, height, top = 0) {
    const mask = new Uint8Array(width * height);
    if (width <= 0 || height <= 0) return mask;
    const rgba = drawLine(family, size, line, width, height, top);
    for (let i = 0; i < mask.length; i++) mask[i] = rgba[4 * i + 3];
    return mask;
  }

  // ---- Boxes over the game ----

  function messageBox(caption, body) {
    console.error(caption + ": " + body);
    const box = element("message");
    element("message-caption").textContent = caption;
    element("message-text").textContent = body;
    box.showModal();
    return new Promise(resolve => box.addEventListener("close", resolve, { once: true }));
  }

  // The start button belongs to the first screen's cover, though it sits in the strip.
  function cover(id, message) {
    for (const c of document.querySelectorAll(".cover")) c.hidden = c.id !== id;
    element("start-button").hidden = id !== "start";
    if (message !== undefined) element(id + "-text").textContent = message;
    place();
  }

  function fail(message, detail) {
    console.error(message + (detail ? " (" + detail + ")" : ""));
    cover("failure", message);
  }

  // The game's last picture goes, so that the page's words are not over the game's.
  function endProgram(status) {
    console.log("The game ended with status " + status + ".");
    screen.hidden = true;
    cover("ended");
  }

  // The sound waits for the player's first gesture, as browsers require. The sound's side
  // gives its resume function here; it runs inside that gesture, or at once if it is past.
  let soundUnlocked = false;
  const soundResumers = [];

  function onSoundUnlock(resume) {
    soundResumers.push(resume);
    if (soundUnlocked) resumeSound(resume);
  }

  function unlockSound() {
    soundUnlocked = true;
    for (const resume of soundResumers) resumeSound(resume);
  }

  // The sound's side throws when the browser gives it nothing to play on (no Web Audio, an
  // audio context refused): the game plays on in silence, and the page says so once.
  function resumeSound(resume) {
    try {
      resume();
    } catch (e) {
      const note = element("silent-text");
      if (!note.hidden) return;
      console.warn("The game plays without sound: " + e.message);
      note.hidden = false;
      place();
    }
  }

  // ---- A stage file of the player's ----

  // The chosen file waits in the browser's database while the page starts the game over.
  function stageStore(mode, work) {
    return new Promise((resolve, reject) => {
      const opening = indexedDB.open("lanzette", 1);
      opening.onupgradeneeded = () => opening.result.createObjectStore("stage");
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => {
        const done = opening.result.transaction("stage", mode);
        const request = work(done.objectStore("stage"));
        done.oncomplete = () => resolve(request.result);
        done.onerror = () => reject(done.error);
      };
    });
  }

  async function chooseStageFile(file) {
    try {
      const bytes = new Uint8Array(await file.slice(0, STAGE_FILE_LIMIT).arrayBuffer());
      await stageStore("readwrite", store => store.put({ name: file.name, bytes }, "chosen"));
      location.reload();
    } catch (e) {
      fail(_("ステージファイルを読めませんでした。"), e.message);
    }
  }

  // Taken once: a reload afterwards plays the game's own stages again.
  async function takeChosenStageFile() {
    try {
      if (!window.indexedDB) return null;
      const chosen = await stageStore("readonly", store => store.get("chosen"));
      if (chosen) await stageStore("readwrite", store => store.delete("chosen"));
      return chosen || null;
    } catch (e) {
      console.warn("The browser's storage cannot be read (" + e.message + "): no stage file" +
                   " of the player's; the game plays its own stages.");
      return null;
    }
  }

  function listenForStageFiles() {
    const chooser = element("stage-chooser");
    element("stage-button").addEventListener("click", () => chooser.click());
    chooser.addEventListener("change", () => {
      if (chooser.files.length) chooseStageFile(chooser.files[0]);
    });
    document.addEventListener("dragover", e => e.preventDefault());
    document.addEventListener("drop", e => {
      e.preventDefault();
      if (e.dataTransfer.files.length) chooseStageFile(e.dataTransfer.files[0]);
    });
  }

  // ---- Start ----

  // The service worker keeps the whole site, so that the game starts and plays offline.
  function keepForOffline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("service_worker.js")
      .catch(e => console.warn("The game will not start offline: " + e.message));
  }

  function showTexts() {
    document.documentElement.lang = language;
    for (const [id, words] of Object.entries(WORDS)) element(id).textContent = _(words);
  }

  // Resolves when the program runs; an abort before that is a failed download.
  function loadProgram() {
    return new Promise((resolve, reject) => {
      let running = false;
      window.Module = {
        print: line => console.log(line),
        printErr: line => console.error(line),
        onAbort: reason => {
          if (running) fail(_("ゲームが止まりました。"), String(reason));
          else reject(new Error(String(reason)));
        },
        onRuntimeInitialized: () => {
          running = true;
          resolve();
        },
      };
      const script = document.createElement("script");
      script.src = PROGRAM;
      script.onerror = () => reject(new Error(PROGRAM + " could not be loaded"));
      document.body.append(script);
    });
  }

  async function start() {
    showTexts();
    if (typeof WebAssembly !== "object") {
      fail(_("このブラウザーは WebAssembly を使えないため、ゲームを動かせません。"));
      return;
    }
    place();
    window.addEventListener("resize", place);
    followPixelRatio();
    listenToMouse();
    listenToTouch();
    listenToKeys();
    listenForStageFiles();
    window.addEventListener("blur", letGoOfEverything);
    document.addEventListener("visibilitychange", () => {
      if (document.hidden) letGoOfEverything();
    });
    element("full-screen-button").addEventListener("click", toggleFullScreen);
    element("muted-button").addEventListener("click", () => {
      events.push({ kind: MUTE_KEY, source: 0, x: 0, y: 0 });
    });
    for (const id of ["failure-button", "ended-button"])
      element(id).addEventListener("click", () => location.reload());
    element("start-button").addEventListener("click", () => {
      unlockSound();
      cover(null);
    });
    try {
      Page.stageFile = await takeChosenStageFile();
      const loaded = await Promise.all(['16px "Lanzette Gothic"', '16px "URW Gothic"']
                                         .map(f => document.fonts.load(f)));
      if (loaded.some(f => f.length === 0)) throw new Error("a font could not be loaded");
      await loadProgram();
      keepForOffline();
      element("start-text").textContent = _("クリックかタップで始めます（音が出ます）");
      element("start-button").disabled = false;
      place();
      hintTurning();
      element("start-button").focus();
    } catch (e) {
      fail(_("ゲームを読み込めませんでした。接続を確かめて、ページを読み込み直してください。"),
           e.message);
    }
  }

  return {
    start, present, yieldToBrowser, loadSetting, saveSetting, messageBox, endProgram,
    onSoundUnlock, setCaption, showMuted, textWidth, textHeight, textInk, textMask,
    language: () => language,
    nextEvent: () => events.shift(),
    stageFile: null,
  };
})();

globalThis.Page = Page;
Page.start();
