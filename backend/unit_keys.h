// The keys that index the speaker's unit database: the 5-byte class key of a phone
// context and the 11-byte half-phone keys built from it. The index files were built
// with exactly these byte layouts, so a key computed differently finds no units.
#pragma once
#include <cstdint>

constexpr int kClassKeyBytes = 5;
constexpr int kHalfPhoneKeyBytes = 11;

// Sides of a half-phone key.
constexpr int kHalfPhoneLeft = 1;
constexpr int kHalfPhoneRight = 2;

// Class key from a 7-byte phone context: left class of the left neighbour, identity
// of the phone, right class of the right neighbour, the position byte, and the low 6
// bits of the unit-class byte. Returns 1.
int Make_Class_Key(const uint8_t* phoneContext, uint8_t* key5);

// Half-phone key of one side (kHalfPhoneLeft or kHalfPhoneRight) from a class key.
// Returns 1; returns 0 and writes nothing for any other side.
int Make_HalfPhone_Key(const uint8_t* key5, uint8_t* key11, int side);

// 1 when the phone of the context (byte 2) is not voiced; the pause and boundary
// codes count as voiceless. 0 otherwise.
int Is_Voiceless_Phone(const uint8_t* phoneContext);
