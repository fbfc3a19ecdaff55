// Per-request overrides of a speaker's voice settings, stored in the channel.
#pragma once

struct TIB_fixed;
struct TIB_variable;

int SetChannelCommaPause(TIB_fixed* speaker, TIB_variable* channel, int ms);
int SetChannelProsody(TIB_fixed* speaker, TIB_variable* channel, int pitch, int speed, int volume, int pause,
                      int textType);
