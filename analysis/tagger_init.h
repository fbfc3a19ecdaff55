// Loading and release of the tagger's language data.
#pragma once

// folder is the common data path + "dict-xlu". 1 on success, -1 on failure.
int Xlu_Tagger_Init(const char* folder);
void Xlu_Tagger_Free();
