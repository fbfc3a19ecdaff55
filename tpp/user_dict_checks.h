// Validation of user-dictionary fields, shared by the loader and the check exports.
#pragma once

// Results of the checks. Not every check gives every code; each function lists its own.
enum UserDictCheckResult : int {
    kUserDictValid = 1,              // the entry matches its source case-sensitively
    kUserDictValidCaseless = 2,      // the target ended with "[CI]": matches ignoring case
    kUserDictEmpty = -1,             // no text, or nothing left after trimming
    kUserDictBadChar = -2,           // a byte not allowed in normal text, or no phone name
    kUserDictMarkerPair = -3,        // the byte 0x9D followed by 0x8F or 0x8D
    kUserDictBlankInGroup = -4,      // a blank inside an angle-bracket group
    kUserDictTooLong = -5,
    kUserDictWordTooLong = -6,       // a word of a normal-text target over 30 bytes
    kUserDictTooManyWords = -7,      // more than 10 words
    kUserDictOpenGroup = -8,         // an angle-bracket group still open at the end
    kUserDictTooManyPhones = -9,     // more than 64 phone names
    kUserDictBadBracketTarget = -11, // a normal-text target starting with "[" that is no skip
    kUserDictBadSuffix = -12,        // a "[" that does not begin a closing "[CI]"
};

// Limits of the fields.
constexpr int kUserDictNormWordMax = 30;      // bytes in one word of a normal-text target
constexpr int kUserDictNormWordsMax = 10;     // words of a normal-text target
constexpr int kUserDictSourceBound = 50;      // a source has fewer bytes than this
constexpr int kUserDictNormTextMax = 65;      // bytes of a normal-text target
constexpr int kUserDictPhonTextBound = 260;   // a phone target has fewer bytes than this
constexpr int kUserDictPhonNamesMax = 64;     // names of a phone target, marks included
constexpr int kUserDictSubstitutionBound = 500;

// Replacement text ("T"): trims TAB, line feed, carriage return, blank and 0xA0 at
// both ends, in place. 1, or -1 (null or empty), -3, -5 (500 bytes or more).
int CheckUserDictSubstitution(char* text);

// Normal-text target ("A"): words of letters separated by single blanks, a hyphen
// allowed between two letters, "<letters>" groups spelled letter by letter, or the
// whole text "[SKIP]" / "[SKIP][CI]". 1, 2, or -1 to -8, -11, -12.
// This form leaves the text as it is; the in-place form also trims it and, when
// "[CI]" closes the text, cuts it before the "[" (the loader keeps that text).
int CheckUserDictTargetNorm(const char* text);
int CheckUserDictTargetNormInPlace(char* text);

// Phone target ("P", "W"): phone names separated by blanks or TABs, compared without
// regard to case; "#" and "-" are the marks K and I. 1, 2, or -1, -2, -5, -9, -12.
// In-place form as for the normal-text target.
int CheckUserDictTargetPhon(const char* text);
int CheckUserDictTargetPhonInPlace(char* text);

// Source: copies the text without its leading and trailing blanks, TABs, line feeds
// and carriage returns into out, which must hold at least 50 bytes, and returns the
// copied length (1-49). -1 nothing left, -3 a marker pair, -5 when the text from its
// first non-blank byte runs past 50 bytes or 50 or more bytes remain after trimming.
// out holds the empty string after every failure.
int CheckUserDictSourceNorm(char* out, const char* text);
