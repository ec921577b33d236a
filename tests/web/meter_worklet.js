// Listens to the device's output on the audio thread: the peak of every render quantum, sent
// in batches, and on request a recording of the first channel, sample for sample. Messages
// queue up while the page's thread is busy, so a blocking wait is heard as well.
class Meter extends AudioWorkletProcessor {
  constructor() {
    super();
    this.batch = [];
    this.recording = null;
    this.port.onmessage = (event) => {
      this.recording = {samples: new Float32Array(event.data.record), at: 0};
    };
  }

  process(inputs) {
    const channels = inputs[0];
    let peak = 0;
    for (const channel of channels)
      for (const sample of channel) peak = Math.max(peak, Math.abs(sample));
    this.batch.push({frame: currentFrame, peak: peak});
    if (this.batch.length === 8) {
      this.port.postMessage({peaks: this.batch});
      this.batch = [];
    }
    const recording = this.recording;
    if (recording) {
      const first = channels.length ? channels[0] : new Float32Array(128);
      const room = recording.samples.length - recording.at;
      recording.samples.set(first.subarray(0, Math.min(room, first.length)), recording.at);
      recording.at += Math.min(room, first.length);
      if (recording.at === recording.samples.length) {
        this.port.postMessage({recorded: recording.samples});
        this.recording = null;
      }
    }
    return true;
  }
}

registerProcessor('meter', Meter);
