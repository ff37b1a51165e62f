// The web's sound glue (engine/audio/private/WebAudio.js) under node's test runner, on a Web Audio
// context of the test's own that, like a browser's, stays suspended until the first gesture.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const vm = require('node:vm');

// Emscripten makes the library's $aerolanceAudio a global of the program: so does the test.
const library = {};
const scope = {mergeInto: (into, parts) => Object.assign(into, parts), LibraryManager: {library},
               Math};
vm.runInNewContext(
    fs.readFileSync(path.join(__dirname, '../../../engine/audio/private/WebAudio.js'), 'utf8'),
    scope);
const glue = scope.aerolanceAudio = library.$aerolanceAudio;

// Decodes "ogg:<seconds>" into a buffer that long; anything else fails, as a broken file does.
class FakeContext {
  constructor() {
    this.state = 'suspended';
    this.currentTime = 0;
    this.destination = {};
    this.sources = [];
  }
  // Every node remembers what it plays into.
  createGain() { return {gain: {value: 1}, connect(node) { this.into = node; }, disconnect() {}}; }
  createDynamicsCompressor() {
    const parameter = () => ({value: 0});
    return {threshold: parameter(), knee: parameter(), ratio: parameter(), attack: parameter(),
            release: parameter(), connect(node) { this.into = node; }};
  }
  createBufferSource() {
    const context = this;
    const source = {
      started: null, stopped: false, loop: false, gain: null,
      connect(node) { this.gain = node; },
      disconnect() {},
      start(when, offset) { this.started = {offset: offset ?? 0, at: context.currentTime}; },
      stop() { this.stopped = true; },
    };
    this.sources.push(source);
    return source;
  }
  decodeAudioData(bytes) {
    const text = new TextDecoder().decode(bytes);
    return text.startsWith('ogg:') ? Promise.resolve({duration: Number(text.slice(4))})
                                   : Promise.reject(new Error('EncodingError'));
  }
  resume() { this.state = 'running'; return Promise.resolve(); }
  suspend() { this.state = 'suspended'; return Promise.resolve(); }
  close() { this.state = 'closed'; return Promise.resolve(); }
}

const file = (text) => new TextEncoder().encode(text).buffer;
const page = () => new EventTarget();
function opened() {
  const target = page();
  assert.ok(glue.open(FakeContext, target));
  return {context: glue.audio.context, target, touch: () => target.dispatchEvent(new Event('touchstart'))};
}
const playingSources = (context) => context.sources.filter((s) => s.started && !s.stopped);

test('no Web Audio: the device does not open and the engine runs silent', () => {
  assert.strictEqual(glue.open(undefined, page()), false);
});

test('music asked for before the first touch plays from its start when the output unlocks', async () => {
  const {context, touch} = opened();
  await glue.loadMusic(file('ogg:30'));
  glue.playMusic(true);
  assert.strictEqual(context.state, 'suspended');
  assert.ok(glue.musicPlaying());
  assert.strictEqual(playingSources(context).length, 1);
  touch();
  assert.strictEqual(context.state, 'running');
  // The same source, scheduled on the locked context, is what plays: nothing new, nothing lost.
  assert.strictEqual(context.sources.length, 1);
  assert.deepStrictEqual(context.sources[0].started, {offset: 0, at: 0});
  glue.close();
});

test('music asked for while its file decodes starts once decoded; a broken file stops it', async () => {
  const {context, touch} = opened();
  touch();
  const decoding = glue.loadMusic(file('ogg:30'));
  glue.playMusic(true);
  assert.ok(glue.musicPlaying());
  assert.strictEqual(context.sources.length, 0);
  await decoding;
  assert.strictEqual(playingSources(context).length, 1);

  await glue.loadMusic(file('not a sound'));
  glue.playMusic(true);
  assert.strictEqual(glue.musicPlaying(), false);
  glue.close();
});

test('pause and resume keep the music\'s place, around the loop too; stop starts over', async () => {
  const {context, touch} = opened();
  touch();
  await glue.loadMusic(file('ogg:10'));
  glue.playMusic(true);
  context.currentTime = 13;
  glue.pauseMusic();
  assert.strictEqual(glue.musicPlaying(), false);
  assert.strictEqual(playingSources(context).length, 0);
  context.currentTime = 50;
  glue.resumeMusic();
  assert.strictEqual(playingSources(context)[0].started.offset, 3);
  // Resuming what plays, or pausing what is paused, changes nothing.
  glue.resumeMusic();
  assert.strictEqual(playingSources(context).length, 1);
  glue.haltMusic();
  glue.resumeMusic();
  assert.strictEqual(playingSources(context).length, 0);
  glue.playMusic(false);
  assert.strictEqual(playingSources(context)[0].started.offset, 0);
  // Music that does not loop ends by itself.
  playingSources(context)[0].onended();
  assert.strictEqual(glue.musicPlaying(), false);
  glue.close();
});

test('music and effects reach the speakers only through the limiter\'s two stages', async () => {
  const {context, touch} = opened();
  touch();
  const stagesTo = (node) => {
    let stages = 0;
    for (; node.into; node = node.into) stages += node.threshold ? 1 : 0;
    return node == context.destination ? stages : -1;
  };
  assert.strictEqual(stagesTo(glue.audio.musicGain), 2);
  const shot = glue.loadEffect(file('ogg:1'));
  await glue.audio.sounds[shot].decoded;
  glue.playEffect(shot, 1);
  assert.strictEqual(stagesTo(playingSources(context)[0].gain), 2);
  glue.close();
});

test('effects: dropped while locked or held, played at their volume after, once decoded', async () => {
  const {context, touch, target} = opened();
  const shot = glue.loadEffect(file('ogg:1'));
  await glue.audio.sounds[shot].decoded;
  assert.strictEqual(glue.playEffect(shot, 0.5), true);
  assert.strictEqual(context.sources.length, 0);
  touch();
  assert.strictEqual(glue.playEffect(shot, 0.5), true);
  assert.strictEqual(playingSources(context).length, 1);
  assert.strictEqual(playingSources(context)[0].gain.gain.value, 0.5);

  const boom = glue.loadEffect(file('ogg:2'));
  assert.strictEqual(glue.playEffect(boom, 1), true);
  await glue.audio.sounds[boom].decoded;
  assert.strictEqual(playingSources(context).length, 2);
  glue.freeEffect(boom);
  assert.strictEqual(playingSources(context).length, 1);
  glue.stopEffects();
  assert.strictEqual(playingSources(context).length, 0);

  const broken = glue.loadEffect(file('broken'));
  await glue.audio.sounds[broken].decoded;
  assert.strictEqual(glue.playEffect(broken, 1), false);

  // The app away: the output holds, a touch does not wake it, and it plays on when back.
  glue.hold(true);
  target.dispatchEvent(new Event('mousedown'));
  assert.strictEqual(context.state, 'suspended');
  assert.strictEqual(glue.playEffect(shot, 1), true);
  assert.strictEqual(playingSources(context).length, 0);
  glue.hold(false);
  assert.strictEqual(context.state, 'running');
  glue.close();
});
