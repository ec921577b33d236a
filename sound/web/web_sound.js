// The browser's side of the web media device (web_media_device.cpp), passed to emcc with
// --js-library. It fetches every piece up front, decodes them one by one and plays them through
// Web Audio.
// Time is kept by the device on the page's clock (performance.now()): a voice is a piece with
// the moment its round began, and it sounds from wherever that clock has reached. So the
// game's pace never waits for sound: before the page's first gesture, or while a piece is
// still decoding, a voice is silent, and it joins in at its place as soon as it can.
//
// The page calls lanzetteSound.unlock() from its first gesture handler (click, touchend,
// keydown). lanzetteSound.output is the node that everything passes through, after the mute,
// for whoever wants to listen in; lanzetteSound.commands is the log of the device's commands.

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

    context: null,
    output: null,
    decoder: null,
    muted: false,
    // Per path: its manifest, its decoded buffer, and the ring-out after its end.
    pieces: {},
    // Pieces whose manifests are still being fetched.
    pending: 0,
    // Pieces fetched and waiting for their turn to be decoded, and whether one is decoding.
    waiting: [],
    decoding: false,
    // The alias and the wave player: {piece, startedMs, loop, source, gain}.
    voices: [null, null],
    commands: [],

    unlock: function() {
      var self = lanzetteSound;
      if (!self.context) {
        var Context = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!Context) {
          console.error('lanzette: this browser has no Web Audio; the game plays without sound');
          return;
        }
        try {
          self.context = new Context({latencyHint: 'interactive', sampleRate: self.rate});
        } catch (error) {
          self.context = new Context();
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

    setMuted: function(muted) {
      var self = lanzetteSound;
      self.muted = muted;
      if (self.output) self.output.gain.value = muted ? 0 : 1;
    },

    // A piece is known once its manifest is in (pending counts those still coming): it can be
    // opened and timed. Its sound is decoded after, one piece at a time so that the page stays
    // responsive, first come first served, except that a piece asked to sound goes first.
    load: function(path) {
      var self = lanzetteSound;
      if (self.pieces[path]) return;
      var piece = self.pieces[path] = {path: path, manifest: null, buffer: null, failed: false,
                                       bytes: null};
      var folder = path.slice(0, path.lastIndexOf('/') + 1);
      var known = false;
      ++self.pending;
      self.fetchBytes(path + '.json').then(function(bytes) {
        var manifest = JSON.parse(new TextDecoder().decode(bytes));
        if (typeof manifest.file !== 'string' || !(manifest.rate > 0) ||
            !Number.isInteger(manifest.end) || manifest.end < 0 ||
            !Number.isInteger(manifest.tail) || manifest.tail < 0 || manifest.tail > manifest.end)
          throw new Error('its manifest ' + path + '.json is not one');
        piece.manifest = manifest;
        known = true;
        --self.pending;
        return self.fetchBytes(folder + manifest.file);
      }).then(function(bytes) {
        piece.bytes = bytes;
        self.waiting.push(piece);
        self.decodeNext();
      }).catch(function(error) {
        piece.failed = true;
        if (!known) --self.pending;
        console.error('lanzette: the sound ' + path + ' cannot be played: ' + error);
      });
    },

    decodeNext: function() {
      var self = lanzetteSound;
      if (self.decoding || !self.waiting.length) return;
      var piece = self.waiting.shift();
      self.decoding = true;
      if (!self.decoder) {
        var Offline = globalThis.OfflineAudioContext || globalThis.webkitOfflineAudioContext;
        self.decoder = new Offline(2, 1, self.rate);
      }
      self.decoder.decodeAudioData(piece.bytes).then(function(buffer) {
        var manifest = piece.manifest;
        piece.endFrame = Math.round(manifest.end / manifest.rate * buffer.sampleRate);
        var frames = Math.round((manifest.end + manifest.tail) / manifest.rate * buffer.sampleRate);
        if (buffer.length !== frames)
          console.warn('lanzette: ' + piece.path + ' decodes to ' + buffer.length + ' frames, not ' +
                       frames);
        piece.ringOut = [];
        for (var c = 0; c < buffer.numberOfChannels; ++c)
          piece.ringOut.push(buffer.getChannelData(c).slice(piece.endFrame));
        piece.looping = false;
        piece.buffer = buffer;
        self.join();
      }).catch(function(error) {
        piece.failed = true;
        console.error('lanzette: the sound ' + piece.path + ' cannot be played: ' + error);
      }).finally(function() {
        piece.bytes = null;
        self.decoding = false;
        self.decodeNext();
      });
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

    start: function(index, path, startedMs, loop) {
      var self = lanzetteSound;
      self.silence(index);
      var piece = self.pieces[path];
      var queued = self.waiting.indexOf(piece);
      if (queued > 0) self.waiting.unshift(self.waiting.splice(queued, 1)[0]);
      self.voices[index] = {piece: piece, startedMs: startedMs, loop: loop, source: null,
                            gain: null};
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

  // Seconds up to the piece's end; -1 when it is not known, or cannot be played.
  lanzette_sound_length__deps: ['$lanzetteSound'],
  lanzette_sound_length: function(path) {
    var piece = lanzetteSound.pieces[UTF8ToString(path)];
    if (!piece || piece.failed || !piece.manifest) return -1;
    return piece.manifest.end / piece.manifest.rate;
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
