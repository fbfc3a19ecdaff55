#include "analysis/ending_table.h"

#include "analysis/morph_tags.h"

// One row per line: text, tag, morph type, class, morph tag, form, lexical form,
// stress position, stress key, vowel marks; the comment gives the row number, the
// letter and the morph tag's name. Within a letter the rows are grouped: the readings
// of the letter as a word of its own (endings of the classes that StemConnectionRules
// lets start a word, and complete words of class 266), the letter's name as a noun
// (class 243), the letters that stand for the stem of an irregular verb (with its
// infinitive) or of a verb without one, then the endings of nouns, adjectives,
// prepositions, pronouns, numerals and adverbs by class, then the verb endings by
// class: 5-47 the stem forms of the regular conjugations (5-19 -ar, 20-29 and 46-47
// -er, 30-37 and 43-45 -ir, 40-42 -uir and -air), 76 participle stems, 78 and 132 the
// thematic forms that take -m, -r and -i, 100-134 the irregular verbs. A row's
// form "INF" or "INFLO" names the enclitic forms that may follow the ending.
const MorphTableRow EndingTable[kEndingRowCount] = {
    {"a", "V", 6, 100, 213, "NULL", "agir", 0, 0, ""},  // 0 a V_MAIN agir
    {"a", "AJ", 4, 156, 20, "NULL", "", 0, 1, ""},  // 1 a F_SGL
    {"a", "AT", 4, 264, 20, "NULL", "", 0, 0, ""},  // 2 a F_SGL
    {"a", "PD", 4, 269, 20, "NULL", "", 0, 0, ""},  // 3 a F_SGL
    {"a", "AP", 4, 177, 2, "NULL", "", 0, 0, ""},  // 4 a AP
    {"a", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 5 a N_CN
    {"a", "V", 6, 124, 213, "NULL", "abrir", 0, 0, ""},  // 6 a V_MAIN abrir
    {"a", "V", 6, 114, 213, "NULL", "aderir", 0, 0, ""},  // 7 a V_MAIN aderir
    {"a", "V", 6, 115, 213, "NULL", "acudir", 0, 0, ""},  // 8 a V_MAIN acudir
    {"a", "N", 4, 239, 22, "NULL", "", 0, 0, ""},  // 9 a F_SGL_DIM
    {"a", "N", 4, 240, 20, "NULL", "", 0, 0, ""},  // 10 a F_SGL
    {"a", "N", 4, 242, 20, "NULL", "", 0, 0, ""},  // 11 a F_SGL
    {"a", "N", 4, 260, 20, "NULL", "", 0, 0, ""},  // 12 a F_SGL
    {"a", "N", 4, 261, 21, "NULL", "", 0, 0, ""},  // 13 a F_SGL_AUM
    {"a", "AJ", 4, 157, 20, "NULL", "", 0, 0, ""},  // 14 a F_SGL
    {"a", "AJ", 4, 159, 22, "NULL", "", 0, 0, ""},  // 15 a F_SGL_DIM
    {"a", "AJ", 4, 160, 23, "NULL", "", 0, 0, ""},  // 16 a F_SGL_SUPER
    {"a", "AJ", 4, 167, 20, "NULL", "", 3, 0, ""},  // 17 a F_SGL
    {"a", "AJ", 4, 168, 20, "NULL", "", 0, 0, ""},  // 18 a F_SGL
    {"a", "AJ", 4, 169, 20, "NULL", "", 0, 0, ""},  // 19 a F_SGL
    {"a", "AJ", 4, 176, 20, "NULL", "", 0, 0, ""},  // 20 a F_SGL
    {"a", "AP", 4, 191, 20, "NULL", "", 0, 0, ""},  // 21 a F_SGL
    {"a", "AP", 4, 192, 20, "NULL", "", 0, 0, ""},  // 22 a F_SGL
    {"a", "AP", 4, 193, 20, "NULL", "", 0, 0, ""},  // 23 a F_SGL
    {"a", "NU", 4, 150, 20, "NULL", "", 0, 0, ""},  // 24 a F_SGL
    {"a", "V", 4, 5, 54, "INF", "", 2, 9, ""},  // 25 a IND_PRS_SGL_P3
    {"a", "V", 4, 5, 29, "INF", "", 2, 9, ""},  // 26 a IMP_SGL_P2
    {"a", "V", 4, 6, 54, "INF", "", 2, 9, ""},  // 27 a IND_PRS_SGL_P3
    {"a", "V", 4, 6, 29, "INF", "", 2, 9, ""},  // 28 a IMP_SGL_P2
    {"a", "V", 4, 7, 54, "INF", "", 2, 9, ""},  // 29 a IND_PRS_SGL_P3
    {"a", "V", 4, 7, 29, "INF", "", 2, 9, ""},  // 30 a IMP_SGL_P2
    {"a", "V", 4, 8, 54, "INF", "", 2, 9, ""},  // 31 a IND_PRS_SGL_P3
    {"a", "V", 4, 8, 29, "INF", "", 2, 9, ""},  // 32 a IMP_SGL_P2
    {"a", "V", 4, 9, 40, "NULL", "", 2, 43, ""},  // 33 a IND_IMPER_SGL_P1
    {"a", "V", 4, 9, 42, "NULL", "", 2, 43, ""},  // 34 a IND_IMPER_SGL_P3
    {"a", "V", 4, 10, 10, "NULL", "", 2, 44, ""},  // 35 a COND_PRS_SGL_P1
    {"a", "V", 4, 10, 12, "NULL", "", 2, 44, ""},  // 36 a COND_PRS_SGL_P3
    {"a", "V", 4, 11, 58, "NULL", "", 2, 45, ""},  // 37 a IND_PSTPER_SGL_P1
    {"a", "V", 4, 11, 60, "NULL", "", 2, 45, ""},  // 38 a IND_PSTPER_SGL_P3
    {"a", "V", 4, 17, 54, "INF", "", 2, 9, ""},  // 39 a IND_PRS_SGL_P3
    {"a", "V", 4, 17, 29, "INF", "", 2, 9, ""},  // 40 a IMP_SGL_P2
    {"a", "V", 4, 18, 54, "INF", "", 2, 9, ""},  // 41 a IND_PRS_SGL_P3
    {"a", "V", 4, 18, 29, "INF", "", 2, 9, ""},  // 42 a IMP_SGL_P2
    {"a", "V", 4, 19, 54, "INF", "", 2, 9, ""},  // 43 a IND_PRS_SGL_P3
    {"a", "V", 4, 19, 29, "INF", "", 2, 9, ""},  // 44 a IMP_SGL_P2
    {"a", "V", 4, 20, 206, "NULL", "", 2, 9, ""},  // 45 a SUBJ_PRS_SGL_P1
    {"a", "V", 4, 20, 208, "NULL", "", 2, 9, ""},  // 46 a SUBJ_PRS_SGL_P3
    {"a", "V", 4, 20, 30, "NULL", "", 2, 9, ""},  // 47 a IMP_SGL_P3
    {"a", "V", 4, 21, 40, "NULL", "", 2, 43, ""},  // 48 a IND_IMPER_SGL_P1
    {"a", "V", 4, 21, 42, "NULL", "", 2, 43, ""},  // 49 a IND_IMPER_SGL_P3
    {"a", "V", 4, 22, 10, "NULL", "", 2, 44, ""},  // 50 a COND_PRS_SGL_P1
    {"a", "V", 4, 22, 12, "NULL", "", 2, 44, ""},  // 51 a COND_PRS_SGL_P3
    {"a", "V", 4, 23, 58, "NULL", "", 2, 45, ""},  // 52 a IND_PSTPER_SGL_P1
    {"a", "V", 4, 23, 60, "NULL", "", 2, 45, ""},  // 53 a IND_PSTPER_SGL_P3
    {"a", "V", 4, 28, 206, "NULL", "", 2, 9, ""},  // 54 a SUBJ_PRS_SGL_P1
    {"a", "V", 4, 28, 208, "NULL", "", 2, 9, ""},  // 55 a SUBJ_PRS_SGL_P3
    {"a", "V", 4, 28, 30, "NULL", "", 2, 9, ""},  // 56 a IMP_SGL_P3
    {"a", "V", 4, 29, 206, "NULL", "", 2, 9, ""},  // 57 a SUBJ_PRS_SGL_P1
    {"a", "V", 4, 29, 208, "NULL", "", 2, 9, ""},  // 58 a SUBJ_PRS_SGL_P3
    {"a", "V", 4, 29, 30, "NULL", "", 2, 9, ""},  // 59 a IMP_SGL_P3
    {"a", "V", 4, 30, 206, "NULL", "", 2, 9, ""},  // 60 a SUBJ_PRS_SGL_P1
    {"a", "V", 4, 30, 208, "NULL", "", 2, 9, ""},  // 61 a SUBJ_PRS_SGL_P3
    {"a", "V", 4, 30, 30, "NULL", "", 2, 9, ""},  // 62 a IMP_SGL_P3
    {"a", "V", 4, 31, 40, "NULL", "", 2, 43, ""},  // 63 a IND_IMPER_SGL_P1
    {"a", "V", 4, 31, 42, "NULL", "", 2, 43, ""},  // 64 a IND_IMPER_SGL_P3
    {"a", "V", 4, 32, 10, "NULL", "", 2, 44, ""},  // 65 a COND_PRS_SGL_P1
    {"a", "V", 4, 32, 12, "NULL", "", 2, 44, ""},  // 66 a COND_PRS_SGL_P3
    {"a", "V", 4, 33, 58, "NULL", "", 2, 45, ""},  // 67 a IND_PSTPER_SGL_P1
    {"a", "V", 4, 33, 60, "NULL", "", 2, 45, ""},  // 68 a IND_PSTPER_SGL_P3
    {"a", "V", 4, 40, 206, "NULL", "", 2, 9, ""},  // 69 a SUBJ_PRS_SGL_P1
    {"a", "V", 4, 40, 208, "NULL", "", 2, 9, ""},  // 70 a SUBJ_PRS_SGL_P3
    {"a", "V", 4, 40, 30, "NULL", "", 2, 9, ""},  // 71 a IMP_SGL_P3
    {"a", "V", 4, 41, 40, "NULL", "", 2, 43, ""},  // 72 a IND_IMPER_SGL_P1
    {"a", "V", 4, 41, 42, "NULL", "", 2, 43, ""},  // 73 a IND_IMPER_SGL_P3
    {"a", "V", 4, 43, 206, "NULL", "", 2, 9, ""},  // 74 a SUBJ_PRS_SGL_P1
    {"a", "V", 4, 43, 208, "NULL", "", 2, 9, ""},  // 75 a SUBJ_PRS_SGL_P3
    {"a", "V", 4, 43, 30, "NULL", "", 2, 9, ""},  // 76 a IMP_SGL_P3
    {"a", "V", 4, 44, 206, "NULL", "", 2, 9, ""},  // 77 a SUBJ_PRS_SGL_P1
    {"a", "V", 4, 44, 208, "NULL", "", 2, 9, ""},  // 78 a SUBJ_PRS_SGL_P3
    {"a", "V", 4, 44, 30, "NULL", "", 2, 9, ""},  // 79 a IMP_SGL_P3
    {"a", "V", 4, 45, 206, "NULL", "", 2, 9, ""},  // 80 a SUBJ_PRS_SGL_P1
    {"a", "V", 4, 45, 208, "NULL", "", 2, 9, ""},  // 81 a SUBJ_PRS_SGL_P3
    {"a", "V", 4, 45, 30, "NULL", "", 2, 9, ""},  // 82 a IMP_SGL_P3
    {"a", "V", 4, 46, 206, "NULL", "", 2, 9, ""},  // 83 a SUBJ_PRS_SGL_P1
    {"a", "V", 4, 46, 208, "NULL", "", 2, 9, ""},  // 84 a SUBJ_PRS_SGL_P3
    {"a", "V", 4, 46, 30, "NULL", "", 2, 9, ""},  // 85 a IMP_SGL_P3
    {"a", "V", 4, 47, 206, "NULL", "", 2, 9, ""},  // 86 a SUBJ_PRS_SGL_P1
    {"a", "V", 4, 47, 208, "NULL", "", 2, 9, ""},  // 87 a SUBJ_PRS_SGL_P3
    {"a", "V", 4, 47, 30, "NULL", "", 2, 9, ""},  // 88 a IMP_SGL_P3
    {"a", "V", 4, 76, 139, "NULL", "", 2, 3, ""},  // 89 a PART_F_SGL
    {"a", "V", 4, 100, 54, "INF", "", 2, 2, ""},  // 90 a IND_PRS_SGL_P3
    {"a", "V", 4, 101, 54, "INF", "", 2, 2, ""},  // 91 a IND_PRS_SGL_P3
    {"a", "V", 4, 103, 54, "INF", "", 2, 2, ""},  // 92 a IND_PRS_SGL_P3
    {"a", "V", 4, 104, 54, "INF", "", 2, 2, ""},  // 93 a IND_PRS_SGL_P3
    {"a", "V", 4, 105, 54, "INF", "", 2, 2, ""},  // 94 a IND_PRS_SGL_P3
    {"a", "V", 4, 106, 54, "INF", "", 2, 2, ""},  // 95 a IND_PRS_SGL_P3
    {"a", "V", 4, 107, 54, "INF", "", 2, 2, ""},  // 96 a IND_PRS_SGL_P3
    {"a", "V", 4, 108, 54, "INF", "", 2, 2, ""},  // 97 a IND_PRS_SGL_P3
    {"a", "V", 4, 109, 54, "INF", "", 2, 2, ""},  // 98 a IND_PRS_SGL_P3
    {"a", "V", 4, 110, 54, "INF", "", 2, 2, ""},  // 99 a IND_PRS_SGL_P3
    {"a", "V", 4, 112, 54, "INF", "", 2, 2, ""},  // 100 a IND_PRS_SGL_P3
    {"a", "V", 4, 113, 54, "INF", "", 2, 2, ""},  // 101 a IND_PRS_SGL_P3
    {"a", "V", 4, 114, 54, "INF", "", 2, 2, ""},  // 102 a IND_PRS_SGL_P3
    {"a", "V", 4, 115, 54, "INF", "", 2, 2, ""},  // 103 a IND_PRS_SGL_P3
    {"a", "V", 4, 116, 54, "INF", "", 2, 2, ""},  // 104 a IND_PRS_SGL_P3
    {"a", "V", 4, 117, 54, "INF", "", 2, 2, ""},  // 105 a IND_PRS_SGL_P3
    {"a", "V", 4, 118, 54, "INF", "", 2, 2, ""},  // 106 a IND_PRS_SGL_P3
    {"a", "V", 4, 119, 54, "INF", "", 2, 2, ""},  // 107 a IND_PRS_SGL_P3
    {"a", "V", 4, 120, 54, "INF", "", 2, 2, ""},  // 108 a IND_PRS_SGL_P3
    {"a", "V", 4, 121, 54, "INF", "", 2, 2, ""},  // 109 a IND_PRS_SGL_P3
    {"a", "V", 4, 122, 54, "INF", "", 2, 2, ""},  // 110 a IND_PRS_SGL_P3
    {"a", "V", 4, 124, 54, "INF", "", 2, 2, ""},  // 111 a IND_PRS_SGL_P3
    {"a", "V", 4, 125, 54, "INF", "", 2, 2, ""},  // 112 a IND_PRS_SGL_P3
    {"a", "V", 4, 126, 54, "INF", "", 2, 2, ""},  // 113 a IND_PRS_SGL_P3
    {"a", "V", 4, 127, 54, "INF", "", 2, 2, ""},  // 114 a IND_PRS_SGL_P3
    {"a", "V", 4, 128, 54, "INF", "", 2, 2, ""},  // 115 a IND_PRS_SGL_P3
    {"b", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 116 b N_CN
    {"b", "V", 6, 102, 213, "NULL", "bendizer", 0, 0, ""},  // 117 b V_MAIN bendizer
    {"b", "V", 6, 115, 213, "NULL", "bulir", 0, 0, ""},  // 118 b V_MAIN bulir
    {"b", "AP", 4, 198, 2, "NULL", "", 0, 0, ""},  // 119 b AP
    {"c", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 120 c N_CN
    {"c", "V", 6, 117, 213, "NULL", "caber", 0, 0, ""},  // 121 c V_MAIN caber
    {"c", "V", 6, 108, 213, "NULL", "crer", 0, 0, ""},  // 122 c V_MAIN crer
    {"c", "V", 6, 125, 213, "NULL", "cair", 0, 0, ""},  // 123 c V_MAIN cair
    {"c", "V", 6, 115, 213, "NULL", "cobrir", 0, 0, ""},  // 124 c V_MAIN cobrir
    {"c", "V", 6, 101, 213, "NULL", "construir", 0, 0, ""},  // 125 c V_MAIN construir
    {"c", "V", 6, 103, 213, "NULL", "conduzir", 0, 0, ""},  // 126 c V_MAIN conduzir
    {"c", "V", 6, 106, 213, "NULL", "convir", 0, 0, ""},  // 127 c V_MAIN convir
    {"c", "V", 6, 127, 213, "NULL", "cerzir", 0, 0, ""},  // 128 c V_MAIN cerzir
    {"d", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 129 d N_CN
    {"d", "V", 6, 109, 213, "NULL", "dar", 0, 0, ""},  // 130 d V_MAIN dar
    {"d", "V", 6, 102, 213, "NULL", "dizer", 0, 0, ""},  // 131 d V_MAIN dizer
    {"d", "V", 6, 115, 213, "NULL", "dormir", 0, 0, ""},  // 132 d V_MAIN dormir
    {"d", "V", 6, 101, 213, "NULL", "destruir", 0, 0, ""},  // 133 d V_MAIN destruir
    {"d", "V", 6, 105, 213, "NULL", "deter", 0, 0, ""},  // 134 d V_MAIN deter
    {"d", "V", 6, 104, 213, "NULL", "depor", 0, 0, ""},  // 135 d V_MAIN depor
    {"d", "V", 6, 126, 213, "NULL", "distinguir", 0, 0, ""},  // 136 d V_MAIN distinguir
    {"d", "V", 6, 114, 213, "NULL", "despir", 0, 0, ""},  // 137 d V_MAIN despir
    {"e", "C", 6, 266, 13, "NULL", "", 0, 0, ""},  // 138 e C_COR
    {"e", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 139 e N_CN
    {"e", "V", 6, 110, 213, "NULL", "estar", 0, 0, ""},  // 140 e V_MAIN estar
    {"e", "V", 6, 100, 213, "NULL", "erguer", 0, 0, ""},  // 141 e V_MAIN erguer
    {"e", "V", 6, 124, 213, "NULL", "escrever", 0, 0, ""},  // 142 e V_MAIN escrever
    {"e", "V", 6, 115, 213, "NULL", "engolir", 0, 0, ""},  // 143 e V_MAIN engolir
    {"e", "V", 6, 128, 213, "NULL", "", 0, 0, ""},  // 144 e V_MAIN
    {"e", "N", 4, 242, 79, "NULL", "", 0, 0, ""},  // 145 e M_SGL
    {"e", "N", 4, 256, 20, "NULL", "", 0, 0, ""},  // 146 e F_SGL
    {"e", "N", 4, 257, 79, "NULL", "", 0, 0, ""},  // 147 e M_SGL
    {"e", "AJ", 4, 158, 73, "NULL", "", 0, 0, ""},  // 148 e M_F_SGL
    {"e", "AJ", 4, 170, 73, "NULL", "", 0, 0, ""},  // 149 e M_F_SGL
    {"e", "AP", 4, 191, 79, "NULL", "", 0, 0, ""},  // 150 e M_SGL
    {"e", "PD", 4, 270, 79, "NULL", "", 0, 0, ""},  // 151 e M_SGL
    {"e", "PD", 4, 275, 121, "NULL", "", 0, 0, ""},  // 152 e P3
    {"e", "V", 4, 5, 206, "NULL", "", 2, 9, ""},  // 153 e SUBJ_PRS_SGL_P1
    {"e", "V", 4, 5, 208, "NULL", "", 2, 9, ""},  // 154 e SUBJ_PRS_SGL_P3
    {"e", "V", 4, 5, 30, "NULL", "", 2, 9, ""},  // 155 e IMP_SGL_P3
    {"e", "V", 4, 6, 206, "NULL", "", 2, 9, ""},  // 156 e SUBJ_PRS_SGL_P1
    {"e", "V", 4, 6, 208, "NULL", "", 2, 9, ""},  // 157 e SUBJ_PRS_SGL_P3
    {"e", "V", 4, 6, 30, "NULL", "", 2, 9, ""},  // 158 e IMP_SGL_P3
    {"e", "V", 4, 7, 206, "NULL", "", 2, 9, ""},  // 159 e SUBJ_PRS_SGL_P1
    {"e", "V", 4, 7, 208, "NULL", "", 2, 9, ""},  // 160 e SUBJ_PRS_SGL_P3
    {"e", "V", 4, 7, 30, "NULL", "", 2, 9, ""},  // 161 e IMP_SGL_P3
    {"e", "V", 4, 8, 206, "NULL", "", 2, 9, ""},  // 162 e SUBJ_PRS_SGL_P1
    {"e", "V", 4, 8, 208, "NULL", "", 2, 9, ""},  // 163 e SUBJ_PRS_SGL_P3
    {"e", "V", 4, 8, 30, "NULL", "", 2, 9, ""},  // 164 e IMP_SGL_P3
    {"e", "V", 4, 13, 200, "NULL", "", 2, 48, ""},  // 165 e SUBJ_IMPER_SGL_P1
    {"e", "V", 4, 13, 202, "NULL", "", 2, 48, ""},  // 166 e SUBJ_IMPER_SGL_P3
    {"e", "V", 4, 17, 206, "NULL", "", 2, 9, ""},  // 167 e SUBJ_PRS_SGL_P1
    {"e", "V", 4, 17, 208, "NULL", "", 2, 9, ""},  // 168 e SUBJ_PRS_SGL_P3
    {"e", "V", 4, 17, 30, "NULL", "", 2, 9, ""},  // 169 e IMP_SGL_P3
    {"e", "V", 4, 18, 206, "NULL", "", 2, 9, ""},  // 170 e SUBJ_PRS_SGL_P1
    {"e", "V", 4, 18, 208, "NULL", "", 2, 9, ""},  // 171 e SUBJ_PRS_SGL_P3
    {"e", "V", 4, 18, 30, "NULL", "", 2, 9, ""},  // 172 e IMP_SGL_P3
    {"e", "V", 4, 19, 206, "NULL", "", 2, 9, ""},  // 173 e SUBJ_PRS_SGL_P1
    {"e", "V", 4, 19, 208, "NULL", "", 2, 9, ""},  // 174 e SUBJ_PRS_SGL_P3
    {"e", "V", 4, 19, 30, "NULL", "", 2, 9, ""},  // 175 e IMP_SGL_P3
    {"e", "V", 4, 20, 54, "INF", "", 2, 9, ""},  // 176 e IND_PRS_SGL_P3
    {"e", "V", 4, 20, 29, "INF", "", 2, 9, ""},  // 177 e IMP_SGL_P2
    {"e", "V", 4, 25, 200, "NULL", "", 2, 48, ""},  // 178 e SUBJ_IMPER_SGL_P1
    {"e", "V", 4, 25, 202, "NULL", "", 2, 48, ""},  // 179 e SUBJ_IMPER_SGL_P3
    {"e", "V", 4, 28, 54, "INF", "", 2, 9, ""},  // 180 e IND_PRS_SGL_P3
    {"e", "V", 4, 28, 29, "INF", "", 2, 9, ""},  // 181 e IMP_SGL_P2
    {"e", "V", 4, 29, 54, "INF", "", 2, 9, ""},  // 182 e IND_PRS_SGL_P3
    {"e", "V", 4, 29, 29, "INF", "", 2, 9, ""},  // 183 e IMP_SGL_P2
    {"e", "V", 4, 30, 54, "INF", "", 2, 9, ""},  // 184 e IND_PRS_SGL_P3
    {"e", "V", 4, 30, 29, "INF", "", 2, 9, ""},  // 185 e IMP_SGL_P2
    {"e", "V", 4, 35, 200, "NULL", "", 2, 48, ""},  // 186 e SUBJ_IMPER_SGL_P1
    {"e", "V", 4, 35, 202, "NULL", "", 2, 48, ""},  // 187 e SUBJ_IMPER_SGL_P3
    {"e", "V", 4, 43, 54, "INF", "", 2, 9, ""},  // 188 e IND_PRS_SGL_P3
    {"e", "V", 4, 43, 29, "INF", "", 2, 9, ""},  // 189 e IMP_SGL_P2
    {"e", "V", 4, 44, 54, "INF", "", 2, 9, ""},  // 190 e IND_PRS_SGL_P3
    {"e", "V", 4, 44, 29, "INF", "", 2, 9, ""},  // 191 e IMP_SGL_P2
    {"e", "V", 4, 45, 54, "INF", "", 2, 9, ""},  // 192 e IND_PRS_SGL_P3
    {"e", "V", 4, 45, 29, "INF", "", 2, 9, ""},  // 193 e IMP_SGL_P2
    {"e", "V", 4, 46, 54, "INF", "", 2, 9, ""},  // 194 e IND_PRS_SGL_P3
    {"e", "V", 4, 46, 29, "INF", "", 2, 9, ""},  // 195 e IMP_SGL_P2
    {"e", "V", 4, 47, 54, "INF", "", 2, 9, ""},  // 196 e IND_PRS_SGL_P3
    {"e", "V", 4, 47, 29, "INF", "", 2, 9, ""},  // 197 e IMP_SGL_P2
    {"e", "V", 4, 100, 54, "INF", "", 2, 2, ""},  // 198 e IND_PRS_SGL_P3
    {"e", "V", 4, 101, 54, "INF", "", 2, 2, ""},  // 199 e IND_PRS_SGL_P3
    {"e", "V", 4, 103, 54, "INF", "", 2, 2, ""},  // 200 e IND_PRS_SGL_P3
    {"e", "V", 4, 104, 54, "INF", "", 2, 2, ""},  // 201 e IND_PRS_SGL_P3
    {"e", "V", 4, 105, 54, "INF", "", 2, 2, ""},  // 202 e IND_PRS_SGL_P3
    {"e", "V", 4, 106, 54, "INF", "", 2, 2, ""},  // 203 e IND_PRS_SGL_P3
    {"e", "V", 4, 107, 54, "INF", "", 2, 2, ""},  // 204 e IND_PRS_SGL_P3
    {"e", "V", 4, 108, 54, "INF", "", 2, 2, ""},  // 205 e IND_PRS_SGL_P3
    {"e", "V", 4, 109, 54, "INF", "", 2, 2, ""},  // 206 e IND_PRS_SGL_P3
    {"e", "V", 4, 110, 54, "INF", "", 2, 2, ""},  // 207 e IND_PRS_SGL_P3
    {"e", "V", 4, 112, 54, "INF", "", 2, 2, ""},  // 208 e IND_PRS_SGL_P3
    {"e", "V", 4, 113, 54, "INF", "", 2, 2, ""},  // 209 e IND_PRS_SGL_P3
    {"e", "V", 4, 114, 54, "INF", "", 2, 2, ""},  // 210 e IND_PRS_SGL_P3
    {"e", "V", 4, 115, 54, "INF", "", 2, 2, ""},  // 211 e IND_PRS_SGL_P3
    {"e", "V", 4, 116, 54, "INF", "", 2, 2, ""},  // 212 e IND_PRS_SGL_P3
    {"e", "V", 4, 117, 54, "INF", "", 2, 2, ""},  // 213 e IND_PRS_SGL_P3
    {"e", "V", 4, 118, 54, "INF", "", 2, 2, ""},  // 214 e IND_PRS_SGL_P3
    {"f", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 215 f N_CN
    {"f", "V", 6, 102, 213, "NULL", "fazer", 0, 0, ""},  // 216 f V_MAIN fazer
    {"f", "V", 6, 100, 213, "NULL", "fugir", 0, 0, ""},  // 217 f V_MAIN fugir
    {"f", "V", 6, 100, 213, "NULL", "frigir", 0, 0, ""},  // 218 f V_MAIN frigir
    {"f", "V", 6, 114, 213, "NULL", "ferir", 0, 0, ""},  // 219 f V_MAIN ferir
    {"g", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 220 g N_CN
    {"g", "V", 6, 114, 213, "NULL", "gerir", 0, 0, ""},  // 221 g V_MAIN gerir
    {"g", "V", 6, 128, 213, "NULL", "", 0, 0, ""},  // 222 g V_MAIN
    {"g", "V", 6, 129, 213, "NULL", "", 0, 0, ""},  // 223 g V_MAIN
    {"h", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 224 h N_CN
    {"i", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 225 i N_CN
    {"i", "V", 6, 112, 213, "NULL", "ir", 0, 0, ""},  // 226 i V_MAIN ir
    {"i", "V", 6, 116, 213, "NULL", "impelir", 0, 0, ""},  // 227 i V_MAIN impelir
    {"i", "V", 6, 101, 213, "NULL", "incluir", 0, 0, ""},  // 228 i V_MAIN incluir
    {"i", "N", 4, 247, 79, "NULL", "", 0, 0, ""},  // 229 i M_SGL
    {"i", "PD", 4, 275, 190, "NULL", "", 0, 0, ""},  // 230 i SGL
    {"i", "AV", 4, 2, 5, "NULL", "", 0, 0, ""},  // 231 i AV
    {"i", "V", 4, 12, 34, "NULL", "", 1, 1, ""},  // 232 i IND_FUT_SGL_P1
    {"i", "V", 4, 15, 46, "NULL", "", 1, 1, ""},  // 233 i IND_PER_SGL_P1
    {"i", "V", 4, 20, 46, "NULL", "", 1, 1, ""},  // 234 i IND_PER_SGL_P1
    {"i", "V", 4, 24, 34, "NULL", "", 1, 1, ""},  // 235 i IND_FUT_SGL_P1
    {"i", "V", 4, 28, 46, "NULL", "", 1, 1, ""},  // 236 i IND_PER_SGL_P1
    {"i", "V", 4, 29, 46, "NULL", "", 1, 1, ""},  // 237 i IND_PER_SGL_P1
    {"i", "V", 4, 30, 46, "NULL", "", 1, 1, ""},  // 238 i IND_PER_SGL_P1
    {"i", "V", 4, 30, 61, "INFLO", "", 1, 62, ""},  // 239 i INF
    {"i", "V", 4, 34, 34, "NULL", "", 1, 1, ""},  // 240 i IND_FUT_SGL_P1
    {"i", "V", 4, 40, 54, "INF", "", 1, 1, ""},  // 241 i IND_PRS_SGL_P3
    {"i", "V", 4, 40, 29, "INF", "", 1, 1, ""},  // 242 i IMP_SGL_P2
    {"i", "V", 4, 42, 54, "INF", "", 1, 1, ""},  // 243 i IND_PRS_SGL_P3
    {"i", "V", 4, 43, 46, "NULL", "", 1, 1, ""},  // 244 i IND_PER_SGL_P1
    {"i", "V", 4, 43, 61, "INFLO", "", 1, 62, ""},  // 245 i INF
    {"i", "V", 4, 44, 46, "NULL", "", 1, 1, ""},  // 246 i IND_PER_SGL_P1
    {"i", "V", 4, 44, 61, "INFLO", "", 1, 62, ""},  // 247 i INF
    {"i", "V", 4, 45, 46, "NULL", "", 1, 1, ""},  // 248 i IND_PER_SGL_P1
    {"i", "V", 4, 45, 61, "INFLO", "", 1, 62, ""},  // 249 i INF
    {"i", "V", 4, 46, 46, "NULL", "", 1, 1, ""},  // 250 i IND_PER_SGL_P1
    {"i", "V", 4, 47, 46, "NULL", "", 1, 1, ""},  // 251 i IND_PER_SGL_P1
    {"i", "V", 4, 78, 27, "NULL", "", 1, 1, ""},  // 252 i IMP_PLU_P2
    {"i", "V", 4, 100, 46, "NULL", "", 1, 1, ""},  // 253 i IND_PER_SGL_P1
    {"i", "V", 4, 100, 54, "INF", "", 1, 1, ""},  // 254 i IND_PRS_SGL_P3
    {"i", "V", 4, 101, 46, "NULL", "", 1, 1, ""},  // 255 i IND_PER_SGL_P1
    {"i", "V", 4, 101, 54, "INF", "", 1, 1, ""},  // 256 i IND_PRS_SGL_P3
    {"i", "V", 4, 103, 46, "NULL", "", 1, 1, ""},  // 257 i IND_PER_SGL_P1
    {"i", "V", 4, 103, 54, "INF", "", 1, 1, ""},  // 258 i IND_PRS_SGL_P3
    {"i", "V", 4, 104, 46, "NULL", "", 1, 1, ""},  // 259 i IND_PER_SGL_P1
    {"i", "V", 4, 104, 54, "INF", "", 1, 1, ""},  // 260 i IND_PRS_SGL_P3
    {"i", "V", 4, 105, 46, "NULL", "", 1, 1, ""},  // 261 i IND_PER_SGL_P1
    {"i", "V", 4, 105, 54, "INF", "", 1, 1, ""},  // 262 i IND_PRS_SGL_P3
    {"i", "V", 4, 106, 46, "NULL", "", 1, 1, ""},  // 263 i IND_PER_SGL_P1
    {"i", "V", 4, 107, 46, "NULL", "", 1, 1, ""},  // 264 i IND_PER_SGL_P1
    {"i", "V", 4, 108, 46, "NULL", "", 1, 1, ""},  // 265 i IND_PER_SGL_P1
    {"i", "V", 4, 109, 46, "NULL", "", 1, 1, ""},  // 266 i IND_PER_SGL_P1
    {"i", "V", 4, 110, 46, "NULL", "", 1, 1, ""},  // 267 i IND_PER_SGL_P1
    {"i", "V", 4, 112, 46, "NULL", "", 1, 1, ""},  // 268 i IND_PER_SGL_P1
    {"i", "V", 4, 113, 46, "NULL", "", 1, 1, ""},  // 269 i IND_PER_SGL_P1
    {"i", "V", 4, 114, 46, "NULL", "", 1, 1, ""},  // 270 i IND_PER_SGL_P1
    {"i", "V", 4, 115, 46, "NULL", "", 1, 1, ""},  // 271 i IND_PER_SGL_P1
    {"i", "V", 4, 116, 46, "NULL", "", 1, 1, ""},  // 272 i IND_PER_SGL_P1
    {"i", "V", 4, 117, 46, "NULL", "", 1, 1, ""},  // 273 i IND_PER_SGL_P1
    {"i", "V", 4, 118, 46, "NULL", "", 1, 1, ""},  // 274 i IND_PER_SGL_P1
    {"i", "V", 4, 119, 46, "NULL", "", 1, 1, ""},  // 275 i IND_PER_SGL_P1
    {"i", "V", 4, 120, 46, "NULL", "", 1, 1, ""},  // 276 i IND_PER_SGL_P1
    {"i", "V", 4, 121, 46, "NULL", "", 1, 1, ""},  // 277 i IND_PER_SGL_P1
    {"i", "V", 4, 122, 46, "NULL", "", 1, 1, ""},  // 278 i IND_PER_SGL_P1
    {"i", "V", 4, 124, 46, "NULL", "", 1, 1, ""},  // 279 i IND_PER_SGL_P1
    {"i", "V", 4, 125, 46, "NULL", "", 1, 1, ""},  // 280 i IND_PER_SGL_P1
    {"i", "V", 4, 126, 46, "NULL", "", 1, 1, ""},  // 281 i IND_PER_SGL_P1
    {"i", "V", 4, 127, 46, "NULL", "", 1, 1, ""},  // 282 i IND_PER_SGL_P1
    {"i", "V", 4, 128, 46, "NULL", "", 1, 1, ""},  // 283 i IND_PER_SGL_P1
    {"i", "V", 4, 129, 46, "NULL", "", 1, 1, ""},  // 284 i IND_PER_SGL_P1
    {"i", "V", 4, 130, 46, "NULL", "", 1, 1, ""},  // 285 i IND_PER_SGL_P1
    {"i", "V", 4, 131, 46, "NULL", "", 1, 1, ""},  // 286 i IND_PER_SGL_P1
    {"i", "V", 4, 132, 27, "NULL", "", 1, 1, ""},  // 287 i IMP_PLU_P2
    {"i", "V", 4, 133, 46, "NULL", "", 1, 1, ""},  // 288 i IND_PER_SGL_P1
    {"i", "V", 4, 134, 46, "NULL", "", 1, 1, ""},  // 289 i IND_PER_SGL_P1
    {"l", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 290 l N_CN
    {"l", "V", 6, 108, 213, "NULL", "ler", 0, 0, ""},  // 291 l V_MAIN ler
    {"l", "V", 6, 128, 213, "NULL", "", 0, 0, ""},  // 292 l V_MAIN
    {"l", "V", 6, 129, 213, "NULL", "", 0, 0, ""},  // 293 l V_MAIN
    {"l", "V", 6, 130, 213, "NULL", "", 0, 0, ""},  // 294 l V_MAIN
    {"l", "V", 6, 131, 213, "NULL", "", 0, 0, ""},  // 295 l V_MAIN
    {"l", "V", 6, 133, 213, "NULL", "", 0, 0, ""},  // 296 l V_MAIN
    {"l", "V", 6, 134, 213, "NULL", "", 0, 0, ""},  // 297 l V_MAIN
    {"l", "N", 4, 249, 79, "NULL", "", 0, 0, ""},  // 298 l M_SGL
    {"l", "AJ", 4, 161, 73, "NULL", "", 0, 0, ""},  // 299 l M_F_SGL
    {"l", "AJ", 4, 171, 73, "NULL", "", 0, 0, ""},  // 300 l M_F_SGL
    {"l", "PD", 4, 275, 190, "NULL", "", 0, 0, ""},  // 301 l SGL
    {"m", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 302 m N_CN
    {"m", "V", 6, 116, 213, "NULL", "medir", 0, 0, ""},  // 303 m V_MAIN medir
    {"m", "V", 6, 114, 213, "NULL", "mentir", 0, 0, ""},  // 304 m V_MAIN mentir
    {"m", "V", 6, 128, 213, "NULL", "", 0, 0, ""},  // 305 m V_MAIN
    {"m", "V", 6, 129, 213, "NULL", "", 0, 0, ""},  // 306 m V_MAIN
    {"m", "V", 6, 130, 213, "NULL", "", 0, 0, ""},  // 307 m V_MAIN
    {"m", "V", 6, 131, 213, "NULL", "", 0, 0, ""},  // 308 m V_MAIN
    {"m", "N", 4, 251, 20, "NULL", "", 0, 0, ""},  // 309 m F_SGL
    {"m", "N", 4, 254, 79, "NULL", "", 0, 0, ""},  // 310 m M_SGL
    {"m", "AJ", 4, 164, 79, "NULL", "", 0, 0, ""},  // 311 m M_SGL
    {"m", "PD", 4, 275, 190, "NULL", "", 0, 0, ""},  // 312 m SGL
    {"m", "V", 4, 16, 193, "NULL", "", 2, 65, ""},  // 313 m SUBJ_FUT_PLU_P3
    {"m", "V", 4, 27, 193, "NULL", "", 2, 65, ""},  // 314 m SUBJ_FUT_PLU_P3
    {"m", "V", 4, 37, 193, "NULL", "", 2, 65, ""},  // 315 m SUBJ_FUT_PLU_P3
    {"m", "V", 4, 78, 51, "NULL", "", 2, 65, ""},  // 316 m IND_PRS_PLU_P3
    {"m", "V", 4, 132, 51, "NULL", "", 2, 65, ""},  // 317 m IND_PRS_PLU_P3
    {"n", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 318 n N_CN
    {"n", "V", 6, 128, 213, "NULL", "", 0, 0, ""},  // 319 n V_MAIN
    {"n", "N", 4, 263, 79, "NULL", "", 0, 0, ""},  // 320 n M_SGL
    {"o", "AT", 4, 264, 79, "NULL", "", 0, 0, ""},  // 321 o M_SGL
    {"o", "PD", 4, 269, 79, "NULL", "", 0, 0, ""},  // 322 o M_SGL
    {"o", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 323 o N_CN
    {"o", "V", 6, 121, 213, "NULL", "ouvir", 0, 0, ""},  // 324 o V_MAIN ouvir
    {"o", "V", 6, 122, 213, "NULL", "odiar", 0, 0, ""},  // 325 o V_MAIN odiar
    {"o", "V", 6, 104, 213, "NULL", "opor", 0, 0, ""},  // 326 o V_MAIN opor
    {"o", "V", 6, 128, 213, "NULL", "", 0, 0, ""},  // 327 o V_MAIN
    {"o", "N", 4, 239, 81, "NULL", "", 0, 0, ""},  // 328 o M_SGL_DIM
    {"o", "N", 4, 240, 79, "NULL", "", 0, 0, ""},  // 329 o M_SGL
    {"o", "V", 4, 76, 141, "NULL", "", 2, 3, ""},  // 330 o PART_M_SGL
    {"o", "N", 4, 258, 79, "NULL", "", 0, 0, ""},  // 331 o M_SGL
    {"o", "N", 4, 261, 80, "NULL", "", 0, 0, ""},  // 332 o M_SGL_AUM
    {"o", "AJ", 4, 156, 79, "NULL", "", 0, 1, ""},  // 333 o M_SGL
    {"o", "AJ", 4, 159, 81, "NULL", "", 0, 0, ""},  // 334 o M_SGL_DIM
    {"o", "AJ", 4, 160, 82, "NULL", "", 0, 0, ""},  // 335 o M_SGL_SUPER
    {"o", "AJ", 4, 167, 79, "NULL", "", 3, 0, ""},  // 336 o M_SGL
    {"o", "AJ", 4, 168, 79, "NULL", "", 0, 0, ""},  // 337 o M_SGL
    {"o", "AJ", 4, 169, 79, "NULL", "", 0, 0, ""},  // 338 o M_SGL
    {"o", "AP", 4, 192, 79, "NULL", "", 0, 0, ""},  // 339 o M_SGL
    {"o", "NU", 4, 150, 79, "NULL", "", 0, 0, ""},  // 340 o M_SGL
    {"o", "NU", 4, 151, 85, "NULL", "", 0, 0, ""},  // 341 o NU_CARD
    {"o", "V", 4, 5, 52, "INF", "", 2, 9, ""},  // 342 o IND_PRS_SGL_P1
    {"o", "V", 4, 6, 52, "INF", "", 2, 9, ""},  // 343 o IND_PRS_SGL_P1
    {"o", "V", 4, 7, 52, "INF", "", 2, 9, ""},  // 344 o IND_PRS_SGL_P1
    {"o", "V", 4, 8, 52, "INF", "", 2, 9, ""},  // 345 o IND_PRS_SGL_P1
    {"o", "V", 4, 14, 24, "NULL", "", 2, 12, ""},  // 346 o GERUND
    {"o", "V", 4, 17, 52, "INF", "", 2, 9, ""},  // 347 o IND_PRS_SGL_P1
    {"o", "V", 4, 18, 52, "INF", "", 2, 9, ""},  // 348 o IND_PRS_SGL_P1
    {"o", "V", 4, 19, 52, "INF", "", 2, 9, ""},  // 349 o IND_PRS_SGL_P1
    {"o", "V", 4, 20, 52, "INF", "", 2, 9, ""},  // 350 o IND_PRS_SGL_P1
    {"o", "V", 4, 26, 24, "NULL", "", 2, 12, ""},  // 351 o GERUND
    {"o", "V", 4, 28, 52, "INF", "", 2, 9, ""},  // 352 o IND_PRS_SGL_P1
    {"o", "V", 4, 29, 52, "INF", "", 2, 9, ""},  // 353 o IND_PRS_SGL_P1
    {"o", "V", 4, 30, 52, "INF", "", 2, 9, ""},  // 354 o IND_PRS_SGL_P1
    {"o", "V", 4, 36, 24, "NULL", "", 2, 12, ""},  // 355 o GERUND
    {"o", "V", 4, 40, 52, "INF", "", 2, 9, ""},  // 356 o IND_PRS_SGL_P1
    {"o", "V", 4, 43, 52, "NULL", "", 2, 9, ""},  // 357 o IND_PRS_SGL_P1
    {"o", "V", 4, 44, 52, "NULL", "", 2, 9, ""},  // 358 o IND_PRS_SGL_P1
    {"o", "V", 4, 45, 52, "NULL", "", 2, 9, ""},  // 359 o IND_PRS_SGL_P1
    {"o", "V", 4, 46, 52, "INF", "", 2, 9, ""},  // 360 o IND_PRS_SGL_P1
    {"o", "V", 4, 47, 52, "INF", "", 2, 9, ""},  // 361 o IND_PRS_SGL_P1
    {"o", "V", 4, 100, 52, "NULL", "", 2, 2, ""},  // 362 o IND_PRS_SGL_P1
    {"o", "V", 4, 101, 52, "NULL", "", 2, 2, ""},  // 363 o IND_PRS_SGL_P1
    {"p", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 364 p N_CN
    {"p", "V", 6, 104, 213, "NULL", "p\xF4r", 0, 0, ""},  // 365 p V_MAIN pôr
    {"p", "V", 6, 118, 213, "NULL", "poder", 0, 0, ""},  // 366 p V_MAIN poder
    {"p", "V", 6, 116, 213, "NULL", "pedir", 0, 0, ""},  // 367 p V_MAIN pedir
    {"p", "V", 6, 119, 213, "NULL", "perder", 0, 0, ""},  // 368 p V_MAIN perder
    {"p", "V", 6, 107, 213, "NULL", "prover", 0, 0, ""},  // 369 p V_MAIN prover
    {"p", "V", 6, 115, 213, "NULL", "polir", 0, 0, ""},  // 370 p V_MAIN polir
    {"p", "V", 6, 114, 213, "NULL", "preferir", 0, 0, ""},  // 371 p V_MAIN preferir
    {"p", "V", 6, 104, 213, "NULL", "propor", 0, 0, ""},  // 372 p V_MAIN propor
    {"p", "V", 6, 103, 213, "NULL", "produzir", 0, 0, ""},  // 373 p V_MAIN produzir
    {"p", "V", 6, 106, 213, "NULL", "prevenir", 0, 0, ""},  // 374 p V_MAIN prevenir
    {"r", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 375 r N_CN
    {"r", "V", 6, 113, 213, "NULL", "rir", 0, 0, ""},  // 376 r V_MAIN rir
    {"r", "N", 4, 250, 79, "NULL", "", 0, 0, ""},  // 377 r M_SGL
    {"r", "N", 4, 253, 20, "NULL", "", 0, 0, ""},  // 378 r F_SGL
    {"r", "AJ", 4, 163, 73, "NULL", "", 0, 0, ""},  // 379 r M_F_SGL
    {"r", "PD", 4, 275, 190, "NULL", "", 0, 0, ""},  // 380 r SGL
    {"r", "V", 4, 78, 61, "NULL", "", 1, 1, ""},  // 381 r INF
    {"r", "V", 4, 132, 61, "NULL", "", 1, 1, ""},  // 382 r INF
    {"s", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 383 s N_CN
    {"s", "N", 4, 178, 16, "NULL", "", 0, 1, ""},  // 384 s F_PLU
    {"s", "N", 4, 180, 16, "NULL", "", 0, 1, ""},  // 385 s F_PLU
    {"s", "N", 4, 182, 75, "NULL", "", 0, 1, ""},  // 386 s M_PLU
    {"s", "N", 4, 184, 75, "NULL", "", 0, 1, ""},  // 387 s M_PLU
    {"s", "N", 4, 185, 71, "NULL", "", 0, 1, ""},  // 388 s M_F_PLU
    {"s", "N", 4, 186, 71, "NULL", "", 0, 1, ""},  // 389 s M_F_PLU
    {"s", "N", 4, 195, 16, "NULL", "", 0, 1, ""},  // 390 s F_PLU
    {"s", "N", 4, 196, 16, "NULL", "", 0, 1, ""},  // 391 s F_PLU
    {"s", "N", 4, 211, 75, "NULL", "", 0, 1, ""},  // 392 s M_PLU
    {"s", "N", 4, 212, 75, "NULL", "", 0, 1, ""},  // 393 s M_PLU
    {"s", "N", 4, 213, 75, "NULL", "", 0, 1, ""},  // 394 s M_PLU
    {"s", "N", 4, 237, 16, "NULL", "", 0, 1, ""},  // 395 s F_PLU
    {"s", "N", 4, 238, 75, "NULL", "", 0, 1, ""},  // 396 s M_PLU
    {"s", "N", 4, 248, 75, "NULL", "", 0, 1, ""},  // 397 s M_PLU
    {"s", "N", 4, 262, 69, "NULL", "", 0, 0, ""},  // 398 s INVAR
    {"s", "AJ", 4, 136, 71, "NULL", "", 0, 1, ""},  // 399 s M_F_PLU
    {"s", "AJ", 4, 137, 71, "NULL", "", 0, 1, ""},  // 400 s M_F_PLU
    {"s", "AJ", 4, 138, 71, "NULL", "", 0, 1, ""},  // 401 s M_F_PLU
    {"s", "AJ", 4, 157, 75, "NULL", "", 0, 1, ""},  // 402 s M_PLU
    {"s", "AJ", 4, 166, 79, "NULL", "", 0, 0, ""},  // 403 s M_SGL
    {"s", "AJ", 4, 176, 75, "NULL", "", 0, 1, ""},  // 404 s M_PLU
    {"s", "AP", 4, 198, 2, "NULL", "", 0, 0, ""},  // 405 s AP
    {"s", "PD", 4, 271, 122, "NULL", "", 0, 1, ""},  // 406 s P3_F_PLU
    {"s", "PD", 4, 272, 124, "NULL", "", 0, 1, ""},  // 407 s P3_M_PLU
    {"s", "PD", 4, 280, 185, "NULL", "", 0, 1, ""},  // 408 s PLU
    {"t", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 409 t N_CN
    {"t", "V", 6, 105, 213, "NULL", "ter", 0, 0, ""},  // 410 t V_MAIN ter
    {"t", "V", 6, 102, 213, "NULL", "trazer", 0, 0, ""},  // 411 t V_MAIN trazer
    {"t", "V", 6, 115, 213, "NULL", "tossir", 0, 0, ""},  // 412 t V_MAIN tossir
    {"v", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 413 v N_CN
    {"v", "V", 6, 106, 213, "NULL", "vir", 0, 0, ""},  // 414 v V_MAIN vir
    {"v", "V", 6, 107, 213, "NULL", "ver", 0, 0, ""},  // 415 v V_MAIN ver
    {"v", "V", 6, 120, 213, "NULL", "valer", 0, 0, ""},  // 416 v V_MAIN valer
    {"v", "V", 6, 114, 213, "NULL", "vestir", 0, 0, ""},  // 417 v V_MAIN vestir
    {"v", "V", 6, 128, 213, "NULL", "", 0, 0, ""},  // 418 v V_MAIN
    {"v", "V", 6, 129, 213, "NULL", "", 0, 0, ""},  // 419 v V_MAIN
    {"v", "V", 6, 130, 213, "NULL", "", 0, 0, ""},  // 420 v V_MAIN
    {"x", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 421 x N_CN
    {"x", "N", 4, 247, 79, "NULL", "", 0, 0, ""},  // 422 x M_SGL
    {"y", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 423 y N_CN
    {"z", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 424 z N_CN
    {"z", "N", 4, 252, 20, "NULL", "", 0, 0, ""},  // 425 z F_SGL
    {"z", "AJ", 4, 162, 73, "NULL", "", 0, 0, ""},  // 426 z M_F_SGL
    {"z", "V", 4, 102, 54, "INF", "", 1, 1, ""},  // 427 z IND_PRS_SGL_P3
    {"z", "V", 4, 102, 29, "INF", "", 1, 1, ""},  // 428 z IMP_SGL_P2
    {"z", "V", 4, 102, 46, "NULL", "", 1, 1, ""},  // 429 z IND_PER_SGL_P1
    {"z", "V", 4, 102, 48, "NULL", "", 1, 1, ""},  // 430 z IND_PER_SGL_P3
    {"\xE0", "AP", 4, 177, 20, "NULL", "", 0, 0, ""},  // 431 à F_SGL
    {"\xE1", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 432 á N_CN
    {"\xE1", "N", 4, 244, 79, "NULL", "", 0, 0, ""},  // 433 á M_SGL
    {"\xE1", "AV", 4, 2, 5, "NULL", "", 0, 0, ""},  // 434 á AV
    {"\xE1", "V", 4, 5, 61, "INFLO", "", 1, 61, ""},  // 435 á INF
    {"\xE1", "V", 4, 6, 61, "INFLO", "", 1, 61, ""},  // 436 á INF
    {"\xE1", "V", 4, 7, 61, "INFLO", "", 1, 61, ""},  // 437 á INF
    {"\xE1", "V", 4, 8, 61, "INFLO", "", 1, 61, ""},  // 438 á INF
    {"\xE1", "V", 4, 12, 36, "NULL", "", 1, 1, ""},  // 439 á IND_FUT_SGL_P3
    {"\xE1", "V", 4, 17, 61, "INFLO", "", 1, 61, ""},  // 440 á INF
    {"\xE1", "V", 4, 18, 61, "INFLO", "", 1, 61, ""},  // 441 á INF
    {"\xE1", "V", 4, 19, 61, "INFLO", "", 1, 61, ""},  // 442 á INF
    {"\xE1", "V", 4, 24, 36, "NULL", "", 1, 1, ""},  // 443 á IND_FUT_SGL_P3
    {"\xE1", "V", 4, 34, 36, "NULL", "", 1, 1, ""},  // 444 á IND_FUT_SGL_P3
    {"\xE1", "V", 4, 100, 54, "INFLO", "", 1, 1, ""},  // 445 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 101, 54, "INFLO", "", 1, 1, ""},  // 446 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 103, 54, "INFLO", "", 1, 1, ""},  // 447 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 104, 54, "INFLO", "", 1, 1, ""},  // 448 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 105, 54, "INFLO", "", 1, 1, ""},  // 449 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 106, 54, "INFLO", "", 1, 1, ""},  // 450 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 107, 54, "INFLO", "", 1, 1, ""},  // 451 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 108, 54, "INFLO", "", 1, 1, ""},  // 452 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 109, 54, "INFLO", "", 1, 1, ""},  // 453 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 110, 54, "INFLO", "", 1, 1, ""},  // 454 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 112, 54, "INFLO", "", 1, 1, ""},  // 455 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 113, 54, "INFLO", "", 1, 1, ""},  // 456 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 114, 54, "INFLO", "", 1, 1, ""},  // 457 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 115, 54, "INFLO", "", 1, 1, ""},  // 458 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 116, 54, "INFLO", "", 1, 1, ""},  // 459 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 117, 54, "INFLO", "", 1, 1, ""},  // 460 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 118, 54, "INFLO", "", 1, 1, ""},  // 461 á IND_PRS_SGL_P3
    {"\xE1", "V", 4, 119, 54, "INFLO", "", 1, 1, ""},  // 462 á IND_PRS_SGL_P3
    {"\xE3", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 463 ã N_CN
    {"\xE3", "N", 4, 241, 20, "NULL", "", 0, 0, ""},  // 464 ã F_SGL
    {"\xE3", "N", 4, 246, 79, "NULL", "", 0, 0, ""},  // 465 ã M_SGL
    {"\xE3", "AJ", 4, 165, 20, "NULL", "", 0, 0, ""},  // 466 ã F_SGL
    {"\xE3", "V", 4, 100, 51, "NULL", "", 1, 77, ""},  // 467 ã IND_PRS_PLU_P3
    {"\xE3", "V", 4, 101, 51, "NULL", "", 1, 77, ""},  // 468 ã IND_PRS_PLU_P3
    {"\xE9", "V", 4, 60, 54, "INF", "", 0, 0, ""},  // 469 é IND_PRS_SGL_P3
    {"\xE9", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 470 é N_CN
    {"\xE9", "N", 4, 244, 79, "NULL", "", 0, 0, ""},  // 471 é M_SGL
    {"\xE9", "N", 4, 246, 20, "NULL", "", 0, 0, ""},  // 472 é F_SGL
    {"\xE9", "AP", 4, 198, 2, "NULL", "", 0, 0, ""},  // 473 é AP
    {"\xE9", "V", 4, 100, 54, "INFLO", "", 1, 1, ""},  // 474 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 101, 54, "INFLO", "", 1, 1, ""},  // 475 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 103, 54, "INFLO", "", 1, 1, ""},  // 476 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 104, 54, "INFLO", "", 1, 1, ""},  // 477 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 105, 54, "INFLO", "", 1, 1, ""},  // 478 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 106, 54, "INFLO", "", 1, 1, ""},  // 479 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 107, 54, "INFLO", "", 1, 1, ""},  // 480 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 108, 54, "INFLO", "", 1, 1, ""},  // 481 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 109, 54, "INFLO", "", 1, 1, ""},  // 482 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 110, 54, "INFLO", "", 1, 1, ""},  // 483 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 112, 54, "INFLO", "", 1, 1, ""},  // 484 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 113, 54, "INFLO", "", 1, 1, ""},  // 485 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 114, 54, "INFLO", "", 1, 1, ""},  // 486 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 115, 54, "INFLO", "", 1, 1, ""},  // 487 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 116, 54, "INFLO", "", 1, 1, ""},  // 488 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 117, 54, "INFLO", "", 1, 1, ""},  // 489 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 118, 54, "INFLO", "", 1, 1, ""},  // 490 é IND_PRS_SGL_P3
    {"\xE9", "V", 4, 119, 54, "INFLO", "", 1, 1, ""},  // 491 é IND_PRS_SGL_P3
    {"\xEA", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 492 ê N_CN
    {"\xEA", "N", 4, 245, 79, "NULL", "", 0, 0, ""},  // 493 ê M_SGL
    {"\xEA", "N", 4, 246, 20, "NULL", "", 0, 0, ""},  // 494 ê F_SGL
    {"\xEA", "PD", 4, 279, 121, "NULL", "", 0, 0, ""},  // 495 ê P3
    {"\xEA", "V", 4, 20, 61, "INFLO", "", 1, 61, ""},  // 496 ê INF
    {"\xEA", "V", 4, 28, 61, "INFLO", "", 1, 61, ""},  // 497 ê INF
    {"\xEA", "V", 4, 29, 61, "INFLO", "", 1, 61, ""},  // 498 ê INF
    {"\xEA", "V", 4, 46, 61, "INFLO", "", 1, 61, ""},  // 499 ê INF
    {"\xEA", "V", 4, 47, 61, "INFLO", "", 1, 61, ""},  // 500 ê INF
    {"\xEA", "V", 4, 100, 54, "INFLO", "", 1, 1, ""},  // 501 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 100, 29, "INF", "", 1, 1, ""},  // 502 ê IMP_SGL_P2
    {"\xEA", "V", 4, 101, 54, "INFLO", "", 1, 1, ""},  // 503 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 101, 29, "INF", "", 1, 1, ""},  // 504 ê IMP_SGL_P2
    {"\xEA", "V", 4, 103, 54, "INFLO", "", 1, 1, ""},  // 505 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 103, 29, "INF", "", 1, 1, ""},  // 506 ê IMP_SGL_P2
    {"\xEA", "V", 4, 104, 54, "INFLO", "", 1, 1, ""},  // 507 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 104, 29, "INF", "", 1, 1, ""},  // 508 ê IMP_SGL_P2
    {"\xEA", "V", 4, 105, 54, "INFLO", "", 1, 1, ""},  // 509 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 106, 54, "INFLO", "", 1, 1, ""},  // 510 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 107, 54, "INFLO", "", 1, 1, ""},  // 511 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 108, 54, "INFLO", "", 1, 1, ""},  // 512 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 109, 54, "INFLO", "", 1, 1, ""},  // 513 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 110, 54, "INFLO", "", 1, 1, ""},  // 514 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 112, 54, "INFLO", "", 1, 1, ""},  // 515 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 113, 54, "INFLO", "", 1, 1, ""},  // 516 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 114, 54, "INFLO", "", 1, 1, ""},  // 517 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 115, 54, "INFLO", "", 1, 1, ""},  // 518 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 116, 54, "INF", "", 1, 1, ""},  // 519 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 117, 54, "INF", "", 1, 1, ""},  // 520 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 118, 54, "INF", "", 1, 1, ""},  // 521 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 119, 54, "INF", "", 1, 1, ""},  // 522 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 120, 54, "INF", "", 1, 1, ""},  // 523 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 121, 54, "INF", "", 1, 1, ""},  // 524 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 122, 54, "INF", "", 1, 1, ""},  // 525 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 124, 54, "INF", "", 1, 1, ""},  // 526 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 125, 54, "INF", "", 1, 1, ""},  // 527 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 126, 54, "INF", "", 1, 1, ""},  // 528 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 127, 54, "INF", "", 1, 1, ""},  // 529 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 128, 54, "INF", "", 1, 1, ""},  // 530 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 129, 54, "INF", "", 1, 1, ""},  // 531 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 130, 54, "INF", "", 1, 1, ""},  // 532 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 131, 54, "INF", "", 1, 1, ""},  // 533 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 133, 54, "INF", "", 1, 1, ""},  // 534 ê IND_PRS_SGL_P3
    {"\xEA", "V", 4, 134, 54, "INF", "", 1, 1, ""},  // 535 ê IND_PRS_SGL_P3
    {"\xED", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 536 í N_CN
    {"\xED", "N", 4, 247, 79, "NULL", "", 0, 0, ""},  // 537 í M_SGL
    {"\xED", "V", 4, 40, 46, "NULL", "", 1, 1, ""},  // 538 í IND_PER_SGL_P1
    {"\xED", "V", 4, 40, 61, "INFLO", "", 1, 62, ""},  // 539 í INF
    {"\xED", "V", 4, 42, 46, "NULL", "", 1, 1, ""},  // 540 í IND_PER_SGL_P1
    {"\xED", "V", 4, 42, 61, "INFLO", "", 1, 62, ""},  // 541 í INF
    {"\xED", "V", 4, 100, 46, "NULL", "", 1, 1, ""},  // 542 í IND_PER_SGL_P1
    {"\xED", "V", 4, 101, 46, "NULL", "", 1, 1, ""},  // 543 í IND_PER_SGL_P1
    {"\xED", "V", 4, 103, 46, "NULL", "", 1, 1, ""},  // 544 í IND_PER_SGL_P1
    {"\xED", "V", 4, 104, 46, "NULL", "", 1, 1, ""},  // 545 í IND_PER_SGL_P1
    {"\xED", "V", 4, 105, 46, "NULL", "", 1, 1, ""},  // 546 í IND_PER_SGL_P1
    {"\xED", "V", 4, 106, 46, "NULL", "", 1, 1, ""},  // 547 í IND_PER_SGL_P1
    {"\xED", "V", 4, 107, 46, "NULL", "", 1, 1, ""},  // 548 í IND_PER_SGL_P1
    {"\xED", "V", 4, 108, 46, "NULL", "", 1, 1, ""},  // 549 í IND_PER_SGL_P1
    {"\xED", "V", 4, 109, 46, "NULL", "", 1, 1, ""},  // 550 í IND_PER_SGL_P1
    {"\xED", "V", 4, 110, 46, "NULL", "", 1, 1, ""},  // 551 í IND_PER_SGL_P1
    {"\xED", "V", 4, 112, 46, "NULL", "", 1, 1, ""},  // 552 í IND_PER_SGL_P1
    {"\xED", "V", 4, 113, 46, "NULL", "", 1, 1, ""},  // 553 í IND_PER_SGL_P1
    {"\xED", "V", 4, 114, 46, "NULL", "", 1, 1, ""},  // 554 í IND_PER_SGL_P1
    {"\xED", "V", 4, 115, 46, "NULL", "", 1, 1, ""},  // 555 í IND_PER_SGL_P1
    {"\xED", "V", 4, 116, 46, "NULL", "", 1, 1, ""},  // 556 í IND_PER_SGL_P1
    {"\xED", "V", 4, 117, 46, "NULL", "", 1, 1, ""},  // 557 í IND_PER_SGL_P1
    {"\xED", "V", 4, 118, 46, "NULL", "", 1, 1, ""},  // 558 í IND_PER_SGL_P1
    {"\xED", "V", 4, 119, 46, "NULL", "", 1, 1, ""},  // 559 í IND_PER_SGL_P1
    {"\xED", "V", 4, 120, 46, "NULL", "", 1, 1, ""},  // 560 í IND_PER_SGL_P1
    {"\xED", "V", 4, 121, 46, "NULL", "", 1, 1, ""},  // 561 í IND_PER_SGL_P1
    {"\xED", "V", 4, 122, 46, "NULL", "", 1, 1, ""},  // 562 í IND_PER_SGL_P1
    {"\xED", "V", 4, 124, 46, "NULL", "", 1, 1, ""},  // 563 í IND_PER_SGL_P1
    {"\xED", "V", 4, 125, 46, "NULL", "", 1, 1, ""},  // 564 í IND_PER_SGL_P1
    {"\xED", "V", 4, 126, 46, "NULL", "", 1, 1, ""},  // 565 í IND_PER_SGL_P1
    {"\xED", "V", 4, 127, 46, "NULL", "", 1, 1, ""},  // 566 í IND_PER_SGL_P1
    {"\xED", "V", 4, 128, 46, "NULL", "", 1, 1, ""},  // 567 í IND_PER_SGL_P1
    {"\xF3", "I", 6, 266, 25, "NULL", "", 0, 0, ""},  // 568 ó I
    {"\xF3", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 569 ó N_CN
    {"\xF3", "N", 4, 244, 79, "NULL", "", 0, 0, ""},  // 570 ó M_SGL
    {"\xF4", "I", 6, 266, 25, "NULL", "", 0, 0, ""},  // 571 ô I
    {"\xF4", "N", 6, 243, 87, "NULL", "", 0, 0, ""},  // 572 ô N_CN
};

const EndingLetter EndingLetterIndex[kEndingLetterCount] = {
    {'a', 0},
    {'b', 116},
    {'c', 120},
    {'d', 129},
    {'e', 138},
    {'f', 215},
    {'g', 220},
    {'h', 224},
    {'i', 225},
    {'l', 290},
    {'m', 302},
    {'n', 318},
    {'o', 321},
    {'p', 364},
    {'r', 375},
    {'s', 383},
    {'t', 409},
    {'v', 413},
    {'x', 421},
    {'y', 423},
    {'z', 424},
    {0xE0, 431},  // à
    {0xE1, 432},  // á
    {0xE3, 463},  // ã
    {0xE9, 469},  // é
    {0xEA, 492},  // ê
    {0xED, 536},  // í
    {0xF3, 568},  // ó
    {0xF4, 571},  // ô
};

const MorphTableRow StemConnectionRules[kStemConnectionRuleCount] = {
    {"", "AP", 6, 177, 2, "NULL", "", 0, 0, ""},  // AP
    {"", "AT", 6, 264, 3, "NULL", "", 1, 0, ""},  // AT_ATDEF
    {"", "AT", 6, 265, 4, "NULL", "", 0, 15, ""},  // AT_ATINDEF
    {"", "N", 6, 216, 87, "NULL", "", 0, 0, ""},  // N_CN
    {"", "PD", 6, 269, 143, "NULL", "", 1, 0, ""},  // PD_DEMONSTRATIVE
    {"", "PD", 6, 273, 144, "NULL", "", 0, 15, ""},  // PD_INDEFINITE
    {"", "PD", 6, 277, 183, "NULL", "", 0, 33, ""},  // PD_POSSESSIVE
    {"", "PD", 6, 278, 182, "NULL", "", 0, 0, ""},  // PD_PERFLEX
    {"", "V", 6, 4, 213, "NULL", "aguar", 0, 0, ""},  // V_MAIN
    {"", "V", 6, 38, 212, "NULL", "ir", 0, 0, ""},  // V_AUX
    {"", "V", 6, 60, 212, "NULL", "ser", 0, 0, ""},  // V_AUX
};

const MorphTableRow EndingConnectionRules[kEndingConnectionRuleCount] = {
    {"", "AV", 4, 1, 84, "NULL", "", 0, 2, ""},  // NOMORPH
    {"", "V", 4, 78, 54, "NULL", "", 1, 9, ""},  // IND_PRS_SGL_P3
    {"", "V", 4, 78, 29, "NULL", "", 1, 61, ""},  // IMP_SGL_P2
    {"", "V", 4, 132, 54, "NULL", "", 1, 9, ""},  // IND_PRS_SGL_P3
    {"", "V", 4, 132, 29, "NULL", "", 1, 61, ""},  // IMP_SGL_P2
    {"", "AJ", 4, 135, 84, "NULL", "", 0, 1, ""},  // NOMORPH
    {"", "AJ", 4, 136, 73, "NULL", "", 1, 1, ""},  // M_F_SGL
    {"", "AJ", 4, 137, 73, "NULL", "", 0, 1, ""},  // M_F_SGL
    {"", "AJ", 4, 138, 73, "NULL", "", 0, 1, ""},  // M_F_SGL
    {"", "AJ", 4, 157, 79, "NULL", "", 0, 1, ""},  // M_SGL
    {"", "AJ", 4, 176, 79, "NULL", "", 0, 1, ""},  // M_SGL
    {"", "N", 4, 178, 15, "NULL", "", 0, 1, ""},  // F
    {"", "N", 4, 179, 16, "NULL", "", 0, 1, ""},  // F_PLU
    {"", "N", 4, 180, 20, "NULL", "", 0, 1, ""},  // F_SGL
    {"", "N", 4, 181, 69, "NULL", "", 0, 1, ""},  // INVAR
    {"", "N", 4, 182, 70, "NULL", "", 0, 1, ""},  // M
    {"", "N", 4, 183, 75, "NULL", "", 0, 1, ""},  // M_PLU
    {"", "N", 4, 184, 79, "NULL", "", 0, 1, ""},  // M_SGL
    {"", "N", 4, 185, 73, "NULL", "", 1, 1, ""},  // M_F_SGL
    {"", "N", 4, 186, 73, "NULL", "", 0, 1, ""},  // M_F_SGL
    {"", "N", 4, 194, 84, "NULL", "", 0, 1, ""},  // NOMORPH
    {"", "N", 4, 195, 20, "NULL", "", 1, 1, ""},  // F_SGL
    {"", "N", 4, 196, 20, "NULL", "", 0, 1, ""},  // F_SGL
    {"", "N", 4, 210, 84, "NULL", "", 0, 1, ""},  // NOMORPH
    {"", "N", 4, 211, 79, "NULL", "", 0, 1, ""},  // M_SGL
    {"", "N", 4, 212, 79, "NULL", "", 1, 1, ""},  // M_SGL
    {"", "N", 4, 213, 79, "NULL", "", 0, 1, ""},  // M_SGL
    {"", "N", 4, 233, 79, "NULL", "", 0, 1, ""},  // M_SGL
    {"", "N", 4, 235, 84, "NULL", "", 0, 1, ""},  // NOMORPH
    {"", "N", 4, 236, 79, "NULL", "", 1, 1, ""},  // M_SGL
    {"", "N", 4, 237, 15, "NULL", "", 0, 1, ""},  // F
    {"", "N", 4, 238, 70, "NULL", "", 0, 1, ""},  // M
    {"", "N", 4, 248, 79, "NULL", "", 0, 1, ""},  // M_SGL
    {"", "N", 4, 255, 79, "NULL", "", 1, 1, ""},  // M_SGL
    {"", "N", 4, 259, 79, "NULL", "", 0, 1, ""},  // M_SGL
    {"", "NULL", 4, 266, 84, "NULL", "", 0, 1, ""},  // NOMORPH
    {"", "PD", 4, 271, 123, "NULL", "", 0, 1, ""},  // P3_F_SGL
    {"", "PD", 4, 272, 125, "NULL", "", 0, 1, ""},  // P3_M_SGL
    {"", "PD", 4, 280, 73, "NULL", "", 0, 1, ""},  // M_F_SGL
};

const MorphTableRow FinalConnectionRules[kFinalConnectionRuleCount] = {
    {"", "AV", 4, 1, 84, "INFLO", "", 0, 2, ""},  // NOMORPH
    {"", "V", 4, 78, 54, "INF", "", 1, 9, ""},  // IND_PRS_SGL_P3
    {"", "V", 4, 78, 29, "INF", "", 1, 61, ""},  // IMP_SGL_P2
    {"", "V", 4, 132, 54, "INF", "", 1, 9, ""},  // IND_PRS_SGL_P3
    {"", "V", 4, 132, 29, "INF", "", 1, 61, ""},  // IMP_SGL_P2
};

int FindEndingRange(uint8_t oneByte, int* last) {
    int lo = 0;
    int hi = kEndingLetterCount - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const uint8_t letter = EndingLetterIndex[mid].letter;
        if (letter == oneByte) {
            if (last)
                *last = mid + 1 < kEndingLetterCount ? EndingLetterIndex[mid + 1].firstRow - 1 : kEndingRowCount - 1;
            return EndingLetterIndex[mid].firstRow;
        }
        if (letter < oneByte)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

int GetEndingInfo(int row, EndingInfo* info) {
    if (row < 0 || row >= kEndingRowCount || !info) return -1;
    const MorphTableRow& r = EndingTable[row];
    info->tag = PosTagIndex(r.tagName);
    info->morphType = r.morphType;
    info->connClass = r.connClass;
    info->morphTag = r.morphTag;
    info->formCode = InfFormCode(r.formName);
    info->lexicalForm = r.lexicalForm;
    info->stressPosition = r.stressPosition;
    info->stressKey = r.stressKey;
    info->vowelMarks = r.vowelMarks;
    return 1;
}
