#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Geometry.h"

// The stored form of every string and integer: a Base64-shaped text over the game's own
// alphabet. Decoding stops at '=' or at the first character outside the alphabet.
std::string velaSaveData(const unsigned char* bytes, std::size_t length);
std::string velaParseData(const std::string& text);

// Sound switches: background music may play, sound effects may play.
extern bool iscMusic;
extern bool iscSound;

// Typed access to the key-value store, the sound calls and the aiming helper. Static only.
class Common {
public:
    Common() = delete;

    // ---- Store: booleans are plain, strings and integers go through the encoded form
    static void setBoolForKey(const std::string& key, bool value);
    [[nodiscard]] static bool getBoolForKey(const std::string& key);  // False when missing.
    static void setStringForKey(const std::string& key, const std::string& text);
    [[nodiscard]] static std::string getStringForKey(const std::string& key);  // "" if missing.
    // The leading decimal number of the decoded text, clamped to int; 0 when there is none.
    [[nodiscard]] static int getIntegerForKey(const std::string& key);
    // A count that cannot go below 0 (gold, skill charges): a negative stored value, which only
    // an edited or damaged store holds, reads 0 and is stored as 0, with one log line.
    [[nodiscard]] static int getCountForKey(const std::string& key);
    // set true stores the value; set false adds it to the stored one.
    static void setIntegerForKey(const std::string& key, int value, bool set);
    [[nodiscard]] static bool hasKey(const std::string& key);  // A stored value of any kind.
    static void finish();                                      // Flushes the store to the disk.
    // The progress reaches the disk: the store's file is in use and its last flush went through.
    [[nodiscard]] static bool isSaving();
    // Calls the host's static "()V" method; a host without it gets the log line "nothave".
    static void callHost(const char* method);

    // ---- Rows of '0'/'1' flags kept in one string
    [[nodiscard]] static bool getSelected(const std::string& key, int index);
    static void setSelected(const std::string& key, int index, bool on);
    // Turns a '0' flag into '1' and stores it; false (storing nothing) for any other flag.
    static bool setAchieve(const std::string& key, int index);

    // ---- Sound
    static void setPlayMusic(int kind, bool on);      // Kind 1: effects; any other: music.
    static void playBG(const std::string& file);      // Looping, only while iscMusic.
    static void playEffect(const std::string& file);  // Once, only while iscSound.
    static void pauseSound(bool resume);              // True resumes the music, false pauses it.
    static void stopBGMusic();                        // Stops the music and frees its data.
    static void stopAllSound();                       // The music and every playing effect.

    // The rotation in degrees (clockwise) that points a node's top from `from` at `to`.
    [[nodiscard]] static float getAngle(engine::Vec2 from, engine::Vec2 to);

    // Adds without leaving the int range: hand-edited stores can hold any number.
    [[nodiscard]] static int clampedAdd(int a, int b);
};
