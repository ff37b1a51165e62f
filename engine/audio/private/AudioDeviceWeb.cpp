/*
 * Implements the audiodevice functions by forwarding them to JavaScript. Sound files are read
 * whole through FileUtils and passed on as a pointer and a size, so the glue needs no file access
 * of its own. Effects are known to the glue by integer id, and AudioSound is a small heap object
 * that carries that id for the engine.
 */
#include <optional>

#include "engine/asset/FileUtils.h"
#include "engine/audio/private/AudioDevice.h"

// Web Audio, through the glue in private/WebAudio.js, which says what happens before the page may
// make a sound.

extern "C" {
// C linkage keeps these names unmangled, so the JavaScript side can supply them by name. Flags
// travel as int, with 0 for false.
int aerolance_audio_open();
void aerolance_audio_close();
void aerolance_audio_hold(int held);
void aerolance_audio_load_music(const unsigned char* bytes, int size);
void aerolance_audio_free_music();
void aerolance_audio_play_music(int loop);
void aerolance_audio_pause_music();
void aerolance_audio_resume_music();
void aerolance_audio_halt_music();
void aerolance_audio_music_volume(float volume);
int aerolance_audio_music_playing();
int aerolance_audio_load_effect(const unsigned char* bytes, int size);
void aerolance_audio_free_effect(int id);
int aerolance_audio_play_effect(int id, float volume);
void aerolance_audio_stop_effects();
}

namespace engine {

// The id of a decoded (or decoding) buffer in the glue.
struct AudioSound {
    int id;
};

namespace audiodevice {

namespace {

std::optional<std::string> readSound(const std::string& path, std::string& error) {
    std::optional<std::string> bytes = FileUtils::instance().readFile(path);
    if (!bytes) {
        error = "cannot read the file";
    }
    return bytes;
}

// The pointer borrows from the string and is good only while that string lives unchanged.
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
    // The bytes are freed when this function returns, so the glue cannot rely on the pointer for
    // work it finishes later. True means the file was read and handed over, not that it decoded.
    aerolance_audio_load_music(data(*bytes), static_cast<int>(bytes->size()));
    return true;
}

void freeMusic() {
    aerolance_audio_free_music();
}

// Reports no failure, so the error text is left untouched.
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
    // The caller owns the object and gives it back through freeEffect. Null comes only from a
    // failed read.
    return new AudioSound{aerolance_audio_load_effect(data(*bytes), static_cast<int>(bytes->size()))};
}

void freeEffect(AudioSound* sound) {
    // The id is read from the object, so the glue must be told before the delete.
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
