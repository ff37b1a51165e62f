#include <emscripten/emscripten.h>

#include <optional>

#include "engine/asset/FileUtils.h"
#include "engine/audio/private/AudioDevice.h"

// Web Audio: the browser decodes OGG and MP3 (asynchronously), and a page may make no sound until
// the player's first touch, click or key. What the engine asks before then is kept: music that
// was asked to play starts when the output unlocks, from its start; effects of that time are
// dropped, as a burst of them at the first touch would be noise. While a file decodes, its music
// counts as playing and plays once decoded; an effect asked for then plays when it is ready.

namespace engine {

// The id of a decoded (or decoding) buffer in the glue.
struct AudioSound {
    int id;
};

namespace audiodevice {

namespace {

// clang-format off: the glue is JavaScript, whose === a C++ formatter splits.
EM_JS(int, aerolance_audio_open, (), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    const audio = {
        context: new Context(),
        held: false,
        sounds: new Map(),
        playing: new Set(),
        nextId: 1,
    };
    audio.musicGain = audio.context.createGain();
    audio.musicGain.connect(audio.context.destination);
    const unlock = () => {
        if (!audio.held) {
            audio.context.resume().catch(() => {});
        }
    };
    audio.unlockEvents = ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'];
    audio.unlock = unlock;
    if (globalThis.addEventListener) {
        for (const name of audio.unlockEvents) {
            globalThis.addEventListener(name, unlock, true);
        }
    }
    audio.context.onstatechange = () => {
        if (audio.context.state == 'running' && globalThis.removeEventListener) {
            for (const name of audio.unlockEvents) {
                globalThis.removeEventListener(name, unlock, true);
            }
        }
    };
    const silence = () => ({buffer: null, failed: false, wanted: 'stopped', loop: true,
                            offset: 0, source: null, startedAt: 0});
    audio.newMusic = silence;
    // The music's place in seconds, as far as it has played.
    audio.position = () => {
        const music = audio.music;
        if (!music.source) {
            return music.offset;
        }
        const played = audio.context.currentTime - music.startedAt;
        const length = music.buffer.duration;
        return music.loop ? played % length : Math.min(played, length);
    };
    audio.stopMusic = () => {
        const source = audio.music.source;
        audio.music.source = null;
        if (source) {
            source.onended = null;
            source.stop();
            source.disconnect();
        }
    };
    // On a context that waits for the first gesture, the music starts when it unlocks.
    audio.startMusic = () => {
        const music = audio.music;
        const source = audio.context.createBufferSource();
        source.buffer = music.buffer;
        source.loop = music.loop;
        source.connect(audio.musicGain);
        source.onended = () => {
            if (music.source == source) {
                music.source = null;
                music.wanted = 'stopped';
            }
        };
        source.start(0, music.offset);
        music.startedAt = audio.context.currentTime - music.offset;
        music.source = source;
    };
    audio.playSound = (sound, volume) => {
        const source = audio.context.createBufferSource();
        const gain = audio.context.createGain();
        source.buffer = sound.buffer;
        gain.gain.value = volume;
        source.connect(gain);
        gain.connect(audio.context.destination);
        source.sound = sound;
        source.onended = () => {
            audio.playing.delete(source);
            gain.disconnect();
        };
        audio.playing.add(source);
        source.start(0);
    };
    audio.music = silence();
    Module.aerolanceAudio = audio;
    return 1;
});

EM_JS(void, aerolance_audio_close, (), {
    const audio = Module.aerolanceAudio;
    if (globalThis.removeEventListener) {
        for (const name of audio.unlockEvents) {
            globalThis.removeEventListener(name, audio.unlock, true);
        }
    }
    audio.context.close().catch(() => {});
    Module.aerolanceAudio = null;
});

EM_JS(void, aerolance_audio_hold, (int held), {
    const audio = Module.aerolanceAudio;
    audio.held = !!held;
    (held ? audio.context.suspend() : audio.context.resume()).catch(() => {});
});

EM_JS(void, aerolance_audio_load_music, (const unsigned char* bytes, int size), {
    const audio = Module.aerolanceAudio;
    audio.stopMusic();
    const music = audio.music = audio.newMusic();
    audio.context.decodeAudioData(HEAPU8.slice(bytes, bytes + size).buffer).then((buffer) => {
        if (audio.music != music) {
            return;
        }
        music.buffer = buffer;
        if (music.wanted == 'playing') {
            audio.startMusic();
        }
    }, () => {
        music.failed = true;
    });
});

EM_JS(void, aerolance_audio_free_music, (), {
    const audio = Module.aerolanceAudio;
    audio.stopMusic();
    audio.music = audio.newMusic();
    audio.music.failed = true;
});

EM_JS(void, aerolance_audio_play_music, (int loop), {
    const audio = Module.aerolanceAudio;
    const music = audio.music;
    audio.stopMusic();
    music.loop = !!loop;
    music.offset = 0;
    music.wanted = 'playing';
    if (music.buffer) {
        audio.startMusic();
    }
});

EM_JS(void, aerolance_audio_pause_music, (), {
    const audio = Module.aerolanceAudio;
    const music = audio.music;
    if (music.wanted == 'playing') {
        music.offset = audio.position();
        audio.stopMusic();
        music.wanted = 'paused';
    }
});

EM_JS(void, aerolance_audio_resume_music, (), {
    const audio = Module.aerolanceAudio;
    const music = audio.music;
    if (music.wanted == 'paused') {
        music.wanted = 'playing';
        if (music.buffer) {
            audio.startMusic();
        }
    }
});

EM_JS(void, aerolance_audio_halt_music, (), {
    const audio = Module.aerolanceAudio;
    audio.stopMusic();
    audio.music.wanted = 'stopped';
    audio.music.offset = 0;
});

EM_JS(void, aerolance_audio_music_volume, (float volume), {
    Module.aerolanceAudio.musicGain.gain.value = volume;
});

EM_JS(int, aerolance_audio_music_playing, (), {
    const music = Module.aerolanceAudio.music;
    return music.wanted == 'playing' && !music.failed ? 1 : 0;
});

EM_JS(int, aerolance_audio_load_effect, (const unsigned char* bytes, int size), {
    const audio = Module.aerolanceAudio;
    const id = audio.nextId++;
    const sound = {buffer: null, waiting: null};
    audio.sounds.set(id, sound);
    audio.context.decodeAudioData(HEAPU8.slice(bytes, bytes + size).buffer).then((buffer) => {
        sound.buffer = buffer;
        if (sound.waiting != null && audio.sounds.get(id) == sound) {
            audio.playSound(sound, sound.waiting);
        }
        sound.waiting = null;
    }, () => {
        audio.sounds.delete(id);
    });
    return id;
});

EM_JS(void, aerolance_audio_free_effect, (int id), {
    const audio = Module.aerolanceAudio;
    const sound = audio.sounds.get(id);
    for (const source of audio.playing) {
        if (source.sound == sound) {
            source.stop();
            audio.playing.delete(source);
        }
    }
    audio.sounds.delete(id);
});

// 0 when the effect could not be decoded; 1 when it plays, waits for its decoding, or is
// dropped before the output unlocks.
EM_JS(int, aerolance_audio_play_effect, (int id, float volume), {
    const audio = Module.aerolanceAudio;
    const sound = audio.sounds.get(id);
    if (!sound) {
        return 0;
    }
    if (audio.context.state != 'running') {
        return 1;
    }
    if (sound.buffer) {
        audio.playSound(sound, volume);
    } else {
        sound.waiting = volume;
    }
    return 1;
});

EM_JS(void, aerolance_audio_stop_effects, (), {
    const audio = Module.aerolanceAudio;
    for (const source of audio.playing) {
        source.stop();
    }
    audio.playing.clear();
});
// clang-format on

std::optional<std::string> readSound(const std::string& path, std::string& error) {
    std::optional<std::string> bytes = FileUtils::instance().readFile(path);
    if (!bytes) {
        error = "cannot read the file";
    }
    return bytes;
}

const unsigned char* data(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

}  // namespace

bool open(std::string& reason) {
    if (aerolance_audio_open() == 0) {
        reason = "no Web Audio here";
        return false;
    }
    return true;
}

void close() {
    aerolance_audio_close();
}

void hold(bool held) {
    aerolance_audio_hold(held ? 1 : 0);
}

bool loadMusic(const std::string& path, std::string& error) {
    const std::optional<std::string> bytes = readSound(path, error);
    if (!bytes) {
        return false;
    }
    aerolance_audio_load_music(data(*bytes), static_cast<int>(bytes->size()));
    return true;
}

void freeMusic() {
    aerolance_audio_free_music();
}

bool playMusic(bool loop, std::string&) {
    aerolance_audio_play_music(loop ? 1 : 0);
    return true;
}

void pauseMusic() {
    aerolance_audio_pause_music();
}

void resumeMusic() {
    aerolance_audio_resume_music();
}

void haltMusic() {
    aerolance_audio_halt_music();
}

void setMusicVolume(float volume) {
    aerolance_audio_music_volume(volume);
}

bool isMusicPlaying() {
    return aerolance_audio_music_playing() != 0;
}

AudioSound* loadEffect(const std::string& path, std::string& error) {
    const std::optional<std::string> bytes = readSound(path, error);
    if (!bytes) {
        return nullptr;
    }
    return new AudioSound{aerolance_audio_load_effect(data(*bytes), static_cast<int>(bytes->size()))};
}

void freeEffect(AudioSound* sound) {
    aerolance_audio_free_effect(sound->id);
    delete sound;
}

bool playEffect(AudioSound* sound, float volume) {
    return aerolance_audio_play_effect(sound->id, volume) != 0;
}

void stopEffects() {
    aerolance_audio_stop_effects();
}

}  // namespace audiodevice
}  // namespace engine
