// Drives the web media device through the sound channel's commands in a headless browser and
// listens to what comes out. tests/web/sound_device_test.py loads the page, clicks it when
// testState is 'gesture', and reads testFailures and testNotes when testState is 'done'.
// With ?decode=aac or ?decode=none, tests/web/decode_double.js makes the browser one that
// decodes no Opus, or none of the music.
'use strict';

const MEDIA_UNKNOWN_COMMAND = 1;
const MEDIA_NOT_OPEN = 2;
const MEDIA_ALIAS_IN_USE = 3;
const MEDIA_UNREADABLE_FILE = 5;
const SND_ASYNC = 1;
const SND_NODEFAULT = 2;
const RATE = 48000;
// Heard: well above the codec's noise; silent: nothing at all, as after a mute or a close.
const HEARD = 0.01;
const SILENT = 1e-6;
// Off from the expected samples by no more than float rounding.
const SAME = 1e-6;

const MUSIC = ['osouji.mid', 'sagittarius.mid', 'Ss1___03.mid', 'Sn3___13.mid', 'Sb_bg_04.mid',
               'wish-a.mid', 'junbi.mid', 'クリスマスなんて嫌いだ.mid', 'zannen.mid',
               'fanfare1.mid'].map((name) => 'sound/' + name);
const EFFECTS = ['WAVE24.wav', 'WAVE21.wav'].map((name) => 'sound/' + name);
const PIECES = MUSIC.concat(EFFECTS);
const MODE = window.decodeDouble.mode;
// The decoded sound that the page may hold, in bytes.
const DECODED_LIMIT = 48 * 1024 * 1024;
const FANFARE = 'sound/fanfare1.mid';
const CRASH = 'sound/WAVE24.wav';
const SLIDE = 'sound/WAVE21.wav';

window.testState = 'starting';
window.testFailures = [];
window.testNotes = [];

// The console's errors, for what the page says of sound that it cannot play.
const errors = [];
const consoleError = console.error;
console.error = function(...parts) {
  errors.push(parts.join(' '));
  consoleError.apply(console, parts);
};

function check(ok, what) {
  (ok ? window.testNotes : window.testFailures).push(what);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function busy(ms) {
  const until = performance.now() + ms;
  while (performance.now() < until) {}
}

const send = (command) => Module.ccall('test_send', 'number', ['string'], [command]);
const execute = (command) => Module.ccall('test_execute', null, ['string'], [command]);
const playSound = (path, flags) => Module.ccall('test_play_sound', null, ['string', 'number'], [path, flags]);
const setLoop = (on) => Module.ccall('test_set_loop', null, ['number'], [on ? 1 : 0]);
const setMuted = (on) => Module.ccall('test_set_muted', null, ['number'], [on ? 1 : 0]);
const length = () => Module.ccall('test_length', 'number', [], []);
const open = (path) => send('open ' + path + ' alias bgm');
const piece = (path) => lanzetteSound.pieces[path];
const frames = (path) => piece(path).manifest.end + piece(path).manifest.tail;

// Resolves when the piece's sound is decoded (or cannot be), the page polling on meanwhile.
async function decoded(path, looping) {
  const asked = performance.now();
  while (!piece(path).buffer && !piece(path).silent && performance.now() - asked < 20000)
    await poll(5, looping);
  return piece(path).buffer !== null;
}

// Opens a piece and waits until it is decoded: the piece open on the alias is held decoded.
async function openDecoded(path) {
  check(open(path) === 0, 'opened ' + path);
  check(await decoded(path, false), path + ' is decoded once opened');
}

function status() {
  const result = send('status bgm mode');
  return result === 0 ? Module.ccall('test_reply', 'string', [], []).slice(0, 7) : 'error ' + result;
}

// The sound channel's poll for a while: a piece found ended starts over when it loops.
async function poll(ms, looping) {
  const restarts = [];
  const until = performance.now() + ms;
  while (performance.now() < until) {
    if (status() !== 'playing' && looping) {
      execute('seek bgm to start');
      execute('play bgm notify');
      restarts.push(performance.now());
    }
    await sleep(1);
  }
  return restarts;
}

// The log since a mark, with repeats of a command counted as one.
function logSince(mark) {
  return lanzetteSound.commands.slice(mark).map((entry) => entry.command + ' -> ' + entry.result);
}

function sameList(actual, expected, what) {
  const same = actual.length === expected.length && actual.every((line, i) => line === expected[i]);
  check(same, what + (same ? '' : ': ' + JSON.stringify(actual) + ' instead of ' + JSON.stringify(expected)));
}

// ---- Listening ----

let meter = null;
const peaks = [];
let recorded = null;

async function listen() {
  const context = lanzetteSound.context;
  await context.audioWorklet.addModule('meter_worklet.js');
  meter = new AudioWorkletNode(context, 'meter', {numberOfOutputs: 1, outputChannelCount: [1]});
  meter.port.onmessage = (event) => {
    if (event.data.peaks) peaks.push(...event.data.peaks);
    if (event.data.recorded) recorded = {samples: event.data.recorded};
  };
  lanzetteSound.output.connect(meter);
  meter.connect(context.destination);
}

const frameNow = () => Math.round(lanzetteSound.context.currentTime * RATE);

function loudest(fromFrame, toFrame) {
  let peak = 0;
  for (const block of peaks)
    if (block.frame >= fromFrame && block.frame < toFrame) peak = Math.max(peak, block.peak);
  return peak;
}

// The loudest sound over the next ms, and the poll going on meanwhile.
async function hear(ms, looping) {
  const from = frameNow();
  await poll(ms, looping);
  await sleep(50);
  return loudest(from, from + Math.round(ms / 1000 * RATE));
}

function record(seconds) {
  recorded = null;
  meter.port.postMessage({record: Math.round(seconds * RATE)});
}

// What the piece sounds like from its start on the first channel: each round in turn, the
// ring-out after each end sounding over the next round, up to count samples.
function expectedRounds(path, count, rounds) {
  const data = piece(path).buffer.getChannelData(0), ringOut = piece(path).ringOut[0];
  const end = piece(path).endFrame;
  const once = (n) => (n < end ? data[n] : n - end < ringOut.length ? ringOut[n - end] : 0);
  const expected = new Float64Array(count);
  for (let n = 0; n < count; ++n)
    for (let round = 0; round < rounds && n - round * end >= 0; ++round) expected[n] += once(n - round * end);
  return expected;
}

// Finds where the expected sound begins in the recording and how far they ever differ. The
// piece sounds from where its clock stands when its source starts, up to a millisecond in;
// AAC's first frames carry a little noise, so the first sound heard may be up to that late.
const JOINED = RATE / 1000;
function compare(samples, expected) {
  const first = (array) => array.findIndex((sample) => Math.abs(sample) > 1e-3);
  const guess = first(samples) - first(expected);
  let best = {shift: -1, worst: Infinity, at: -1};
  for (let shift = Math.max(0, guess - JOINED); shift <= guess + 2; ++shift) {
    let worst = 0, at = -1;
    for (let n = JOINED; shift + n < samples.length && n < expected.length; ++n) {
      const off = Math.abs(samples[shift + n] - expected[n]);
      if (off > worst) {
        worst = off;
        at = n;
      }
    }
    if (worst < best.worst) best = {shift: shift, worst: worst, at: at};
  }
  return best;
}

async function recordPiece(path, loop, seconds, midway) {
  setLoop(loop);
  await sleep(100); // the fade of whatever played before
  const mark = lanzetteSound.commands.length;
  await openDecoded(path);
  record(seconds);
  await sleep(20);
  check(send('play bgm notify') === 0, 'played ' + path);
  const started = performance.now();
  const end = length() * 1000;
  await midway(started, end);
  while (!recorded) await poll(50, loop);
  const rounds = loop ? Math.ceil(seconds * 1000 / end) : 1;
  const result = compare(recorded.samples, expectedRounds(path, recorded.samples.length, rounds));
  execute('stop bgm');
  execute('close bgm');
  return {result: result, mark: mark, end: end};
}

// ---- Before the first gesture ----

async function beforeGesture() {
  Module.ccall('test_prepare', null, ['string'], [PIECES.join('\n') + '\n']);
  const asked = performance.now();
  while (!Module.ccall('test_prepared', 'number', [], []) && performance.now() - asked < 60000) await sleep(20);
  check(Module.ccall('test_prepared', 'number', [], []) === 1,
        'every piece known (its manifest in) in ' + Math.round(performance.now() - asked) + ' ms');
  // The effects are decoded at once; the music waits until it is opened.
  const effects = () => EFFECTS.every((path) => piece(path).buffer);
  while (!effects() && performance.now() - asked < 60000) await sleep(20);
  check(effects(), 'the effects decoded in ' + Math.round(performance.now() - asked) + ' ms');
  await sleep(500);
  check(MUSIC.every((path) => !piece(path).buffer && piece(path).bytes),
        'the music is held compressed, none of it decoded');
  check(lanzetteSound.context === null, 'no audio output before the first gesture');

  const errors = [
    ['status bgm mode', MEDIA_NOT_OPEN], ['play bgm notify', MEDIA_NOT_OPEN],
    ['stop bgm', MEDIA_NOT_OPEN], ['close bgm', MEDIA_NOT_OPEN],
    ['seek bgm to start', MEDIA_NOT_OPEN], ['play bgm', MEDIA_UNKNOWN_COMMAND],
    ['open sound/missing.mid alias bgm', MEDIA_UNREADABLE_FILE],
    ['open sound/WAVE24.wav.json alias bgm', MEDIA_UNREADABLE_FILE],
    ['open ' + CRASH + ' alias music', MEDIA_UNKNOWN_COMMAND],
  ];
  for (const [command, code] of errors) check(send(command) === code, '"' + command + '" fails with ' + code);

  // A piece that plays once, with no sound yet: it still ends on time.
  setLoop(false);
  let mark = lanzetteSound.commands.length;
  check(open(CRASH) === 0 && status() === 'stopped', 'an open piece stands still until played');
  check(Math.abs(length() - 0.9) < 1e-9, 'the crash lasts 0.9 s: ' + length());
  // Timed from before the play and to after the status that found it ended: the device's own
  // clock starts inside the play and reads inside the status.
  const started = performance.now();
  check(send('play bgm notify') === 0, 'play');
  while (status() === 'playing' && performance.now() - started < 3000) await sleep(1);
  const took = performance.now() - started;
  check(took >= 900 && took < 1000, 'the crash played for ' + Math.round(took) + ' ms, without a gesture');
  check(open(CRASH) === MEDIA_ALIAS_IN_USE, 'the ended piece holds the alias');
  check(status() === 'stopped', 'and stays ended');
  execute('stop bgm');
  execute('close bgm');
  check(status() === 'error ' + MEDIA_NOT_OPEN && length() === -1, 'close lets the alias go');
  sameList(logSince(mark), [
    'open ' + CRASH + ' alias bgm -> 0', 'status bgm mode -> 0', 'play bgm notify -> 0',
    'status bgm mode -> 0', 'open ' + CRASH + ' alias bgm -> ' + MEDIA_ALIAS_IN_USE,
    'status bgm mode -> 0', 'stop bgm -> 0', 'close bgm -> 0', 'status bgm mode -> ' + MEDIA_NOT_OPEN,
  ], 'the command log of a piece played once');

  // A looping piece sounding when the gesture comes.
  setLoop(true);
  check(open(FANFARE) === 0 && send('play bgm notify') === 0, 'the fanfare loops before the gesture');
}

// ---- After it ----

async function afterGesture() {
  const context = lanzetteSound.context;
  const asked = performance.now();
  while (context.state !== 'running' && performance.now() - asked < 3000) await poll(10, true);
  check(context.state === 'running', 'the gesture let the sound out: ' + context.state);
  await listen();
  check(await hear(400, true) > HEARD, 'the looping fanfare joins in where it has come to');
  execute('stop bgm');
  execute('close bgm');

  // Seamless to the sample: one round, its end found late by a poll held up by busy work,
  // and on through the buffer's loop back to the end of the ring-out.
  let late = [];
  const looped = await recordPiece(FANFARE, true, 8.9, async (started, end) => {
    const restarts = await poll(end - 60, true);
    busy(started + end + 120 - performance.now());
    late = restarts.concat(await poll(200, true)).map((at) => Math.round(at - started - end));
  });
  check(late.length === 1 && late[0] >= 120, 'the channel found the end once, late by ' + late.join(', ') + ' ms');
  check(looped.result.worst < SAME, 'the looping fanfare sounds round after round, each ring-out over the next start, ' +
        'to the sample: ' + JSON.stringify(looped.result));
  const log = logSince(looped.mark);
  const seek = log.indexOf('seek bgm to start -> 0');
  check(seek > 0 && log[seek - 1] === 'status bgm mode -> 0' && log[seek + 1] === 'play bgm notify -> 0' &&
        log[seek + 2] === 'status bgm mode -> 0',
        'the command log of a restart: status, seek, play, status: ' + JSON.stringify(log));

  // Once, after it looped: the ring-out alone after the end, and no second round.
  const once = await recordPiece(FANFARE, false, 5.5, (started, end) => poll(end + 100, false));
  check(once.result.worst < SAME, 'the fanfare played once rings out and stops: ' + JSON.stringify(once.result));

  setLoop(true);
  await openDecoded(FANFARE);
  send('play bgm notify');
  setMuted(true);
  await poll(50, true);
  const muted = await hear(200, true);
  setMuted(false);
  await poll(50, true);
  const unmuted = await hear(200, true);
  check(muted < SILENT && unmuted > HEARD, 'mute silences the playing piece: ' + muted + ', then ' + unmuted);
  execute('stop bgm');
  execute('close bgm');
  await sleep(50);
  check(await hear(200, false) < SILENT, 'close silences it');

  const mark = lanzetteSound.commands.length;
  let asked_ = performance.now();
  playSound(SLIDE, SND_ASYNC | SND_NODEFAULT);
  const returned = performance.now() - asked_;
  check(returned < 50, 'the asynchronous wave returns at once: ' + returned.toFixed(1) + ' ms');
  check(await hear(300, false) > HEARD, 'and is heard');
  check(status() === 'error ' + MEDIA_NOT_OPEN, 'the wave player leaves the alias alone');
  await sleep(400);
  check(await hear(200, false) < SILENT, 'and ends');

  const from = frameNow();
  asked_ = performance.now();
  playSound(CRASH, SND_NODEFAULT);
  const waited = performance.now() - asked_;
  await sleep(100);
  check(waited >= 900 && waited < 1100, 'the synchronous wave returns when it has ended: ' + Math.round(waited) + ' ms');
  check(loudest(from, from + 0.9 * RATE) > HEARD, 'and is heard while it waits');
  sameList(logSince(mark), [
    'wave ' + SLIDE + ' 3 -> 0', 'status bgm mode -> ' + MEDIA_NOT_OPEN, 'wave ' + CRASH + ' 2 -> 0',
  ], 'the command log of the wave player');
}

// Every piece of music in turn, as the game goes from one to the next, the title's again at
// the end: each is decoded when it is asked to sound, to its manifest's frames, and joins in;
// pieces no longer open are let go, the longest unused first, so that the decoded sound held
// stays within the limit; a piece played again right after its close is still held and sounds
// at once.
async function sequence() {
  let most = 0;
  const order = MUSIC.concat(['sound/junbi.mid']);
  setLoop(true);
  for (const path of order) {
    check(open(path) === 0 && send('play bgm notify') === 0, 'opened and played ' + path);
    const asked = performance.now();
    const wasDecoded = piece(path).buffer !== null;
    while (!piece(path).buffer && !piece(path).silent && performance.now() - asked < 20000) {
      most = Math.max(most, lanzetteSound.decodedBytes());
      await poll(2, true);
    }
    const took = performance.now() - asked;
    const buffer = piece(path).buffer;
    check(!wasDecoded && buffer && buffer.sampleRate === RATE && buffer.length === frames(path),
          path + ' decoded when asked to sound, in ' + Math.round(took) + ' ms, to the frames its ' +
          'manifest gives: ' + (buffer && buffer.length) + ' of ' + frames(path));
    check(status() === 'playing', path + ' plays on meanwhile');
    const heard = await hear(300, true);
    check(heard > HEARD, path + ' joins in: ' + heard);
    if (MODE === 'aac' && buffer) {
      // Trimmed by the decoder or by the page, the same frames as Chromium's own decode.
      const data = buffer.getChannelData(0), real = window.decodeDouble.aac.at(-1);
      const end = piece(path).endFrame;
      let off = 0;
      for (let n = 0; n < end; ++n) off = Math.max(off, Math.abs(data[n] - real[n]));
      check(piece(path).files[0].file.endsWith('.m4a') && off === 0,
            path + ' sounds through AAC, as Chromium decodes it: ' + off);
    }
    most = Math.max(most, lanzetteSound.decodedBytes());
    execute('stop bgm');
    execute('close bgm');
  }
  check(most <= DECODED_LIMIT, 'the decoded sound held stays within ' + DECODED_LIMIT / 2 ** 20 +
        ' MiB: at most ' + (most / 2 ** 20).toFixed(1) + ' MiB');
  check(!piece(order[0]).buffer, order[0] + ', the longest unused, was let go');
  const again = order[order.length - 1];
  check(piece(again).buffer !== null && open(again) === 0 && send('play bgm notify') === 0,
        again + ' played again after its close is still held');
  const heard = await hear(300, true);
  check(heard > HEARD, 'and sounds at once: ' + heard);
  execute('stop bgm');
  execute('close bgm');
}

// No piece of music decodes: each still opens, plays and ends on time in silence, the console
// says so once for each piece, and the effects still sound.
async function silentRun() {
  const context = lanzetteSound.context;
  const asked = performance.now();
  while (context.state !== 'running' && performance.now() - asked < 3000) await poll(10, true);
  await listen();
  execute('stop bgm');
  execute('close bgm');
  setLoop(false);
  for (const round of [1, 2]) {
    for (const path of MUSIC) {
      check(open(path) === 0 && send('play bgm notify') === 0 && status() === 'playing',
            path + ' opens and plays, round ' + round);
      const heard = await hear(150, false);
      check(heard < SILENT && piece(path).silent, path + ' plays in silence: ' + heard);
      execute('stop bgm');
      execute('close bgm');
    }
  }
  const started = performance.now();
  open(FANFARE);
  send('play bgm notify');
  while (status() === 'playing' && performance.now() - started < 10000) await sleep(1);
  const took = performance.now() - started;
  check(Math.abs(took - length() * 1000) < 100, 'the silent fanfare ends on time: ' +
        Math.round(took) + ' ms of ' + Math.round(length() * 1000));
  execute('close bgm');
  for (const path of PIECES) {
    const told = errors.filter((line) => line.includes(path + ' cannot be decoded')).length;
    check(told === (MUSIC.includes(path) ? 1 : 0), path + ' is told of ' + told + ' times');
  }
  playSound(CRASH, SND_ASYNC | SND_NODEFAULT);
  check(await hear(300, false) > HEARD, 'the effects still sound');
}

let clicked = false;

async function run() {
  try {
    await beforeGesture();
    window.testState = 'gesture';
    const asked = performance.now();
    while (!clicked && performance.now() - asked < 10000) await poll(10, true);
    check(clicked, 'the page was clicked');
    if (MODE === 'none') {
      await silentRun();
    } else {
      await afterGesture();
      await sequence();
      if (MODE === 'aac')
        check(window.decodeDouble.decodes.ogg > 0 && window.decodeDouble.decodes.mp4 > 0,
              'Opus was tried and AAC decoded: ' + JSON.stringify(window.decodeDouble.decodes));
    }
  } catch (error) {
    check(false, 'the test broke: ' + error + '\n' + error.stack);
  }
  window.testState = 'done';
}

document.addEventListener('click', () => {
  lanzetteSound.unlock();
  clicked = true;
});

var Module = {onRuntimeInitialized: run};
