// Stands in for browsers that cannot decode some of the music, as the page's address asks:
//   ?decode=aac   Ogg data fails to decode, as in Safari before 18.4; every other AAC decode
//                 keeps the MP4 priming and padding, as a browser that skips the edit list does
//   ?decode=none  Ogg and MP4 data both fail; wave files still decode
// A failed decode takes the bytes away as a real one does. window.decodeDouble counts the
// decodes by kind and keeps the first channel of each AAC decode as Chromium gave it.
'use strict';

window.decodeDouble = {mode: new URLSearchParams(location.search).get('decode') || 'all',
                       decodes: {ogg: 0, mp4: 0, wave: 0}, aac: []};

(function() {
  const double = window.decodeDouble;
  if (double.mode === 'all') return;
  const real = BaseAudioContext.prototype.decodeAudioData;
  const kind = (bytes) => {
    const text = String.fromCharCode(...new Uint8Array(bytes, 0, Math.min(8, bytes.byteLength)));
    return text.startsWith('OggS') ? 'ogg' : text.slice(4) === 'ftyp' ? 'mp4' : 'wave';
  };
  // AAC frames are 1024 frames long, and the encoder primes with one.
  const FRAME = 1024;
  const untrimmed = (context, buffer) => {
    const padding = Math.ceil((buffer.length + FRAME) / FRAME) * FRAME - FRAME - buffer.length;
    const out = context.createBuffer(buffer.numberOfChannels, FRAME + buffer.length + padding,
                                     buffer.sampleRate);
    for (let c = 0; c < buffer.numberOfChannels; ++c) {
      const data = out.getChannelData(c);
      data.fill(0.25);
      data.set(buffer.getChannelData(c), FRAME);
    }
    return out;
  };
  BaseAudioContext.prototype.decodeAudioData = function(bytes, ok, fail) {
    const what = kind(bytes);
    ++double.decodes[what];
    if (what === 'ogg' || (what === 'mp4' && double.mode === 'none')) {
      structuredClone(bytes, {transfer: [bytes]});
      const error = new DOMException('the test double cannot decode ' + what, 'EncodingError');
      if (fail) setTimeout(() => fail(error));
      return Promise.reject(error);
    }
    const decoded = real.call(this, bytes).then((buffer) => {
      if (what !== 'mp4') return buffer;
      double.aac.push(buffer.getChannelData(0).slice());
      return double.aac.length % 2 ? untrimmed(this, buffer) : buffer;
    });
    if (ok) decoded.then(ok, fail || (() => {}));
    return decoded;
  };
})();
