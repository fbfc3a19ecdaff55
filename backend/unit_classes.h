// Phone classes and half-phone classes of a speaker's units.
#pragma once

struct TIB_fixed;

// 1 on success, 0 on failure.
int Make_PhoneClass(TIB_fixed* speaker, const char* path);
int Make_HalfPhoneClass(TIB_fixed* speaker, const char* path);
