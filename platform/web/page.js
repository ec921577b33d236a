"use strict";
// The page around the game. It shows the pictures that the game presents, queues the
// player's input for it, draws texts with the page's faces, keeps settings in the
// browser's storage and puts up message boxes. No rule of the game lives here: the game
// (lanzette.js, lanzette.wasm) reaches this through page_library.js, as page.h declares.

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

  function languages() {
    const asked = new URLSearchParams(location.search).get("lang");
    if (asked) return [asked];
    return navigator.languages && navigator.languages.length ? [...navigator.languages]
                                                             : [navigator.language || "ja"];
  }

  // As the game picks its own: the first language with a catalogue, else Japanese.
  const language = languages().map(l => l.toLowerCase().split("-")[0])
                              .find(l => l === "ja" || l in PAGE_TEXTS) || "ja";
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
  };

  // ---- Settings ----

  function loadSetting(name) {
    try {
      return localStorage.getItem(SETTING_PREFIX + name);
    } catch (e) {
      return null; // storage switched off: every setting is at its default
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

  // 0: the largest whole scale that fits; else the player's choice, while it fits.
  let chosenScale = Number(loadSetting("scale")) || 0;

  function fittingScale() {
    const ratio = window.devicePixelRatio || 1;
    const width = document.documentElement.clientWidth * ratio;
    const height = document.documentElement.clientHeight * ratio;
    const fit = Math.min(width / PICTURE_WIDTH, height / PICTURE_HEIGHT);
    // Below 1 nothing whole fits; show it all, if less sharp.
    return fit < 1 ? fit : Math.min(Math.floor(fit), MAX_SCALE);
  }

  // Whole device pixels for every picture pixel, and the picture's corner on a whole device
  // pixel too, so that every pixel is a sharp square of the same size.
  function place() {
    const ratio = window.devicePixelRatio || 1;
    const fit = fittingScale();
    const scale = chosenScale && fit >= 1 ? Math.min(chosenScale, fit) : fit;
    const width = screen.width * scale;
    const height = screen.height * scale;
    const left = Math.floor((document.documentElement.clientWidth * ratio - width) / 2);
    const top = Math.floor((document.documentElement.clientHeight * ratio - height) / 2);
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
    const fit = Math.floor(fittingScale());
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

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }

  // ---- Giving the browser its turn ----

  // A message to ourselves comes back as soon as the browser has done what was waiting:
  // input, drawing, sound. setTimeout would wait at least 4 ms.
  const turn = new MessageChannel();
  let resumeGame = null;
  turn.port1.onmessage = () => resumeGame();

  function yieldToBrowser() {
    return new Promise(resolve => {
      resumeGame = resolve;
      turn.port2.postMessage(null);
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

  function textMask(family, size, line, width, height) {
    const mask = new Uint8Array(width * height);
    if (width <= 0 || height <= 0) return mask;
    if (textCanvas.width < width || textCanvas.height < height) {
      textCanvas.width = Math.max(textCanvas.width, width);
      textCanvas.height = Math.max(textCanvas.height, height);
    }
    const f = use(family, size); // after any resize, which resets the context
    text.clearRect(0, 0, width, height);
    text.fillStyle = "#fff";
    text.textBaseline = "alphabetic";
    // Glyph by glyph on the whole pixels that textWidth counts, with the kerning up to each
    // glyph: drawn at once, a line goes on fractional advances, runs wider than the width
    // measured for it and loses its end.
    let pen = 0;
    let advances = 0;
    let drawn = "";
    for (const glyph of Array.from(line)) {
      const advance = text.measureText(glyph).width;
      drawn += glyph;
      advances += advance;
      text.fillText(glyph, pen + wholePixels(text.measureText(drawn).width - advances), f.ascent);
      pen += wholePixels(advance);
    }
    const rgba = text.getImageData(0, 0, width, height).data;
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

  function cover(id, message) {
    for (const c of document.querySelectorAll(".cover")) c.hidden = c.id !== id;
    if (message !== undefined) element(id + "-text").textContent = message;
  }

  function fail(message, detail) {
    console.error(message + (detail ? " (" + detail + ")" : ""));
    cover("failure", message);
  }

  function endProgram(status) {
    console.log("The game ended with status " + status + ".");
    cover("ended");
  }

  // The sound waits for the player's first gesture, as browsers require. The sound's side
  // gives its resume function here; it runs inside that gesture, or at once if it is past.
  let soundUnlocked = false;
  const soundResumers = [];

  function onSoundUnlock(resume) {
    soundResumers.push(resume);
    if (soundUnlocked) resume();
  }

  function unlockSound() {
    soundUnlocked = true;
    for (const resume of soundResumers) resume();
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
    if (!window.indexedDB) return null;
    try {
      const chosen = await stageStore("readonly", store => store.get("chosen"));
      if (chosen) await stageStore("readwrite", store => store.delete("chosen"));
      return chosen || null;
    } catch (e) {
      console.warn("No stage file of the player's could be read: " + e.message);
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
      element("start-button").focus();
    } catch (e) {
      fail(_("ゲームを読み込めませんでした。接続を確かめて、ページを読み込み直してください。"),
           e.message);
    }
  }

  return {
    start, present, yieldToBrowser, languages, loadSetting, saveSetting, messageBox,
    endProgram, onSoundUnlock, textWidth, textHeight, textMask,
    nextEvent: () => events.shift(),
    stageFile: null,
  };
})();

Page.start();
