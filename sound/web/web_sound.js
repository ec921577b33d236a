// The browser's side of the web media device (sound/web/media_device.cpp), passed to emcc with
// --js-library. It fetches every piece up front, keeps it compressed, and decodes a piece only
// while it is wanted, playing it through Web Audio.
// Time is kept by the device on the page's clock (performance.now()): a voice is a piece with
// the moment its round began, and it sounds from wherever that clock has reached. So the
// game's pace never waits for sound: before the page's first gesture, or while a piece is
// still decoding, a voice is silent, and it joins in at its place as soon as it can.
//
// Decoded, the pieces would take over 200 MiB beside the program, more than phone browsers
// let a tab hold: the pieces on the voices, the piece open on the alias and the short effects
// stay decoded, and so do the pieces last wanted while all of it fits in a budget, so that a
// piece played again soon (a stage's music after a crash) sounds at once. A piece let go is
// decoded again from its compressed bytes when it is wanted again.
//
// Each piece comes as Ogg Opus and as AAC in MP4 (Safari before 18.4 decodes no Opus): the
// browser decodes what it can, the Opus first; a piece that it cannot decode at all stays
// silent and keeps its time, and the console says so once.
//
// The page calls lanzetteSound.unlock() from its first gesture handler (click, touchend,
// keydown). It throws when the browser gives the sound nothing to play on (no Web Audio, an
// audio context refused): the game plays on in silence, and nothing more is decoded.
// lanzetteSound.output is the node that everything passes through, after the mute, for
// whoever wants to listen in; lanzetteSound.commands is the log of the device's commands;
// lanzetteSound.decodedBytes() is what the decoded sound takes.

var LibraryLanzetteSound = {
  $lanzetteSound__postset: 'globalThis.lanzetteSound = lanzetteSound;',
  $lanzetteSound: {
    // The music is rendered at Opus's rate; decoding and playing at it keeps every frame where
    // the renderer put it.
    rate: 48000,
    // A cut piece fades out over this, so that a stop does not click.
    fadeSeconds: 0.01,
    // Entries kept in the command log; a command repeated with the same result counts up.
    logLength: 1000,
    // Pieces up to this long stay decoded once decoded: the effects, which the game sounds at
    // once, with no open before them; together they take well under 1 MiB.
    shortSeconds: 2,
    // Frames that a resampled file may come short by.
    resamplingSlack: 2,
    // The decoded sound held, at most: the pieces wanted now, and as many of those last wanted
    // as fit beside them.
    budgetBytes: 48 * 1024 * 1024,

    context: null,
    output: null,
    decoder: null,
    // Set when no sound can be played: nothing is decoded then.
    silent: false,
    muted: false,
    // Per path: its manifest, its files to try in turn, the compressed bytes of the one being
    // tried, its decoded buffer while wanted, and the ring-out after its end.
    pieces: {},
    // Pieces whose manifests are still being fetched.
    pending: 0,
    // Pieces wanted and waiting for their turn to be decoded, and the one decoding.
    waiting: [],
    decoding: null,
    // The piece open on the alias, sounding or not.
    opened: null,
    // Counts the times pieces were found wanted: a piece's usedAt is the last of them.
    uses: 0,
    // The alias and the wave player: {piece, startedMs, loop, source, gain}.
    voices: [null, null],
    commands: [],

    unlock: function() {
      var self = lanzetteSound;
      if (!self.context) {
        try {
          self.context = self.newContext();
        } catch (error) {
          self.silent = true;
          self.waiting = [];
          throw error;
        }
        self.output = self.context.createGain();
        self.output.gain.value = self.muted ? 0 : 1;
        self.output.connect(self.context.destination);
        self.context.onstatechange = function() {
          // A suspended context holds its sources back: they would come out late. They are
          // dropped, and started again where their clocks stand when it runs again.
          if (self.context.state === 'running') self.join(); else self.drop();
        };
      }
      if (self.context.state === 'running') self.join(); else self.context.resume();
    },

    // At the rate of the music where the browser can; a context refused throws.
    newContext: function() {
      var Context = globalThis.AudioContext || globalThis.webkitAudioContext;
      if (!Context) throw new Error('this browser has no Web Audio');
      try {
        return new Context({latencyHint: 'interactive', sampleRate: lanzetteSound.rate});
      } catch (error) {
        return new Context();
      }
    },

    setMuted: function(muted) {
      var self = lanzetteSound;
      self.muted = muted;
      if (self.output) self.output.gain.value = muted ? 0 : 1;
    },

    // A piece is known once its manifest is in (pending counts those still coming): it can be
    // opened and timed. Its first file is fetched at once; it is decoded when wanted.
    load: function(path) {
      var self = lanzetteSound;
      if (self.pieces[path]) return;
      var piece = self.pieces[path] = {path: path, manifest: null, files: [], bytes: null,
                                       buffer: null, failed: false, silent: false, why: []};
      var folder = path.slice(0, path.lastIndexOf('/') + 1);
      ++self.pending;
      self.fetchBytes(path + '.json').then(function(bytes) {
        var manifest = JSON.parse(new TextDecoder().decode(bytes));
        if (!self.validManifest(manifest))
          throw new Error('its manifest ' + path + '.json is not one');
        piece.manifest = manifest;
        piece.files = [{file: folder + manifest.file, priming: 0, padding: 0}];
        if (manifest.aac)
          piece.files.push({file: folder + manifest.aac.file, priming: manifest.aac.priming,
                            padding: manifest.aac.padding});
        piece.frames = manifest.end + manifest.tail;
      }).then(function() {
        --self.pending;
        self.fetchFile(piece);
      }, function(error) {
        piece.failed = true;
        --self.pending;
        console.error('lanzette: the sound ' + path + ' cannot be played: ' + error);
      });
    },

    validManifest: function(manifest) {
      var count = function(value) { return Number.isInteger(value) && value >= 0; };
      var aac = manifest.aac;
      return typeof manifest.file === 'string' && manifest.rate > 0 && count(manifest.end) &&
          count(manifest.tail) && manifest.tail <= manifest.end &&
          (aac === undefined || (typeof aac.file === 'string' && count(aac.priming) &&
                                 count(aac.padding)));
    },

    // Fetches the piece's next file to try; a piece that has none left is silent.
    fetchFile: function(piece) {
      var self = lanzetteSound;
      if (!piece.files.length) {
        piece.silent = true;
        console.error('lanzette: the sound ' + piece.path + ' cannot be decoded by this ' +
                      'browser (' + piece.why.join('; ') + '); the game goes on without it');
        return;
      }
      self.fetchBytes(piece.files[0].file).then(function(bytes) {
        piece.bytes = bytes;
        self.want(piece);
      }).catch(function(error) {
        piece.why.push(String(error));
        piece.files.shift();
        self.fetchFile(piece);
      });
    },

    // Whether the piece's sound is to be held decoded now.
    wanted: function(piece) {
      var self = lanzetteSound;
      return piece === self.opened || self.voices.some(function(voice) {
        return voice && voice.piece === piece;
      }) || piece.frames <= self.shortSeconds * piece.manifest.rate;
    },

    // Queues the pieces wanted for decoding, and lets go of the sound of those no longer
    // wanted, the longest unused first, as far as what is held and what is to be decoded
    // would pass the budget.
    settle: function() {
      var self = lanzetteSound, idle = [], coming = 0;
      Object.keys(self.pieces).forEach(function(path) {
        var piece = self.pieces[path];
        if (!piece.manifest) return;
        if (self.wanted(piece)) {
          piece.usedAt = ++self.uses;
          self.want(piece);
          if (!piece.buffer) coming += self.bytesOf(piece);
        } else if (piece.buffer) {
          idle.push(piece);
        }
      });
      idle.sort(function(a, b) { return a.usedAt - b.usedAt; });
      while (idle.length && self.decodedBytes() + coming > self.budgetBytes) {
        var piece = idle.shift();
        piece.buffer = null;
        piece.ringOut = null;
      }
    },

    // What a piece takes decoded, from its manifest: two channels of 32-bit samples at the
    // context's rate, and the copy of its ring-out.
    bytesOf: function(piece) {
      var manifest = piece.manifest;
      var frames = 2 * piece.frames - manifest.end;
      return Math.ceil(frames / manifest.rate * lanzetteSound.rate) * 2 * 4;
    },

    want: function(piece) {
      var self = lanzetteSound;
      if (self.silent || piece.buffer || !piece.bytes || piece === self.decoding ||
          !self.wanted(piece) || self.waiting.indexOf(piece) >= 0)
        return;
      self.waiting.push(piece);
      self.decodeNext();
    },

    decodeNext: function() {
      var self = lanzetteSound;
      if (self.decoding || !self.waiting.length) return;
      if (!self.decoder) {
        var Offline = globalThis.OfflineAudioContext || globalThis.webkitOfflineAudioContext;
        // Without Web Audio the game keeps its time in silence; the unlock says so.
        if (!Offline) {
          self.silent = true;
          self.waiting = [];
          return;
        }
        self.decoder = new Offline(2, 1, self.rate);
      }
      var piece = self.decoding = self.waiting.shift();
      self.decode(piece.bytes).then(function(decoded) {
        var buffer = self.fit(piece, piece.files[0], decoded);
        if (!self.wanted(piece)) return;
        var end = Math.round(piece.manifest.end / piece.manifest.rate * buffer.sampleRate);
        piece.endFrame = end;
        piece.ringOut = [];
        for (var c = 0; c < buffer.numberOfChannels; ++c)
          piece.ringOut.push(buffer.getChannelData(c).slice(end));
        piece.looping = false;
        piece.buffer = buffer;
        self.join();
      }).catch(function(error) {
        // This browser cannot play this file: the next one is tried, and kept, from now on.
        piece.why.push(piece.files[0].file + ': ' + error);
        piece.files.shift();
        piece.bytes = null;
        self.fetchFile(piece);
      }).finally(function() {
        self.decoding = null;
        self.decodeNext();
      });
    },

    // Decoding takes the bytes it is given away: it gets a copy, and the piece keeps its own
    // for the next time it is wanted. Older Safari knows only the callbacks.
    decode: function(bytes) {
      var decoder = lanzetteSound.decoder;
      return new Promise(function(resolve, reject) {
        var promise = decoder.decodeAudioData(bytes.slice(0), resolve, reject);
        if (promise) promise.catch(reject);
      });
    },

    // The piece's end + tail frames out of a file's decoded frames. Browsers differ in whether
    // they trim an MP4 file's priming and padding by its edit list: the frames beyond the
    // piece's tell which they did, so the same frames come out either way.
    fit: function(piece, file, decoded) {
      var manifest = piece.manifest, rate = decoded.sampleRate;
      var frames = Math.round(piece.frames / manifest.rate * rate);
      var extra = decoded.length - frames;
      var priming = Math.round(file.priming / manifest.rate * rate);
      var padding = Math.round(file.padding / manifest.rate * rate);
      // A file at another rate than the decoder's is resampled, and an engine may come a
      // frame short of the length (WebKit does, from 44.1 kHz to 48 kHz): the rest is silence.
      var short = manifest.rate === rate ? 0 : lanzetteSound.resamplingSlack;
      if (extra < -short)
        throw new Error('it decodes to ' + decoded.length + ' frames, fewer than ' + frames);
      var skip = extra !== padding && extra >= priming ? priming : 0;
      if (extra === 0) return decoded;
      var buffer = lanzetteSound.decoder.createBuffer(decoded.numberOfChannels, frames, rate);
      for (var c = 0; c < decoded.numberOfChannels; ++c)
        buffer.getChannelData(c).set(decoded.getChannelData(c).subarray(skip, skip + frames));
      return buffer;
    },

    // Bytes of decoded sound held: the buffers and the ring-outs kept beside them.
    decodedBytes: function() {
      var self = lanzetteSound, bytes = 0;
      Object.keys(self.pieces).forEach(function(path) {
        var piece = self.pieces[path];
        if (!piece.buffer) return;
        bytes += piece.buffer.length * piece.buffer.numberOfChannels * 4;
        piece.ringOut.forEach(function(channel) { bytes += channel.length * 4; });
      });
      return bytes;
    },

    // Paths are relative to the page, which is the game's folder, the root of its file system;
    // each part is encoded, as a piece's name may not be ASCII.
    fetchBytes: function(path) {
      var relative = path.replace(/^\/+/, '');
      return fetch(relative.split('/').map(encodeURIComponent).join('/')).then(function(response) {
        if (!response.ok) throw new Error(path + ': ' + response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      });
    },

    // The piece open on the alias (null: none) stays decoded while it is, sounding or not.
    open: function(path) {
      var self = lanzetteSound;
      self.opened = path === null ? null : self.pieces[path];
      self.settle();
    },

    start: function(index, path, startedMs, loop) {
      var self = lanzetteSound;
      self.silence(index);
      var piece = self.pieces[path];
      self.voices[index] = {piece: piece, startedMs: startedMs, loop: loop, source: null,
                            gain: null};
      self.settle();
      // A piece asked to sound is decoded first.
      var queued = self.waiting.indexOf(piece);
      if (queued > 0) self.waiting.unshift(self.waiting.splice(queued, 1)[0]);
      self.sound(index);
    },

    // Starts a voice's source, from where the voice's clock stands, if it can sound by now.
    sound: function(index) {
      var self = lanzetteSound, voice = self.voices[index];
      if (!voice || voice.source || !self.context || self.context.state !== 'running') return;
      var piece = voice.piece, buffer = piece.buffer;
      if (!buffer) return;
      var end = piece.endFrame / buffer.sampleRate;
      var tail = buffer.duration - end;
      var offset = (performance.now() - voice.startedMs) / 1000;
      // Round after round, the ring-out of each over the start of the next: after the first
      // pass through the buffer, the loop runs from the tail's length to the buffer's end.
      if (voice.loop && offset >= buffer.duration && end > 0)
        offset = tail + (offset - tail) % end;
      if (offset >= buffer.duration) return;
      self.shape(piece, voice.loop);
      var source = self.context.createBufferSource();
      source.buffer = buffer;
      if (voice.loop) {
        source.loop = true;
        source.loopStart = tail;
        source.loopEnd = buffer.duration;
      }
      var gain = self.context.createGain();
      source.connect(gain);
      gain.connect(self.output);
      source.start(0, offset);
      voice.source = source;
      voice.gain = gain;
    },

    // What follows a piece's end in its buffer: the ring-out alone for a piece that plays once;
    // for one that loops, the ring-out over the piece's own start, as its next round begins.
    shape: function(piece, loop) {
      if (piece.looping === loop) return;
      for (var c = 0; c < piece.ringOut.length; ++c) {
        var data = piece.buffer.getChannelData(c), ringOut = piece.ringOut[c];
        for (var i = 0; i < ringOut.length; ++i)
          data[piece.endFrame + i] = loop ? ringOut[i] + data[i] : ringOut[i];
      }
      piece.looping = loop;
    },

    silence: function(index) {
      var self = lanzetteSound;
      self.cut(self.voices[index]);
      self.voices[index] = null;
      self.settle();
    },

    cut: function(voice) {
      if (!voice || !voice.source) return;
      var now = lanzetteSound.context.currentTime;
      voice.gain.gain.setValueAtTime(1, now);
      voice.gain.gain.linearRampToValueAtTime(0, now + lanzetteSound.fadeSeconds);
      voice.source.stop(now + lanzetteSound.fadeSeconds);
      voice.source = null;
      voice.gain = null;
    },

    join: function() {
      for (var index = 0; index < lanzetteSound.voices.length; ++index) lanzetteSound.sound(index);
    },

    drop: function() {
      lanzetteSound.voices.forEach(lanzetteSound.cut);
    },
  },

  lanzette_sound_prepare__deps: ['$lanzetteSound'],
  lanzette_sound_prepare: function(paths) {
    UTF8ToString(paths).split('\n').filter(Boolean).forEach(lanzetteSound.load);
  },

  lanzette_sound_pending__deps: ['$lanzetteSound'],
  lanzette_sound_pending: function() {
    return lanzetteSound.pending;
  },

  // Seconds up to the piece's end; -1 when it is not known. A piece that this browser cannot
  // decode keeps its length: it plays in silence, on time.
  lanzette_sound_length__deps: ['$lanzetteSound'],
  lanzette_sound_length: function(path) {
    var piece = lanzetteSound.pieces[UTF8ToString(path)];
    if (!piece || piece.failed || !piece.manifest) return -1;
    return piece.manifest.end / piece.manifest.rate;
  },

  lanzette_sound_open__deps: ['$lanzetteSound'],
  lanzette_sound_open: function(path) {
    lanzetteSound.open(UTF8ToString(path));
  },

  lanzette_sound_close__deps: ['$lanzetteSound'],
  lanzette_sound_close: function() {
    lanzetteSound.open(null);
  },

  lanzette_sound_start__deps: ['$lanzetteSound'],
  lanzette_sound_start: function(voice, path, startedMs, loop) {
    lanzetteSound.start(voice, UTF8ToString(path), startedMs, loop !== 0);
  },

  lanzette_sound_stop__deps: ['$lanzetteSound'],
  lanzette_sound_stop: function(voice) {
    lanzetteSound.silence(voice);
  },

  lanzette_sound_set_muted__deps: ['$lanzetteSound'],
  lanzette_sound_set_muted: function(muted) {
    lanzetteSound.setMuted(muted !== 0);
  },

  lanzette_sound_log__deps: ['$lanzetteSound'],
  lanzette_sound_log: function(command, result) {
    var log = lanzetteSound.commands, text = UTF8ToString(command), last = log[log.length - 1];
    if (last && last.command === text && last.result === result) {
      ++last.count;
      return;
    }
    log.push({command: text, result: result, count: 1});
    if (log.length > lanzetteSound.logLength) log.shift();
  },
};

mergeInto(LibraryManager.library, LibraryLanzetteSound);
