// The braille code tables: punctuation, the part-word contractions (cnt),
// the whole-word contractions (words), the exceptions to the part-word
// contractions (except), the joined-word tables and the words dropped after
// "to", "into" and "by".  The lists stand here in the order the searches rely
// on (first match wins), one group per pattern length, so that they can be
// checked entry by entry against the braille code.
#pragma once
#include <cstdint>
#include <string_view>

namespace zan {

// The tables are laid out by hand, a row for each line of the lists.
// clang-format off

struct PuncPair {
  char print;
  char braille;
};

// Print character to braille character; the closing pair of zero bytes ends
// the table.  Rows whose braille equals the print character mark the sign as
// known, so that it gets no "do not translate" symbol.
inline constexpr PuncPair punc[17] = {
    {'!', '6'}, {'\'', '\''},
    {'#', '#'}, {';', '2'},
    {'^', '^'}, {'-', '-'},
    {'&', '&'}, {',', '1'},
    {'*', '*'}, {'.', '4'},
    {'(', '7'}, {'/', '/'},
    {')', '7'}, {'?', '8'},
    {':', '3'},
    {0, 0},
};

// A pattern and the braille written for it.  An empty pattern ends a group.
struct Contraction {
  std::string_view pattern;
  std::string_view replacement;
};

// cnt and words: group g holds the patterns of g + 2 letters; each group ends
// at its first empty slot.
inline constexpr int kGroups = 11;
inline constexpr int kGroupSlots = 64;
inline constexpr int kMinPattern = 2;
inline constexpr int kMaxPattern = 12;

// Part-word contractions, searched anywhere inside a word.
inline constexpr Contraction cnt[kGroups][kGroupSlots] = {
    {  // 2 letters
        {"ar", ">"}, {"ch", "*"}, {"ed", "$"}, {"en", "5"}, {"er", "}"}, {"gh", "<"},
        {"in", "9"}, {"of", "("}, {"ou", "|"}, {"ow", "{"}, {"sh", "%"}, {"st", "/"},
        {"th", "?"}, {"wh", ":"},
    },
    {  // 3 letters
        {"and", "&"}, {"day", "\"d"}, {"ear", "e>"}, {"for", "="}, {"ing", "+"},
        {"one", "\"o"}, {"the", "!"},
    },
    {  // 4 letters
        {"anti", "anti"}, {"cone", "c\"o"}, {"ever", "\"e"}, {"good", "gd"}, {"here", "\"h"},
        {"know", "\"k"}, {"lord", "\"l"}, {"many", "_m"}, {"much", "m*"}, {"must", "m/"},
        {"name", "\"n"}, {"part", "\"p"}, {"read", "r1d"}, {"real", "r1l"}, {"some", "\"s"},
        {"time", "\"t"}, {"with", ")"}, {"word", "~w"}, {"work", "\"w"},
    },
    {  // 5 letters
        {"after", "af"}, {"great", "grt"}, {"meter", "met}"}, {"multi", "multi"},
        {"ought", "\"|"}, {"quick", "qk"}, {"right", "\"r"}, {"there", "\"!"},
        {"their", "_!"}, {"under", "\"u"}, {"where", "\":"}, {"world", "_w"},
        {"young", "\"y"},
    },
    {  // 6 letters
        {"father", "\"f"}, {"metric", "metric"}, {"mother", "\"m"}, {"reason", "r1son"},
        {"sphere", "sph}e"}, {"spirit", "_s"},
    },
    {  // 7 letters
        {"braille", "brl"}, {"declare", "dcl"}, {"deceive", "dcv"}, {"electro", "electro"},
        {"mention", "m5;n"}, {"receive", "rcv"},
    },
    {  // 8 letters
        {"question", "\"q"}, {"hemother", "hemo!r"}, {"tomorrow", "tm"},
    },
    {  // 9 letters
        {"character", "\"*"}, {"chemother", "*emo!r"},
    },
    {},  // 10 letters
    {},  // 11 letters
    {},  // 12 letters
};

// Whole-word contractions, for a whole word of the group's length.
inline constexpr Contraction words[kGroups][kGroupSlots] = {
    {  // 2 letters
        {"be", "2"}, {"ch", "ch"}, {"do", "d"}, {"go", "g"}, {"of", "("}, {"so", "s"},
        {"st", "st"}, {"us", "u"}, {"it", "x"}, {"as", "z"},
    },
    {  // 3 letters
        {"and", "&"}, {"but", "b"}, {"can", "c"}, {"for", "="}, {"had", "_h"}, {"her", "h}"},
        {"him", "hm"}, {"his", "8"}, {"its", "xs"}, {"not", "n"}, {"out", "|"}, {"the", "!"},
        {"was", "0"}, {"you", "y"},
    },
    {  // 4 letters
        {"also", "al"}, {"been", "be5"}, {"beta", "beta"}, {"cone", "c\"o"}, {"disk", "disk"},
        {"from", "f"}, {"hadn", "_hn"}, {"have", "h"}, {"just", "j"}, {"like", "l"},
        {"more", "m"}, {"paid", "pd"}, {"said", "sd"}, {"such", "s*"}, {"that", "t"},
        {"this", "?"}, {"upon", "~u"}, {"with", ")"}, {"very", "v"}, {"were", "7"},
        {"will", "w"}, {"your", "yr"},
    },
    {  // 5 letters
        {"about", "ab"}, {"above", "abv"}, {"again", "ag"}, {"below", "2l"}, {"blind", "bl"},
        {"child", "*"}, {"cones", "c\"os"}, {"could", "cd"}, {"disks", "disks"},
        {"every", "e"}, {"first", "f/"}, {"quite", "q"}, {"shall", "%"}, {"still", "/"},
        {"there", "\"!"}, {"their", "_!"}, {"these", "~!"}, {"those", "~?"}, {"today", "td"},
        {"whose", "~:"}, {"which", ":"}, {"would", "wd"}, {"yours", "yrs"},
    },
    {  // 6 letters
        {"across", "acr"}, {"almost", "alm"}, {"always", "alw"}, {"before", "2f"},
        {"behind", "2h"}, {"beside", "2s"}, {"beyond", "2y"}, {"cannot", "_c"},
        {"couldn", "cdn"}, {"either", "ei"}, {"enough", "5"}, {"friend", "fr"},
        {"itself", "xf"}, {"letter", "lr"}, {"little", "ll"}, {"myself", "myf"},
        {"people", "p"}, {"rather", "r"}, {"should", "%d"}, {"wouldn", "wdn"},
    },
    {  // 7 letters
        {"against", "ag/"}, {"already", "alr"}, {"because", "2c"}, {"beneath", "2n"},
        {"besides", "2ss"}, {"between", "2t"}, {"blindly", "blly"}, {"braille", "brl"},
        {"deceive", "dcv"}, {"herself", "h}f"}, {"himself", "hmf"}, {"letters", "lrs"},
        {"neither", "nei"}, {"oneself", "\"of"}, {"perhaps", "p}h"}, {"receive", "rcv"},
        {"rejoice", "rjc"}, {"shouldn", "%dn"}, {"through", "\"?"}, {"tonight", "tn"},
        {"thyself", "?yf"},
    },
    {  // 8 letters
        {"although", "al?"}, {"conceive", "3cv"}, {"children", "*n"}, {"deceived", "dcvd"},
        {"deceiver", "dcvr"}, {"deceives", "dcvs"}, {"imbedded", "imb$d$"},
        {"question", "\"q"}, {"wherever", ":]\"e"}, {"yourself", "yrf"},
    },
    {  // 9 letters
        {"according", "ac"}, {"afternoon", "afn"}, {"afterward", "afw"},
        {"blindness", "bl;s"}, {"conceived", "3cvd"}, {"conceiver", "3cvr"},
        {"conceives", "3cvs"}, {"deceiving", "dcvg"}, {"declaring", "dclg"},
        {"hereafter", "\"haf"}, {"immediate", "imm"}, {"knowledge", "k"},
        {"necessary", "nec"}, {"ourselves", "|rvs"}, {"receiving", "rcvg"},
        {"rejoicing", "rjcg"},
    },
    {  // 10 letters
        {"afterwards", "afws"}, {"conceiving", "3cvg"}, {"themselves", "!mvs"},
        {"thereafter", "\"!af"}, {"yourselves", "yrvs"},
    },
    {  // 11 letters
        {"accordingly", "acly"}, {"alltogether", "alt"}, {"immediately", "immly"},
    },
    {},  // 12 letters
};

// Exceptions to the part-word contractions: a whole word or a whole piece of
// a word equal to a pattern takes the replacement and is searched no further.
// Most keep "mother" and "the" from being taken across the join of a word
// such as "thermo" + "therapy".
inline constexpr Contraction except[30] = {
    {"autoplasmotherapy", "autoplasmo!rapy"},
    {"beatrice", "2atrice"},
    {"diathermotherapy", "dia?emo!rapy"},
    {"elasmothere", "elasmo!re"},
    {"elasmotherium", "elasmo!rium"},
    {"homothermal", "homo!rmal"},
    {"homothermic", "homo!rmic"},
    {"homothermous", "homo!rm|s"},
    {"normothermia", "normo!rmia"},
    {"normothermic", "normo!rmic"},
    {"ophthalmothermometer", "oph?almo!rmomet}"},
    {"opthalmothermometer", "op?almo!rmomet}"},
    {"osmotherapy", "osmo!rapy"},
    {"peas", "peas"},
    {"react", "react"},
    {"pneumotherapeutics", "pneumo!rapeutics"},
    {"pneumotherapy", "pneumo!rapy"},
    {"real", "r1l"},
    {"psammotherapy", "psammo!rapy"},
    {"samothere", "samo!re"},
    {"samotherium", "samo!rium"},
    {"seas", "s1s"},
    {"seismotherapy", "seismo!rapy"},
    {"sismotherapy", "sismo!rapy"},
    {"thermotherapeutics", "!rmo!rapeutics"},
    {"thermotherapies", "!rmo!rapies"},
    {"thermotherapy", "!rmo!rapy"},
    {"zomotherapeutic", "zomo!rapeutic"},
    {"zomotherapy", "zomo!rapy"},
    {},
};

// Following word, braille for the two words together.
inline constexpr Contraction ofwords[3] = {{"the", "(!"}, {"a", "(a"}, {}};
inline constexpr Contraction withwords[3] = {{"a", ")a"}, {"the", ")!"}, {}};
inline constexpr Contraction forwords[3] = {{"the", "=!"}, {"a", "=a"}, {}};
inline constexpr Contraction andwords[3] = {{"a", "&a"}, {"the", "&!"}, {}};

// Written letter for letter when they follow "to", "into" or "by".
inline constexpr std::string_view droppedwords[12] = {
    "his", "were", "to", "dis", "in", "enough", "was", "be", "com", "con",
};

// clang-format on

}  // namespace zan
