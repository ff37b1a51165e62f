// The web's sound output over Web Audio, linked into the program as an Emscripten library. The
// browser decodes OGG and MP3 (asynchronously), and a page may make no sound until the player's
// first touch, click or key. What the engine asks before then is kept: music that was asked to
// play starts when the output unlocks, from its start; effects of that time are dropped, as a
// burst of them at the first touch would be noise. While a file decodes, its music counts as
// playing and starts once decoded; an effect asked for then plays when it is ready.

var AerolanceWebAudio = {
  $aerolanceAudio: {
    audio: null,  // Made at open: Emscripten writes this library out as source.
    unlockEvents: ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'],

    newMusic: function() {
      return {buffer: null, failed: false, wanted: 'stopped', loop: true, offset: 0,
              source: null, startedAt: 0};
    },

    // The last stage before the speakers, as the desktop's limiter: a stack of loud effects is
    // turned down for a moment instead of clipping, and what stays under the ceiling passes at
    // its level. Returns the node to play into.
    limiter: function(context) {
      // One compressor at its hardest still lets a tall stack rise a twentieth of the way, and
      // its peaks through: a second one after it holds them.
      return aerolanceAudio.compressorInto(context,
                                           aerolanceAudio.compressorInto(context,
                                                                         context.destination));
    },

    // A compressor at its hardest from -1 dBFS into `next`; the gain the Web Audio compressor
    // adds to everything (its makeup, from its threshold and ratio) is taken off after it.
    compressorInto: function(context, next) {
      var ceilingDb = -1;
      var ratio = 20;
      var compressor = context.createDynamicsCompressor();
      compressor.threshold.value = ceilingDb;
      compressor.knee.value = 0;
      compressor.ratio.value = ratio;
      compressor.attack.value = 0;
      compressor.release.value = 0.15;
      var fullScaleGain = Math.pow(10, (ceilingDb - ceilingDb / ratio) / 20);
      var makeup = context.createGain();
      makeup.gain.value = Math.pow(fullScaleGain, 0.6);
      compressor.connect(makeup);
      makeup.connect(next);
      return compressor;
    },

    open: function(Context, target) {
      if (!Context) return false;
      var audio = {context: new Context(), held: false, sounds: {}, playing: [], nextId: 1,
                   target: target, music: aerolanceAudio.newMusic()};
      audio.output = aerolanceAudio.limiter(audio.context);
      audio.musicGain = audio.context.createGain();
      audio.musicGain.connect(audio.output);
      audio.unlock = function() {
        if (!audio.held) audio.context.resume().catch(function() {});
      };
      if (target && target.addEventListener) {
        aerolanceAudio.unlockEvents.forEach(function(name) {
          target.addEventListener(name, audio.unlock, true);
        });
      }
      aerolanceAudio.audio = audio;
      return true;
    },

    close: function() {
      var audio = aerolanceAudio.audio;
      if (audio.target && audio.target.removeEventListener) {
        aerolanceAudio.unlockEvents.forEach(function(name) {
          audio.target.removeEventListener(name, audio.unlock, true);
        });
      }
      audio.context.close().catch(function() {});
      aerolanceAudio.audio = null;
    },

    hold: function(held) {
      var audio = aerolanceAudio.audio;
      audio.held = held;
      (held ? audio.context.suspend() : audio.context.resume()).catch(function() {});
    },

    // The music's place in seconds, as far as it has played.
    position: function() {
      var audio = aerolanceAudio.audio;
      var music = audio.music;
      if (!music.source) return music.offset;
      var played = audio.context.currentTime - music.startedAt;
      var length = music.buffer.duration;
      return music.loop ? played % length : Math.min(played, length);
    },

    stopMusic: function() {
      var music = aerolanceAudio.audio.music;
      var source = music.source;
      music.source = null;
      if (source) {
        source.onended = null;
        source.stop();
        source.disconnect();
      }
    },

    // On a context still waiting for the first gesture, the music starts when it unlocks.
    startMusic: function() {
      var audio = aerolanceAudio.audio;
      var music = audio.music;
      var source = audio.context.createBufferSource();
      source.buffer = music.buffer;
      source.loop = music.loop;
      source.connect(audio.musicGain);
      source.onended = function() {
        if (music.source == source) {
          music.source = null;
          music.wanted = 'stopped';
        }
      };
      source.start(0, music.offset);
      music.startedAt = audio.context.currentTime - music.offset;
      music.source = source;
    },

    loadMusic: function(bytes) {
      var audio = aerolanceAudio.audio;
      aerolanceAudio.stopMusic();
      var music = audio.music = aerolanceAudio.newMusic();
      return audio.context.decodeAudioData(bytes).then(function(buffer) {
        if (audio.music != music) return;
        music.buffer = buffer;
        if (music.wanted == 'playing') aerolanceAudio.startMusic();
      }, function() {
        music.failed = true;
      });
    },

    freeMusic: function() {
      aerolanceAudio.stopMusic();
      aerolanceAudio.audio.music = aerolanceAudio.newMusic();
    },

    playMusic: function(loop) {
      var music = aerolanceAudio.audio.music;
      aerolanceAudio.stopMusic();
      music.loop = loop;
      music.offset = 0;
      music.wanted = 'playing';
      if (music.buffer) aerolanceAudio.startMusic();
    },

    pauseMusic: function() {
      var music = aerolanceAudio.audio.music;
      if (music.wanted != 'playing') return;
      music.offset = music.buffer ? aerolanceAudio.position() : 0;
      aerolanceAudio.stopMusic();
      music.wanted = 'paused';
    },

    resumeMusic: function() {
      var music = aerolanceAudio.audio.music;
      if (music.wanted != 'paused') return;
      music.wanted = 'playing';
      if (music.buffer) aerolanceAudio.startMusic();
    },

    haltMusic: function() {
      aerolanceAudio.stopMusic();
      aerolanceAudio.audio.music.wanted = 'stopped';
      aerolanceAudio.audio.music.offset = 0;
    },

    musicPlaying: function() {
      var music = aerolanceAudio.audio.music;
      return music.wanted == 'playing' && !music.failed;
    },

    loadEffect: function(bytes) {
      var audio = aerolanceAudio.audio;
      var id = audio.nextId++;
      var sound = {buffer: null, waiting: null};
      audio.sounds[id] = sound;
      sound.decoded = audio.context.decodeAudioData(bytes).then(function(buffer) {
        sound.buffer = buffer;
        if (sound.waiting != null && audio.sounds[id] == sound) {
          aerolanceAudio.playSound(sound, sound.waiting);
        }
        sound.waiting = null;
      }, function() {
        delete audio.sounds[id];
      });
      return id;
    },

    playSound: function(sound, volume) {
      var audio = aerolanceAudio.audio;
      var source = audio.context.createBufferSource();
      var gain = audio.context.createGain();
      source.buffer = sound.buffer;
      gain.gain.value = volume;
      source.connect(gain);
      gain.connect(audio.output);
      source.sound = sound;
      source.onended = function() {
        audio.playing = audio.playing.filter(function(s) { return s != source; });
        gain.disconnect();
      };
      audio.playing.push(source);
      source.start(0);
    },

    // False when the effect could not be decoded; true when it plays, waits for its decoding,
    // or is dropped before the output unlocks.
    playEffect: function(id, volume) {
      var audio = aerolanceAudio.audio;
      var sound = audio.sounds[id];
      if (!sound) return false;
      if (audio.context.state != 'running') return true;
      if (sound.buffer) {
        aerolanceAudio.playSound(sound, volume);
      } else {
        sound.waiting = volume;
      }
      return true;
    },

    freeEffect: function(id) {
      var audio = aerolanceAudio.audio;
      var sound = audio.sounds[id];
      audio.playing = audio.playing.filter(function(source) {
        if (source.sound != sound) return true;
        source.stop();
        return false;
      });
      delete audio.sounds[id];
    },

    stopEffects: function() {
      var audio = aerolanceAudio.audio;
      audio.playing.forEach(function(source) { source.stop(); });
      audio.playing = [];
    },
  },

  aerolance_audio_open__deps: ['$aerolanceAudio'],
  aerolance_audio_open: function() {
    return aerolanceAudio.open(globalThis.AudioContext || globalThis.webkitAudioContext,
                               globalThis) ? 1 : 0;
  },
  aerolance_audio_close__deps: ['$aerolanceAudio'],
  aerolance_audio_close: function() { aerolanceAudio.close(); },
  aerolance_audio_hold__deps: ['$aerolanceAudio'],
  aerolance_audio_hold: function(held) { aerolanceAudio.hold(!!held); },
  aerolance_audio_load_music__deps: ['$aerolanceAudio'],
  aerolance_audio_load_music: function(bytes, size) {
    aerolanceAudio.loadMusic(HEAPU8.slice(bytes, bytes + size).buffer);
  },
  aerolance_audio_free_music__deps: ['$aerolanceAudio'],
  aerolance_audio_free_music: function() { aerolanceAudio.freeMusic(); },
  aerolance_audio_play_music__deps: ['$aerolanceAudio'],
  aerolance_audio_play_music: function(loop) { aerolanceAudio.playMusic(!!loop); },
  aerolance_audio_pause_music__deps: ['$aerolanceAudio'],
  aerolance_audio_pause_music: function() { aerolanceAudio.pauseMusic(); },
  aerolance_audio_resume_music__deps: ['$aerolanceAudio'],
  aerolance_audio_resume_music: function() { aerolanceAudio.resumeMusic(); },
  aerolance_audio_halt_music__deps: ['$aerolanceAudio'],
  aerolance_audio_halt_music: function() { aerolanceAudio.haltMusic(); },
  aerolance_audio_music_volume__deps: ['$aerolanceAudio'],
  aerolance_audio_music_volume: function(volume) {
    aerolanceAudio.audio.musicGain.gain.value = volume;
  },
  aerolance_audio_music_playing__deps: ['$aerolanceAudio'],
  aerolance_audio_music_playing: function() { return aerolanceAudio.musicPlaying() ? 1 : 0; },
  aerolance_audio_load_effect__deps: ['$aerolanceAudio'],
  aerolance_audio_load_effect: function(bytes, size) {
    return aerolanceAudio.loadEffect(HEAPU8.slice(bytes, bytes + size).buffer);
  },
  aerolance_audio_free_effect__deps: ['$aerolanceAudio'],
  aerolance_audio_free_effect: function(id) { aerolanceAudio.freeEffect(id); },
  aerolance_audio_play_effect__deps: ['$aerolanceAudio'],
  aerolance_audio_play_effect: function(id, volume) {
    return aerolanceAudio.playEffect(id, volume) ? 1 : 0;
  },
  aerolance_audio_stop_effects__deps: ['$aerolanceAudio'],
  aerolance_audio_stop_effects: function() { aerolanceAudio.stopEffects(); },
};

mergeInto(LibraryManager.library, AerolanceWebAudio);
