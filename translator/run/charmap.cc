// The mapping table.  One row per character (or run of characters that
// become the same), in order of code point.  Letters with diacritics become
// their letter marked for the accent sign; ligatures are spelled out; the
// dashes are written as transcribers type them ("-" for the en dash, "--"
// for the em dash); a spelled word (degrees) is kept apart from its
// neighbours by spaces.  No row gives "~", which would start a tilde
// command, or a byte from 128 up.
#include "translator/run/charmap.h"

#include <iterator>

namespace zan {
namespace {

// clang-format off
constexpr CharMap kCharMap[] = {
    {0x00A0, 0x00A0, Map::kText, " "},    // no-break space
    {0x00A1, 0x00A1, Map::kText, "!"},    // ¡ inverted exclamation mark
    {0x00A2, 0x00A2, Map::kText, "c"},    // ¢ cent sign
    {0x00A3, 0x00A3, Map::kText, "GBP"},  // £ pound sign
    {0x00A5, 0x00A5, Map::kText, "JPY"},  // ¥ yen sign
    {0x00A7, 0x00A7, Map::kWord, "section"}, // § section sign
    {0x00A9, 0x00A9, Map::kText, "(c)"},  // © copyright sign
    {0x00AA, 0x00AA, Map::kText, "a"},    // ª feminine ordinal indicator
    {0x00AB, 0x00AB, Map::kText, "\""},   // « left-pointing double angle quotation mark
    {0x00AD, 0x00AD, Map::kDrop, ""},     // soft hyphen
    {0x00AE, 0x00AE, Map::kText, "(r)"},  // ® registered sign
    {0x00B0, 0x00B0, Map::kWord, "degrees"}, // ° degree sign
    {0x00B1, 0x00B1, Map::kText, "+/-"},  // ± plus-minus sign
    {0x00B2, 0x00B2, Map::kText, "^2"},   // ² superscript two
    {0x00B3, 0x00B3, Map::kText, "^3"},   // ³ superscript three
    {0x00B4, 0x00B4, Map::kText, "'"},    // ´ acute accent
    {0x00B5, 0x00B5, Map::kText, "u"},    // µ micro sign
    {0x00B6, 0x00B6, Map::kWord, "paragraph"}, // ¶ pilcrow sign
    {0x00B9, 0x00B9, Map::kText, "^1"},   // ¹ superscript one
    {0x00BA, 0x00BA, Map::kText, "o"},    // º masculine ordinal indicator
    {0x00BB, 0x00BB, Map::kText, "\""},   // » right-pointing double angle quotation mark
    {0x00BC, 0x00BC, Map::kFraction, "1/4"}, // ¼ vulgar fraction one quarter
    {0x00BD, 0x00BD, Map::kFraction, "1/2"}, // ½ vulgar fraction one half
    {0x00BE, 0x00BE, Map::kFraction, "3/4"}, // ¾ vulgar fraction three quarters
    {0x00BF, 0x00BF, Map::kText, "?"},    // ¿ inverted question mark
    {0x00C0, 0x00C0, Map::kAccent, "A"},  // À latin capital letter a with grave
    {0x00C1, 0x00C1, Map::kAccent, "A"},  // Á latin capital letter a with acute
    {0x00C2, 0x00C2, Map::kAccent, "A"},  // Â latin capital letter a with circumflex
    {0x00C3, 0x00C3, Map::kAccent, "A"},  // Ã latin capital letter a with tilde
    {0x00C4, 0x00C4, Map::kAccent, "A"},  // Ä latin capital letter a with diaeresis
    {0x00C5, 0x00C5, Map::kAccent, "A"},  // Å latin capital letter a with ring above
    {0x00C6, 0x00C6, Map::kText, "Ae"},   // Æ latin capital letter ae
    {0x00C7, 0x00C7, Map::kAccent, "C"},  // Ç latin capital letter c with cedilla
    {0x00C8, 0x00C8, Map::kAccent, "E"},  // È latin capital letter e with grave
    {0x00C9, 0x00C9, Map::kAccent, "E"},  // É latin capital letter e with acute
    {0x00CA, 0x00CA, Map::kAccent, "E"},  // Ê latin capital letter e with circumflex
    {0x00CB, 0x00CB, Map::kAccent, "E"},  // Ë latin capital letter e with diaeresis
    {0x00CC, 0x00CC, Map::kAccent, "I"},  // Ì latin capital letter i with grave
    {0x00CD, 0x00CD, Map::kAccent, "I"},  // Í latin capital letter i with acute
    {0x00CE, 0x00CE, Map::kAccent, "I"},  // Î latin capital letter i with circumflex
    {0x00CF, 0x00CF, Map::kAccent, "I"},  // Ï latin capital letter i with diaeresis
    {0x00D0, 0x00D0, Map::kAccent, "D"},  // Ð latin capital letter eth
    {0x00D1, 0x00D1, Map::kAccent, "N"},  // Ñ latin capital letter n with tilde
    {0x00D2, 0x00D2, Map::kAccent, "O"},  // Ò latin capital letter o with grave
    {0x00D3, 0x00D3, Map::kAccent, "O"},  // Ó latin capital letter o with acute
    {0x00D4, 0x00D4, Map::kAccent, "O"},  // Ô latin capital letter o with circumflex
    {0x00D5, 0x00D5, Map::kAccent, "O"},  // Õ latin capital letter o with tilde
    {0x00D6, 0x00D6, Map::kAccent, "O"},  // Ö latin capital letter o with diaeresis
    {0x00D7, 0x00D7, Map::kText, "x"},    // × multiplication sign
    {0x00D8, 0x00D8, Map::kAccent, "O"},  // Ø latin capital letter o with stroke
    {0x00D9, 0x00D9, Map::kAccent, "U"},  // Ù latin capital letter u with grave
    {0x00DA, 0x00DA, Map::kAccent, "U"},  // Ú latin capital letter u with acute
    {0x00DB, 0x00DB, Map::kAccent, "U"},  // Û latin capital letter u with circumflex
    {0x00DC, 0x00DC, Map::kAccent, "U"},  // Ü latin capital letter u with diaeresis
    {0x00DD, 0x00DD, Map::kAccent, "Y"},  // Ý latin capital letter y with acute
    {0x00DE, 0x00DE, Map::kText, "Th"},   // Þ latin capital letter thorn
    {0x00DF, 0x00DF, Map::kText, "ss"},   // ß latin small letter sharp s
    {0x00E0, 0x00E0, Map::kAccent, "a"},  // à latin small letter a with grave
    {0x00E1, 0x00E1, Map::kAccent, "a"},  // á latin small letter a with acute
    {0x00E2, 0x00E2, Map::kAccent, "a"},  // â latin small letter a with circumflex
    {0x00E3, 0x00E3, Map::kAccent, "a"},  // ã latin small letter a with tilde
    {0x00E4, 0x00E4, Map::kAccent, "a"},  // ä latin small letter a with diaeresis
    {0x00E5, 0x00E5, Map::kAccent, "a"},  // å latin small letter a with ring above
    {0x00E6, 0x00E6, Map::kText, "ae"},   // æ latin small letter ae
    {0x00E7, 0x00E7, Map::kAccent, "c"},  // ç latin small letter c with cedilla
    {0x00E8, 0x00E8, Map::kAccent, "e"},  // è latin small letter e with grave
    {0x00E9, 0x00E9, Map::kAccent, "e"},  // é latin small letter e with acute
    {0x00EA, 0x00EA, Map::kAccent, "e"},  // ê latin small letter e with circumflex
    {0x00EB, 0x00EB, Map::kAccent, "e"},  // ë latin small letter e with diaeresis
    {0x00EC, 0x00EC, Map::kAccent, "i"},  // ì latin small letter i with grave
    {0x00ED, 0x00ED, Map::kAccent, "i"},  // í latin small letter i with acute
    {0x00EE, 0x00EE, Map::kAccent, "i"},  // î latin small letter i with circumflex
    {0x00EF, 0x00EF, Map::kAccent, "i"},  // ï latin small letter i with diaeresis
    {0x00F0, 0x00F0, Map::kAccent, "d"},  // ð latin small letter eth
    {0x00F1, 0x00F1, Map::kAccent, "n"},  // ñ latin small letter n with tilde
    {0x00F2, 0x00F2, Map::kAccent, "o"},  // ò latin small letter o with grave
    {0x00F3, 0x00F3, Map::kAccent, "o"},  // ó latin small letter o with acute
    {0x00F4, 0x00F4, Map::kAccent, "o"},  // ô latin small letter o with circumflex
    {0x00F5, 0x00F5, Map::kAccent, "o"},  // õ latin small letter o with tilde
    {0x00F6, 0x00F6, Map::kAccent, "o"},  // ö latin small letter o with diaeresis
    {0x00F7, 0x00F7, Map::kText, "/"},    // ÷ division sign
    {0x00F8, 0x00F8, Map::kAccent, "o"},  // ø latin small letter o with stroke
    {0x00F9, 0x00F9, Map::kAccent, "u"},  // ù latin small letter u with grave
    {0x00FA, 0x00FA, Map::kAccent, "u"},  // ú latin small letter u with acute
    {0x00FB, 0x00FB, Map::kAccent, "u"},  // û latin small letter u with circumflex
    {0x00FC, 0x00FC, Map::kAccent, "u"},  // ü latin small letter u with diaeresis
    {0x00FD, 0x00FD, Map::kAccent, "y"},  // ý latin small letter y with acute
    {0x00FE, 0x00FE, Map::kText, "th"},   // þ latin small letter thorn
    {0x00FF, 0x00FF, Map::kAccent, "y"},  // ÿ latin small letter y with diaeresis
    {0x0100, 0x0100, Map::kAccent, "A"},  // Ā latin capital letter a with macron
    {0x0101, 0x0101, Map::kAccent, "a"},  // ā latin small letter a with macron
    {0x0102, 0x0102, Map::kAccent, "A"},  // Ă latin capital letter a with breve
    {0x0103, 0x0103, Map::kAccent, "a"},  // ă latin small letter a with breve
    {0x0104, 0x0104, Map::kAccent, "A"},  // Ą latin capital letter a with ogonek
    {0x0105, 0x0105, Map::kAccent, "a"},  // ą latin small letter a with ogonek
    {0x0106, 0x0106, Map::kAccent, "C"},  // Ć latin capital letter c with acute
    {0x0107, 0x0107, Map::kAccent, "c"},  // ć latin small letter c with acute
    {0x0108, 0x0108, Map::kAccent, "C"},  // Ĉ latin capital letter c with circumflex
    {0x0109, 0x0109, Map::kAccent, "c"},  // ĉ latin small letter c with circumflex
    {0x010A, 0x010A, Map::kAccent, "C"},  // Ċ latin capital letter c with dot above
    {0x010B, 0x010B, Map::kAccent, "c"},  // ċ latin small letter c with dot above
    {0x010C, 0x010C, Map::kAccent, "C"},  // Č latin capital letter c with caron
    {0x010D, 0x010D, Map::kAccent, "c"},  // č latin small letter c with caron
    {0x010E, 0x010E, Map::kAccent, "D"},  // Ď latin capital letter d with caron
    {0x010F, 0x010F, Map::kAccent, "d"},  // ď latin small letter d with caron
    {0x0110, 0x0110, Map::kAccent, "D"},  // Đ latin capital letter d with stroke
    {0x0111, 0x0111, Map::kAccent, "d"},  // đ latin small letter d with stroke
    {0x0112, 0x0112, Map::kAccent, "E"},  // Ē latin capital letter e with macron
    {0x0113, 0x0113, Map::kAccent, "e"},  // ē latin small letter e with macron
    {0x0114, 0x0114, Map::kAccent, "E"},  // Ĕ latin capital letter e with breve
    {0x0115, 0x0115, Map::kAccent, "e"},  // ĕ latin small letter e with breve
    {0x0116, 0x0116, Map::kAccent, "E"},  // Ė latin capital letter e with dot above
    {0x0117, 0x0117, Map::kAccent, "e"},  // ė latin small letter e with dot above
    {0x0118, 0x0118, Map::kAccent, "E"},  // Ę latin capital letter e with ogonek
    {0x0119, 0x0119, Map::kAccent, "e"},  // ę latin small letter e with ogonek
    {0x011A, 0x011A, Map::kAccent, "E"},  // Ě latin capital letter e with caron
    {0x011B, 0x011B, Map::kAccent, "e"},  // ě latin small letter e with caron
    {0x011C, 0x011C, Map::kAccent, "G"},  // Ĝ latin capital letter g with circumflex
    {0x011D, 0x011D, Map::kAccent, "g"},  // ĝ latin small letter g with circumflex
    {0x011E, 0x011E, Map::kAccent, "G"},  // Ğ latin capital letter g with breve
    {0x011F, 0x011F, Map::kAccent, "g"},  // ğ latin small letter g with breve
    {0x0120, 0x0120, Map::kAccent, "G"},  // Ġ latin capital letter g with dot above
    {0x0121, 0x0121, Map::kAccent, "g"},  // ġ latin small letter g with dot above
    {0x0122, 0x0122, Map::kAccent, "G"},  // Ģ latin capital letter g with cedilla
    {0x0123, 0x0123, Map::kAccent, "g"},  // ģ latin small letter g with cedilla
    {0x0124, 0x0124, Map::kAccent, "H"},  // Ĥ latin capital letter h with circumflex
    {0x0125, 0x0125, Map::kAccent, "h"},  // ĥ latin small letter h with circumflex
    {0x0126, 0x0126, Map::kAccent, "H"},  // Ħ latin capital letter h with stroke
    {0x0127, 0x0127, Map::kAccent, "h"},  // ħ latin small letter h with stroke
    {0x0128, 0x0128, Map::kAccent, "I"},  // Ĩ latin capital letter i with tilde
    {0x0129, 0x0129, Map::kAccent, "i"},  // ĩ latin small letter i with tilde
    {0x012A, 0x012A, Map::kAccent, "I"},  // Ī latin capital letter i with macron
    {0x012B, 0x012B, Map::kAccent, "i"},  // ī latin small letter i with macron
    {0x012C, 0x012C, Map::kAccent, "I"},  // Ĭ latin capital letter i with breve
    {0x012D, 0x012D, Map::kAccent, "i"},  // ĭ latin small letter i with breve
    {0x012E, 0x012E, Map::kAccent, "I"},  // Į latin capital letter i with ogonek
    {0x012F, 0x012F, Map::kAccent, "i"},  // į latin small letter i with ogonek
    {0x0130, 0x0130, Map::kAccent, "I"},  // İ latin capital letter i with dot above
    {0x0131, 0x0131, Map::kAccent, "i"},  // ı latin small letter dotless i
    {0x0132, 0x0132, Map::kText, "IJ"},   // Ĳ latin capital ligature ij
    {0x0133, 0x0133, Map::kText, "ij"},   // ĳ latin small ligature ij
    {0x0134, 0x0134, Map::kAccent, "J"},  // Ĵ latin capital letter j with circumflex
    {0x0135, 0x0135, Map::kAccent, "j"},  // ĵ latin small letter j with circumflex
    {0x0136, 0x0136, Map::kAccent, "K"},  // Ķ latin capital letter k with cedilla
    {0x0137, 0x0137, Map::kAccent, "k"},  // ķ latin small letter k with cedilla
    {0x0138, 0x0138, Map::kAccent, "k"},  // ĸ latin small letter kra
    {0x0139, 0x0139, Map::kAccent, "L"},  // Ĺ latin capital letter l with acute
    {0x013A, 0x013A, Map::kAccent, "l"},  // ĺ latin small letter l with acute
    {0x013B, 0x013B, Map::kAccent, "L"},  // Ļ latin capital letter l with cedilla
    {0x013C, 0x013C, Map::kAccent, "l"},  // ļ latin small letter l with cedilla
    {0x013D, 0x013D, Map::kAccent, "L"},  // Ľ latin capital letter l with caron
    {0x013E, 0x013E, Map::kAccent, "l"},  // ľ latin small letter l with caron
    {0x013F, 0x013F, Map::kAccent, "L"},  // Ŀ latin capital letter l with middle dot
    {0x0140, 0x0140, Map::kAccent, "l"},  // ŀ latin small letter l with middle dot
    {0x0141, 0x0141, Map::kAccent, "L"},  // Ł latin capital letter l with stroke
    {0x0142, 0x0142, Map::kAccent, "l"},  // ł latin small letter l with stroke
    {0x0143, 0x0143, Map::kAccent, "N"},  // Ń latin capital letter n with acute
    {0x0144, 0x0144, Map::kAccent, "n"},  // ń latin small letter n with acute
    {0x0145, 0x0145, Map::kAccent, "N"},  // Ņ latin capital letter n with cedilla
    {0x0146, 0x0146, Map::kAccent, "n"},  // ņ latin small letter n with cedilla
    {0x0147, 0x0147, Map::kAccent, "N"},  // Ň latin capital letter n with caron
    {0x0148, 0x0148, Map::kAccent, "n"},  // ň latin small letter n with caron
    {0x0149, 0x0149, Map::kText, "'n"},   // ŉ latin small letter n preceded by apostrophe
    {0x014A, 0x014A, Map::kAccent, "N"},  // Ŋ latin capital letter eng
    {0x014B, 0x014B, Map::kAccent, "n"},  // ŋ latin small letter eng
    {0x014C, 0x014C, Map::kAccent, "O"},  // Ō latin capital letter o with macron
    {0x014D, 0x014D, Map::kAccent, "o"},  // ō latin small letter o with macron
    {0x014E, 0x014E, Map::kAccent, "O"},  // Ŏ latin capital letter o with breve
    {0x014F, 0x014F, Map::kAccent, "o"},  // ŏ latin small letter o with breve
    {0x0150, 0x0150, Map::kAccent, "O"},  // Ő latin capital letter o with double acute
    {0x0151, 0x0151, Map::kAccent, "o"},  // ő latin small letter o with double acute
    {0x0152, 0x0152, Map::kText, "Oe"},   // Œ latin capital ligature oe
    {0x0153, 0x0153, Map::kText, "oe"},   // œ latin small ligature oe
    {0x0154, 0x0154, Map::kAccent, "R"},  // Ŕ latin capital letter r with acute
    {0x0155, 0x0155, Map::kAccent, "r"},  // ŕ latin small letter r with acute
    {0x0156, 0x0156, Map::kAccent, "R"},  // Ŗ latin capital letter r with cedilla
    {0x0157, 0x0157, Map::kAccent, "r"},  // ŗ latin small letter r with cedilla
    {0x0158, 0x0158, Map::kAccent, "R"},  // Ř latin capital letter r with caron
    {0x0159, 0x0159, Map::kAccent, "r"},  // ř latin small letter r with caron
    {0x015A, 0x015A, Map::kAccent, "S"},  // Ś latin capital letter s with acute
    {0x015B, 0x015B, Map::kAccent, "s"},  // ś latin small letter s with acute
    {0x015C, 0x015C, Map::kAccent, "S"},  // Ŝ latin capital letter s with circumflex
    {0x015D, 0x015D, Map::kAccent, "s"},  // ŝ latin small letter s with circumflex
    {0x015E, 0x015E, Map::kAccent, "S"},  // Ş latin capital letter s with cedilla
    {0x015F, 0x015F, Map::kAccent, "s"},  // ş latin small letter s with cedilla
    {0x0160, 0x0160, Map::kAccent, "S"},  // Š latin capital letter s with caron
    {0x0161, 0x0161, Map::kAccent, "s"},  // š latin small letter s with caron
    {0x0162, 0x0162, Map::kAccent, "T"},  // Ţ latin capital letter t with cedilla
    {0x0163, 0x0163, Map::kAccent, "t"},  // ţ latin small letter t with cedilla
    {0x0164, 0x0164, Map::kAccent, "T"},  // Ť latin capital letter t with caron
    {0x0165, 0x0165, Map::kAccent, "t"},  // ť latin small letter t with caron
    {0x0166, 0x0166, Map::kAccent, "T"},  // Ŧ latin capital letter t with stroke
    {0x0167, 0x0167, Map::kAccent, "t"},  // ŧ latin small letter t with stroke
    {0x0168, 0x0168, Map::kAccent, "U"},  // Ũ latin capital letter u with tilde
    {0x0169, 0x0169, Map::kAccent, "u"},  // ũ latin small letter u with tilde
    {0x016A, 0x016A, Map::kAccent, "U"},  // Ū latin capital letter u with macron
    {0x016B, 0x016B, Map::kAccent, "u"},  // ū latin small letter u with macron
    {0x016C, 0x016C, Map::kAccent, "U"},  // Ŭ latin capital letter u with breve
    {0x016D, 0x016D, Map::kAccent, "u"},  // ŭ latin small letter u with breve
    {0x016E, 0x016E, Map::kAccent, "U"},  // Ů latin capital letter u with ring above
    {0x016F, 0x016F, Map::kAccent, "u"},  // ů latin small letter u with ring above
    {0x0170, 0x0170, Map::kAccent, "U"},  // Ű latin capital letter u with double acute
    {0x0171, 0x0171, Map::kAccent, "u"},  // ű latin small letter u with double acute
    {0x0172, 0x0172, Map::kAccent, "U"},  // Ų latin capital letter u with ogonek
    {0x0173, 0x0173, Map::kAccent, "u"},  // ų latin small letter u with ogonek
    {0x0174, 0x0174, Map::kAccent, "W"},  // Ŵ latin capital letter w with circumflex
    {0x0175, 0x0175, Map::kAccent, "w"},  // ŵ latin small letter w with circumflex
    {0x0176, 0x0176, Map::kAccent, "Y"},  // Ŷ latin capital letter y with circumflex
    {0x0177, 0x0177, Map::kAccent, "y"},  // ŷ latin small letter y with circumflex
    {0x0178, 0x0178, Map::kAccent, "Y"},  // Ÿ latin capital letter y with diaeresis
    {0x0179, 0x0179, Map::kAccent, "Z"},  // Ź latin capital letter z with acute
    {0x017A, 0x017A, Map::kAccent, "z"},  // ź latin small letter z with acute
    {0x017B, 0x017B, Map::kAccent, "Z"},  // Ż latin capital letter z with dot above
    {0x017C, 0x017C, Map::kAccent, "z"},  // ż latin small letter z with dot above
    {0x017D, 0x017D, Map::kAccent, "Z"},  // Ž latin capital letter z with caron
    {0x017E, 0x017E, Map::kAccent, "z"},  // ž latin small letter z with caron
    {0x017F, 0x017F, Map::kText, "s"},    // ſ latin small letter long s
    {0x01A0, 0x01A0, Map::kAccent, "O"},  // Ơ latin capital letter o with horn
    {0x01A1, 0x01A1, Map::kAccent, "o"},  // ơ latin small letter o with horn
    {0x01AF, 0x01AF, Map::kAccent, "U"},  // Ư latin capital letter u with horn
    {0x01B0, 0x01B0, Map::kAccent, "u"},  // ư latin small letter u with horn
    {0x01CD, 0x01CD, Map::kAccent, "A"},  // Ǎ latin capital letter a with caron
    {0x01CE, 0x01CE, Map::kAccent, "a"},  // ǎ latin small letter a with caron
    {0x01CF, 0x01CF, Map::kAccent, "I"},  // Ǐ latin capital letter i with caron
    {0x01D0, 0x01D0, Map::kAccent, "i"},  // ǐ latin small letter i with caron
    {0x01D1, 0x01D1, Map::kAccent, "O"},  // Ǒ latin capital letter o with caron
    {0x01D2, 0x01D2, Map::kAccent, "o"},  // ǒ latin small letter o with caron
    {0x01D3, 0x01D3, Map::kAccent, "U"},  // Ǔ latin capital letter u with caron
    {0x01D4, 0x01D4, Map::kAccent, "u"},  // ǔ latin small letter u with caron
    {0x01D5, 0x01D5, Map::kAccent, "U"},  // Ǖ latin capital letter u with diaeresis and macron
    {0x01D6, 0x01D6, Map::kAccent, "u"},  // ǖ latin small letter u with diaeresis and macron
    {0x01D7, 0x01D7, Map::kAccent, "U"},  // Ǘ latin capital letter u with diaeresis and acute
    {0x01D8, 0x01D8, Map::kAccent, "u"},  // ǘ latin small letter u with diaeresis and acute
    {0x01D9, 0x01D9, Map::kAccent, "U"},  // Ǚ latin capital letter u with diaeresis and caron
    {0x01DA, 0x01DA, Map::kAccent, "u"},  // ǚ latin small letter u with diaeresis and caron
    {0x01DB, 0x01DB, Map::kAccent, "U"},  // Ǜ latin capital letter u with diaeresis and grave
    {0x01DC, 0x01DC, Map::kAccent, "u"},  // ǜ latin small letter u with diaeresis and grave
    {0x01DE, 0x01DE, Map::kAccent, "A"},  // Ǟ latin capital letter a with diaeresis and macron
    {0x01DF, 0x01DF, Map::kAccent, "a"},  // ǟ latin small letter a with diaeresis and macron
    {0x01E0, 0x01E0, Map::kAccent, "A"},  // Ǡ latin capital letter a with dot above and macron
    {0x01E1, 0x01E1, Map::kAccent, "a"},  // ǡ latin small letter a with dot above and macron
    {0x01E6, 0x01E6, Map::kAccent, "G"},  // Ǧ latin capital letter g with caron
    {0x01E7, 0x01E7, Map::kAccent, "g"},  // ǧ latin small letter g with caron
    {0x01E8, 0x01E8, Map::kAccent, "K"},  // Ǩ latin capital letter k with caron
    {0x01E9, 0x01E9, Map::kAccent, "k"},  // ǩ latin small letter k with caron
    {0x01EA, 0x01EA, Map::kAccent, "O"},  // Ǫ latin capital letter o with ogonek
    {0x01EB, 0x01EB, Map::kAccent, "o"},  // ǫ latin small letter o with ogonek
    {0x01EC, 0x01EC, Map::kAccent, "O"},  // Ǭ latin capital letter o with ogonek and macron
    {0x01ED, 0x01ED, Map::kAccent, "o"},  // ǭ latin small letter o with ogonek and macron
    {0x01F0, 0x01F0, Map::kAccent, "j"},  // ǰ latin small letter j with caron
    {0x01F4, 0x01F4, Map::kAccent, "G"},  // Ǵ latin capital letter g with acute
    {0x01F5, 0x01F5, Map::kAccent, "g"},  // ǵ latin small letter g with acute
    {0x01F8, 0x01F8, Map::kAccent, "N"},  // Ǹ latin capital letter n with grave
    {0x01F9, 0x01F9, Map::kAccent, "n"},  // ǹ latin small letter n with grave
    {0x01FA, 0x01FA, Map::kAccent, "A"},  // Ǻ latin capital letter a with ring above and acute
    {0x01FB, 0x01FB, Map::kAccent, "a"},  // ǻ latin small letter a with ring above and acute
    {0x0200, 0x0200, Map::kAccent, "A"},  // Ȁ latin capital letter a with double grave
    {0x0201, 0x0201, Map::kAccent, "a"},  // ȁ latin small letter a with double grave
    {0x0202, 0x0202, Map::kAccent, "A"},  // Ȃ latin capital letter a with inverted breve
    {0x0203, 0x0203, Map::kAccent, "a"},  // ȃ latin small letter a with inverted breve
    {0x0204, 0x0204, Map::kAccent, "E"},  // Ȅ latin capital letter e with double grave
    {0x0205, 0x0205, Map::kAccent, "e"},  // ȅ latin small letter e with double grave
    {0x0206, 0x0206, Map::kAccent, "E"},  // Ȇ latin capital letter e with inverted breve
    {0x0207, 0x0207, Map::kAccent, "e"},  // ȇ latin small letter e with inverted breve
    {0x0208, 0x0208, Map::kAccent, "I"},  // Ȉ latin capital letter i with double grave
    {0x0209, 0x0209, Map::kAccent, "i"},  // ȉ latin small letter i with double grave
    {0x020A, 0x020A, Map::kAccent, "I"},  // Ȋ latin capital letter i with inverted breve
    {0x020B, 0x020B, Map::kAccent, "i"},  // ȋ latin small letter i with inverted breve
    {0x020C, 0x020C, Map::kAccent, "O"},  // Ȍ latin capital letter o with double grave
    {0x020D, 0x020D, Map::kAccent, "o"},  // ȍ latin small letter o with double grave
    {0x020E, 0x020E, Map::kAccent, "O"},  // Ȏ latin capital letter o with inverted breve
    {0x020F, 0x020F, Map::kAccent, "o"},  // ȏ latin small letter o with inverted breve
    {0x0210, 0x0210, Map::kAccent, "R"},  // Ȑ latin capital letter r with double grave
    {0x0211, 0x0211, Map::kAccent, "r"},  // ȑ latin small letter r with double grave
    {0x0212, 0x0212, Map::kAccent, "R"},  // Ȓ latin capital letter r with inverted breve
    {0x0213, 0x0213, Map::kAccent, "r"},  // ȓ latin small letter r with inverted breve
    {0x0214, 0x0214, Map::kAccent, "U"},  // Ȕ latin capital letter u with double grave
    {0x0215, 0x0215, Map::kAccent, "u"},  // ȕ latin small letter u with double grave
    {0x0216, 0x0216, Map::kAccent, "U"},  // Ȗ latin capital letter u with inverted breve
    {0x0217, 0x0217, Map::kAccent, "u"},  // ȗ latin small letter u with inverted breve
    {0x0218, 0x0218, Map::kAccent, "S"},  // Ș latin capital letter s with comma below
    {0x0219, 0x0219, Map::kAccent, "s"},  // ș latin small letter s with comma below
    {0x021A, 0x021A, Map::kAccent, "T"},  // Ț latin capital letter t with comma below
    {0x021B, 0x021B, Map::kAccent, "t"},  // ț latin small letter t with comma below
    {0x021E, 0x021E, Map::kAccent, "H"},  // Ȟ latin capital letter h with caron
    {0x021F, 0x021F, Map::kAccent, "h"},  // ȟ latin small letter h with caron
    {0x0226, 0x0226, Map::kAccent, "A"},  // Ȧ latin capital letter a with dot above
    {0x0227, 0x0227, Map::kAccent, "a"},  // ȧ latin small letter a with dot above
    {0x0228, 0x0228, Map::kAccent, "E"},  // Ȩ latin capital letter e with cedilla
    {0x0229, 0x0229, Map::kAccent, "e"},  // ȩ latin small letter e with cedilla
    {0x022A, 0x022A, Map::kAccent, "O"},  // Ȫ latin capital letter o with diaeresis and macron
    {0x022B, 0x022B, Map::kAccent, "o"},  // ȫ latin small letter o with diaeresis and macron
    {0x022C, 0x022C, Map::kAccent, "O"},  // Ȭ latin capital letter o with tilde and macron
    {0x022D, 0x022D, Map::kAccent, "o"},  // ȭ latin small letter o with tilde and macron
    {0x022E, 0x022E, Map::kAccent, "O"},  // Ȯ latin capital letter o with dot above
    {0x022F, 0x022F, Map::kAccent, "o"},  // ȯ latin small letter o with dot above
    {0x0230, 0x0230, Map::kAccent, "O"},  // Ȱ latin capital letter o with dot above and macron
    {0x0231, 0x0231, Map::kAccent, "o"},  // ȱ latin small letter o with dot above and macron
    {0x0232, 0x0232, Map::kAccent, "Y"},  // Ȳ latin capital letter y with macron
    {0x0233, 0x0233, Map::kAccent, "y"},  // ȳ latin small letter y with macron
    {0x02B9, 0x02B9, Map::kText, "'"},    // ʹ modifier letter prime
    {0x02BC, 0x02BC, Map::kText, "'"},    // ʼ modifier letter apostrophe
    {0x02C6, 0x02C6, Map::kText, "^"},    // ˆ modifier letter circumflex accent
    {0x0300, 0x036F, Map::kCombining, ""}, // combining grave accent .. combining latin small letter x
    {0x1E00, 0x1E00, Map::kAccent, "A"},  // Ḁ latin capital letter a with ring below
    {0x1E01, 0x1E01, Map::kAccent, "a"},  // ḁ latin small letter a with ring below
    {0x1E02, 0x1E02, Map::kAccent, "B"},  // Ḃ latin capital letter b with dot above
    {0x1E03, 0x1E03, Map::kAccent, "b"},  // ḃ latin small letter b with dot above
    {0x1E04, 0x1E04, Map::kAccent, "B"},  // Ḅ latin capital letter b with dot below
    {0x1E05, 0x1E05, Map::kAccent, "b"},  // ḅ latin small letter b with dot below
    {0x1E06, 0x1E06, Map::kAccent, "B"},  // Ḇ latin capital letter b with line below
    {0x1E07, 0x1E07, Map::kAccent, "b"},  // ḇ latin small letter b with line below
    {0x1E08, 0x1E08, Map::kAccent, "C"},  // Ḉ latin capital letter c with cedilla and acute
    {0x1E09, 0x1E09, Map::kAccent, "c"},  // ḉ latin small letter c with cedilla and acute
    {0x1E0A, 0x1E0A, Map::kAccent, "D"},  // Ḋ latin capital letter d with dot above
    {0x1E0B, 0x1E0B, Map::kAccent, "d"},  // ḋ latin small letter d with dot above
    {0x1E0C, 0x1E0C, Map::kAccent, "D"},  // Ḍ latin capital letter d with dot below
    {0x1E0D, 0x1E0D, Map::kAccent, "d"},  // ḍ latin small letter d with dot below
    {0x1E0E, 0x1E0E, Map::kAccent, "D"},  // Ḏ latin capital letter d with line below
    {0x1E0F, 0x1E0F, Map::kAccent, "d"},  // ḏ latin small letter d with line below
    {0x1E10, 0x1E10, Map::kAccent, "D"},  // Ḑ latin capital letter d with cedilla
    {0x1E11, 0x1E11, Map::kAccent, "d"},  // ḑ latin small letter d with cedilla
    {0x1E12, 0x1E12, Map::kAccent, "D"},  // Ḓ latin capital letter d with circumflex below
    {0x1E13, 0x1E13, Map::kAccent, "d"},  // ḓ latin small letter d with circumflex below
    {0x1E14, 0x1E14, Map::kAccent, "E"},  // Ḕ latin capital letter e with macron and grave
    {0x1E15, 0x1E15, Map::kAccent, "e"},  // ḕ latin small letter e with macron and grave
    {0x1E16, 0x1E16, Map::kAccent, "E"},  // Ḗ latin capital letter e with macron and acute
    {0x1E17, 0x1E17, Map::kAccent, "e"},  // ḗ latin small letter e with macron and acute
    {0x1E18, 0x1E18, Map::kAccent, "E"},  // Ḙ latin capital letter e with circumflex below
    {0x1E19, 0x1E19, Map::kAccent, "e"},  // ḙ latin small letter e with circumflex below
    {0x1E1A, 0x1E1A, Map::kAccent, "E"},  // Ḛ latin capital letter e with tilde below
    {0x1E1B, 0x1E1B, Map::kAccent, "e"},  // ḛ latin small letter e with tilde below
    {0x1E1C, 0x1E1C, Map::kAccent, "E"},  // Ḝ latin capital letter e with cedilla and breve
    {0x1E1D, 0x1E1D, Map::kAccent, "e"},  // ḝ latin small letter e with cedilla and breve
    {0x1E1E, 0x1E1E, Map::kAccent, "F"},  // Ḟ latin capital letter f with dot above
    {0x1E1F, 0x1E1F, Map::kAccent, "f"},  // ḟ latin small letter f with dot above
    {0x1E20, 0x1E20, Map::kAccent, "G"},  // Ḡ latin capital letter g with macron
    {0x1E21, 0x1E21, Map::kAccent, "g"},  // ḡ latin small letter g with macron
    {0x1E22, 0x1E22, Map::kAccent, "H"},  // Ḣ latin capital letter h with dot above
    {0x1E23, 0x1E23, Map::kAccent, "h"},  // ḣ latin small letter h with dot above
    {0x1E24, 0x1E24, Map::kAccent, "H"},  // Ḥ latin capital letter h with dot below
    {0x1E25, 0x1E25, Map::kAccent, "h"},  // ḥ latin small letter h with dot below
    {0x1E26, 0x1E26, Map::kAccent, "H"},  // Ḧ latin capital letter h with diaeresis
    {0x1E27, 0x1E27, Map::kAccent, "h"},  // ḧ latin small letter h with diaeresis
    {0x1E28, 0x1E28, Map::kAccent, "H"},  // Ḩ latin capital letter h with cedilla
    {0x1E29, 0x1E29, Map::kAccent, "h"},  // ḩ latin small letter h with cedilla
    {0x1E2A, 0x1E2A, Map::kAccent, "H"},  // Ḫ latin capital letter h with breve below
    {0x1E2B, 0x1E2B, Map::kAccent, "h"},  // ḫ latin small letter h with breve below
    {0x1E2C, 0x1E2C, Map::kAccent, "I"},  // Ḭ latin capital letter i with tilde below
    {0x1E2D, 0x1E2D, Map::kAccent, "i"},  // ḭ latin small letter i with tilde below
    {0x1E2E, 0x1E2E, Map::kAccent, "I"},  // Ḯ latin capital letter i with diaeresis and acute
    {0x1E2F, 0x1E2F, Map::kAccent, "i"},  // ḯ latin small letter i with diaeresis and acute
    {0x1E30, 0x1E30, Map::kAccent, "K"},  // Ḱ latin capital letter k with acute
    {0x1E31, 0x1E31, Map::kAccent, "k"},  // ḱ latin small letter k with acute
    {0x1E32, 0x1E32, Map::kAccent, "K"},  // Ḳ latin capital letter k with dot below
    {0x1E33, 0x1E33, Map::kAccent, "k"},  // ḳ latin small letter k with dot below
    {0x1E34, 0x1E34, Map::kAccent, "K"},  // Ḵ latin capital letter k with line below
    {0x1E35, 0x1E35, Map::kAccent, "k"},  // ḵ latin small letter k with line below
    {0x1E36, 0x1E36, Map::kAccent, "L"},  // Ḷ latin capital letter l with dot below
    {0x1E37, 0x1E37, Map::kAccent, "l"},  // ḷ latin small letter l with dot below
    {0x1E38, 0x1E38, Map::kAccent, "L"},  // Ḹ latin capital letter l with dot below and macron
    {0x1E39, 0x1E39, Map::kAccent, "l"},  // ḹ latin small letter l with dot below and macron
    {0x1E3A, 0x1E3A, Map::kAccent, "L"},  // Ḻ latin capital letter l with line below
    {0x1E3B, 0x1E3B, Map::kAccent, "l"},  // ḻ latin small letter l with line below
    {0x1E3C, 0x1E3C, Map::kAccent, "L"},  // Ḽ latin capital letter l with circumflex below
    {0x1E3D, 0x1E3D, Map::kAccent, "l"},  // ḽ latin small letter l with circumflex below
    {0x1E3E, 0x1E3E, Map::kAccent, "M"},  // Ḿ latin capital letter m with acute
    {0x1E3F, 0x1E3F, Map::kAccent, "m"},  // ḿ latin small letter m with acute
    {0x1E40, 0x1E40, Map::kAccent, "M"},  // Ṁ latin capital letter m with dot above
    {0x1E41, 0x1E41, Map::kAccent, "m"},  // ṁ latin small letter m with dot above
    {0x1E42, 0x1E42, Map::kAccent, "M"},  // Ṃ latin capital letter m with dot below
    {0x1E43, 0x1E43, Map::kAccent, "m"},  // ṃ latin small letter m with dot below
    {0x1E44, 0x1E44, Map::kAccent, "N"},  // Ṅ latin capital letter n with dot above
    {0x1E45, 0x1E45, Map::kAccent, "n"},  // ṅ latin small letter n with dot above
    {0x1E46, 0x1E46, Map::kAccent, "N"},  // Ṇ latin capital letter n with dot below
    {0x1E47, 0x1E47, Map::kAccent, "n"},  // ṇ latin small letter n with dot below
    {0x1E48, 0x1E48, Map::kAccent, "N"},  // Ṉ latin capital letter n with line below
    {0x1E49, 0x1E49, Map::kAccent, "n"},  // ṉ latin small letter n with line below
    {0x1E4A, 0x1E4A, Map::kAccent, "N"},  // Ṋ latin capital letter n with circumflex below
    {0x1E4B, 0x1E4B, Map::kAccent, "n"},  // ṋ latin small letter n with circumflex below
    {0x1E4C, 0x1E4C, Map::kAccent, "O"},  // Ṍ latin capital letter o with tilde and acute
    {0x1E4D, 0x1E4D, Map::kAccent, "o"},  // ṍ latin small letter o with tilde and acute
    {0x1E4E, 0x1E4E, Map::kAccent, "O"},  // Ṏ latin capital letter o with tilde and diaeresis
    {0x1E4F, 0x1E4F, Map::kAccent, "o"},  // ṏ latin small letter o with tilde and diaeresis
    {0x1E50, 0x1E50, Map::kAccent, "O"},  // Ṑ latin capital letter o with macron and grave
    {0x1E51, 0x1E51, Map::kAccent, "o"},  // ṑ latin small letter o with macron and grave
    {0x1E52, 0x1E52, Map::kAccent, "O"},  // Ṓ latin capital letter o with macron and acute
    {0x1E53, 0x1E53, Map::kAccent, "o"},  // ṓ latin small letter o with macron and acute
    {0x1E54, 0x1E54, Map::kAccent, "P"},  // Ṕ latin capital letter p with acute
    {0x1E55, 0x1E55, Map::kAccent, "p"},  // ṕ latin small letter p with acute
    {0x1E56, 0x1E56, Map::kAccent, "P"},  // Ṗ latin capital letter p with dot above
    {0x1E57, 0x1E57, Map::kAccent, "p"},  // ṗ latin small letter p with dot above
    {0x1E58, 0x1E58, Map::kAccent, "R"},  // Ṙ latin capital letter r with dot above
    {0x1E59, 0x1E59, Map::kAccent, "r"},  // ṙ latin small letter r with dot above
    {0x1E5A, 0x1E5A, Map::kAccent, "R"},  // Ṛ latin capital letter r with dot below
    {0x1E5B, 0x1E5B, Map::kAccent, "r"},  // ṛ latin small letter r with dot below
    {0x1E5C, 0x1E5C, Map::kAccent, "R"},  // Ṝ latin capital letter r with dot below and macron
    {0x1E5D, 0x1E5D, Map::kAccent, "r"},  // ṝ latin small letter r with dot below and macron
    {0x1E5E, 0x1E5E, Map::kAccent, "R"},  // Ṟ latin capital letter r with line below
    {0x1E5F, 0x1E5F, Map::kAccent, "r"},  // ṟ latin small letter r with line below
    {0x1E60, 0x1E60, Map::kAccent, "S"},  // Ṡ latin capital letter s with dot above
    {0x1E61, 0x1E61, Map::kAccent, "s"},  // ṡ latin small letter s with dot above
    {0x1E62, 0x1E62, Map::kAccent, "S"},  // Ṣ latin capital letter s with dot below
    {0x1E63, 0x1E63, Map::kAccent, "s"},  // ṣ latin small letter s with dot below
    {0x1E64, 0x1E64, Map::kAccent, "S"},  // Ṥ latin capital letter s with acute and dot above
    {0x1E65, 0x1E65, Map::kAccent, "s"},  // ṥ latin small letter s with acute and dot above
    {0x1E66, 0x1E66, Map::kAccent, "S"},  // Ṧ latin capital letter s with caron and dot above
    {0x1E67, 0x1E67, Map::kAccent, "s"},  // ṧ latin small letter s with caron and dot above
    {0x1E68, 0x1E68, Map::kAccent, "S"},  // Ṩ latin capital letter s with dot below and dot above
    {0x1E69, 0x1E69, Map::kAccent, "s"},  // ṩ latin small letter s with dot below and dot above
    {0x1E6A, 0x1E6A, Map::kAccent, "T"},  // Ṫ latin capital letter t with dot above
    {0x1E6B, 0x1E6B, Map::kAccent, "t"},  // ṫ latin small letter t with dot above
    {0x1E6C, 0x1E6C, Map::kAccent, "T"},  // Ṭ latin capital letter t with dot below
    {0x1E6D, 0x1E6D, Map::kAccent, "t"},  // ṭ latin small letter t with dot below
    {0x1E6E, 0x1E6E, Map::kAccent, "T"},  // Ṯ latin capital letter t with line below
    {0x1E6F, 0x1E6F, Map::kAccent, "t"},  // ṯ latin small letter t with line below
    {0x1E70, 0x1E70, Map::kAccent, "T"},  // Ṱ latin capital letter t with circumflex below
    {0x1E71, 0x1E71, Map::kAccent, "t"},  // ṱ latin small letter t with circumflex below
    {0x1E72, 0x1E72, Map::kAccent, "U"},  // Ṳ latin capital letter u with diaeresis below
    {0x1E73, 0x1E73, Map::kAccent, "u"},  // ṳ latin small letter u with diaeresis below
    {0x1E74, 0x1E74, Map::kAccent, "U"},  // Ṵ latin capital letter u with tilde below
    {0x1E75, 0x1E75, Map::kAccent, "u"},  // ṵ latin small letter u with tilde below
    {0x1E76, 0x1E76, Map::kAccent, "U"},  // Ṷ latin capital letter u with circumflex below
    {0x1E77, 0x1E77, Map::kAccent, "u"},  // ṷ latin small letter u with circumflex below
    {0x1E78, 0x1E78, Map::kAccent, "U"},  // Ṹ latin capital letter u with tilde and acute
    {0x1E79, 0x1E79, Map::kAccent, "u"},  // ṹ latin small letter u with tilde and acute
    {0x1E7A, 0x1E7A, Map::kAccent, "U"},  // Ṻ latin capital letter u with macron and diaeresis
    {0x1E7B, 0x1E7B, Map::kAccent, "u"},  // ṻ latin small letter u with macron and diaeresis
    {0x1E7C, 0x1E7C, Map::kAccent, "V"},  // Ṽ latin capital letter v with tilde
    {0x1E7D, 0x1E7D, Map::kAccent, "v"},  // ṽ latin small letter v with tilde
    {0x1E7E, 0x1E7E, Map::kAccent, "V"},  // Ṿ latin capital letter v with dot below
    {0x1E7F, 0x1E7F, Map::kAccent, "v"},  // ṿ latin small letter v with dot below
    {0x1E80, 0x1E80, Map::kAccent, "W"},  // Ẁ latin capital letter w with grave
    {0x1E81, 0x1E81, Map::kAccent, "w"},  // ẁ latin small letter w with grave
    {0x1E82, 0x1E82, Map::kAccent, "W"},  // Ẃ latin capital letter w with acute
    {0x1E83, 0x1E83, Map::kAccent, "w"},  // ẃ latin small letter w with acute
    {0x1E84, 0x1E84, Map::kAccent, "W"},  // Ẅ latin capital letter w with diaeresis
    {0x1E85, 0x1E85, Map::kAccent, "w"},  // ẅ latin small letter w with diaeresis
    {0x1E86, 0x1E86, Map::kAccent, "W"},  // Ẇ latin capital letter w with dot above
    {0x1E87, 0x1E87, Map::kAccent, "w"},  // ẇ latin small letter w with dot above
    {0x1E88, 0x1E88, Map::kAccent, "W"},  // Ẉ latin capital letter w with dot below
    {0x1E89, 0x1E89, Map::kAccent, "w"},  // ẉ latin small letter w with dot below
    {0x1E8A, 0x1E8A, Map::kAccent, "X"},  // Ẋ latin capital letter x with dot above
    {0x1E8B, 0x1E8B, Map::kAccent, "x"},  // ẋ latin small letter x with dot above
    {0x1E8C, 0x1E8C, Map::kAccent, "X"},  // Ẍ latin capital letter x with diaeresis
    {0x1E8D, 0x1E8D, Map::kAccent, "x"},  // ẍ latin small letter x with diaeresis
    {0x1E8E, 0x1E8E, Map::kAccent, "Y"},  // Ẏ latin capital letter y with dot above
    {0x1E8F, 0x1E8F, Map::kAccent, "y"},  // ẏ latin small letter y with dot above
    {0x1E90, 0x1E90, Map::kAccent, "Z"},  // Ẑ latin capital letter z with circumflex
    {0x1E91, 0x1E91, Map::kAccent, "z"},  // ẑ latin small letter z with circumflex
    {0x1E92, 0x1E92, Map::kAccent, "Z"},  // Ẓ latin capital letter z with dot below
    {0x1E93, 0x1E93, Map::kAccent, "z"},  // ẓ latin small letter z with dot below
    {0x1E94, 0x1E94, Map::kAccent, "Z"},  // Ẕ latin capital letter z with line below
    {0x1E95, 0x1E95, Map::kAccent, "z"},  // ẕ latin small letter z with line below
    {0x1E96, 0x1E96, Map::kAccent, "h"},  // ẖ latin small letter h with line below
    {0x1E97, 0x1E97, Map::kAccent, "t"},  // ẗ latin small letter t with diaeresis
    {0x1E98, 0x1E98, Map::kAccent, "w"},  // ẘ latin small letter w with ring above
    {0x1E99, 0x1E99, Map::kAccent, "y"},  // ẙ latin small letter y with ring above
    {0x1EA0, 0x1EA0, Map::kAccent, "A"},  // Ạ latin capital letter a with dot below
    {0x1EA1, 0x1EA1, Map::kAccent, "a"},  // ạ latin small letter a with dot below
    {0x1EA2, 0x1EA2, Map::kAccent, "A"},  // Ả latin capital letter a with hook above
    {0x1EA3, 0x1EA3, Map::kAccent, "a"},  // ả latin small letter a with hook above
    {0x1EA4, 0x1EA4, Map::kAccent, "A"},  // Ấ latin capital letter a with circumflex and acute
    {0x1EA5, 0x1EA5, Map::kAccent, "a"},  // ấ latin small letter a with circumflex and acute
    {0x1EA6, 0x1EA6, Map::kAccent, "A"},  // Ầ latin capital letter a with circumflex and grave
    {0x1EA7, 0x1EA7, Map::kAccent, "a"},  // ầ latin small letter a with circumflex and grave
    {0x1EA8, 0x1EA8, Map::kAccent, "A"},  // Ẩ latin capital letter a with circumflex and hook above
    {0x1EA9, 0x1EA9, Map::kAccent, "a"},  // ẩ latin small letter a with circumflex and hook above
    {0x1EAA, 0x1EAA, Map::kAccent, "A"},  // Ẫ latin capital letter a with circumflex and tilde
    {0x1EAB, 0x1EAB, Map::kAccent, "a"},  // ẫ latin small letter a with circumflex and tilde
    {0x1EAC, 0x1EAC, Map::kAccent, "A"},  // Ậ latin capital letter a with circumflex and dot below
    {0x1EAD, 0x1EAD, Map::kAccent, "a"},  // ậ latin small letter a with circumflex and dot below
    {0x1EAE, 0x1EAE, Map::kAccent, "A"},  // Ắ latin capital letter a with breve and acute
    {0x1EAF, 0x1EAF, Map::kAccent, "a"},  // ắ latin small letter a with breve and acute
    {0x1EB0, 0x1EB0, Map::kAccent, "A"},  // Ằ latin capital letter a with breve and grave
    {0x1EB1, 0x1EB1, Map::kAccent, "a"},  // ằ latin small letter a with breve and grave
    {0x1EB2, 0x1EB2, Map::kAccent, "A"},  // Ẳ latin capital letter a with breve and hook above
    {0x1EB3, 0x1EB3, Map::kAccent, "a"},  // ẳ latin small letter a with breve and hook above
    {0x1EB4, 0x1EB4, Map::kAccent, "A"},  // Ẵ latin capital letter a with breve and tilde
    {0x1EB5, 0x1EB5, Map::kAccent, "a"},  // ẵ latin small letter a with breve and tilde
    {0x1EB6, 0x1EB6, Map::kAccent, "A"},  // Ặ latin capital letter a with breve and dot below
    {0x1EB7, 0x1EB7, Map::kAccent, "a"},  // ặ latin small letter a with breve and dot below
    {0x1EB8, 0x1EB8, Map::kAccent, "E"},  // Ẹ latin capital letter e with dot below
    {0x1EB9, 0x1EB9, Map::kAccent, "e"},  // ẹ latin small letter e with dot below
    {0x1EBA, 0x1EBA, Map::kAccent, "E"},  // Ẻ latin capital letter e with hook above
    {0x1EBB, 0x1EBB, Map::kAccent, "e"},  // ẻ latin small letter e with hook above
    {0x1EBC, 0x1EBC, Map::kAccent, "E"},  // Ẽ latin capital letter e with tilde
    {0x1EBD, 0x1EBD, Map::kAccent, "e"},  // ẽ latin small letter e with tilde
    {0x1EBE, 0x1EBE, Map::kAccent, "E"},  // Ế latin capital letter e with circumflex and acute
    {0x1EBF, 0x1EBF, Map::kAccent, "e"},  // ế latin small letter e with circumflex and acute
    {0x1EC0, 0x1EC0, Map::kAccent, "E"},  // Ề latin capital letter e with circumflex and grave
    {0x1EC1, 0x1EC1, Map::kAccent, "e"},  // ề latin small letter e with circumflex and grave
    {0x1EC2, 0x1EC2, Map::kAccent, "E"},  // Ể latin capital letter e with circumflex and hook above
    {0x1EC3, 0x1EC3, Map::kAccent, "e"},  // ể latin small letter e with circumflex and hook above
    {0x1EC4, 0x1EC4, Map::kAccent, "E"},  // Ễ latin capital letter e with circumflex and tilde
    {0x1EC5, 0x1EC5, Map::kAccent, "e"},  // ễ latin small letter e with circumflex and tilde
    {0x1EC6, 0x1EC6, Map::kAccent, "E"},  // Ệ latin capital letter e with circumflex and dot below
    {0x1EC7, 0x1EC7, Map::kAccent, "e"},  // ệ latin small letter e with circumflex and dot below
    {0x1EC8, 0x1EC8, Map::kAccent, "I"},  // Ỉ latin capital letter i with hook above
    {0x1EC9, 0x1EC9, Map::kAccent, "i"},  // ỉ latin small letter i with hook above
    {0x1ECA, 0x1ECA, Map::kAccent, "I"},  // Ị latin capital letter i with dot below
    {0x1ECB, 0x1ECB, Map::kAccent, "i"},  // ị latin small letter i with dot below
    {0x1ECC, 0x1ECC, Map::kAccent, "O"},  // Ọ latin capital letter o with dot below
    {0x1ECD, 0x1ECD, Map::kAccent, "o"},  // ọ latin small letter o with dot below
    {0x1ECE, 0x1ECE, Map::kAccent, "O"},  // Ỏ latin capital letter o with hook above
    {0x1ECF, 0x1ECF, Map::kAccent, "o"},  // ỏ latin small letter o with hook above
    {0x1ED0, 0x1ED0, Map::kAccent, "O"},  // Ố latin capital letter o with circumflex and acute
    {0x1ED1, 0x1ED1, Map::kAccent, "o"},  // ố latin small letter o with circumflex and acute
    {0x1ED2, 0x1ED2, Map::kAccent, "O"},  // Ồ latin capital letter o with circumflex and grave
    {0x1ED3, 0x1ED3, Map::kAccent, "o"},  // ồ latin small letter o with circumflex and grave
    {0x1ED4, 0x1ED4, Map::kAccent, "O"},  // Ổ latin capital letter o with circumflex and hook above
    {0x1ED5, 0x1ED5, Map::kAccent, "o"},  // ổ latin small letter o with circumflex and hook above
    {0x1ED6, 0x1ED6, Map::kAccent, "O"},  // Ỗ latin capital letter o with circumflex and tilde
    {0x1ED7, 0x1ED7, Map::kAccent, "o"},  // ỗ latin small letter o with circumflex and tilde
    {0x1ED8, 0x1ED8, Map::kAccent, "O"},  // Ộ latin capital letter o with circumflex and dot below
    {0x1ED9, 0x1ED9, Map::kAccent, "o"},  // ộ latin small letter o with circumflex and dot below
    {0x1EDA, 0x1EDA, Map::kAccent, "O"},  // Ớ latin capital letter o with horn and acute
    {0x1EDB, 0x1EDB, Map::kAccent, "o"},  // ớ latin small letter o with horn and acute
    {0x1EDC, 0x1EDC, Map::kAccent, "O"},  // Ờ latin capital letter o with horn and grave
    {0x1EDD, 0x1EDD, Map::kAccent, "o"},  // ờ latin small letter o with horn and grave
    {0x1EDE, 0x1EDE, Map::kAccent, "O"},  // Ở latin capital letter o with horn and hook above
    {0x1EDF, 0x1EDF, Map::kAccent, "o"},  // ở latin small letter o with horn and hook above
    {0x1EE0, 0x1EE0, Map::kAccent, "O"},  // Ỡ latin capital letter o with horn and tilde
    {0x1EE1, 0x1EE1, Map::kAccent, "o"},  // ỡ latin small letter o with horn and tilde
    {0x1EE2, 0x1EE2, Map::kAccent, "O"},  // Ợ latin capital letter o with horn and dot below
    {0x1EE3, 0x1EE3, Map::kAccent, "o"},  // ợ latin small letter o with horn and dot below
    {0x1EE4, 0x1EE4, Map::kAccent, "U"},  // Ụ latin capital letter u with dot below
    {0x1EE5, 0x1EE5, Map::kAccent, "u"},  // ụ latin small letter u with dot below
    {0x1EE6, 0x1EE6, Map::kAccent, "U"},  // Ủ latin capital letter u with hook above
    {0x1EE7, 0x1EE7, Map::kAccent, "u"},  // ủ latin small letter u with hook above
    {0x1EE8, 0x1EE8, Map::kAccent, "U"},  // Ứ latin capital letter u with horn and acute
    {0x1EE9, 0x1EE9, Map::kAccent, "u"},  // ứ latin small letter u with horn and acute
    {0x1EEA, 0x1EEA, Map::kAccent, "U"},  // Ừ latin capital letter u with horn and grave
    {0x1EEB, 0x1EEB, Map::kAccent, "u"},  // ừ latin small letter u with horn and grave
    {0x1EEC, 0x1EEC, Map::kAccent, "U"},  // Ử latin capital letter u with horn and hook above
    {0x1EED, 0x1EED, Map::kAccent, "u"},  // ử latin small letter u with horn and hook above
    {0x1EEE, 0x1EEE, Map::kAccent, "U"},  // Ữ latin capital letter u with horn and tilde
    {0x1EEF, 0x1EEF, Map::kAccent, "u"},  // ữ latin small letter u with horn and tilde
    {0x1EF0, 0x1EF0, Map::kAccent, "U"},  // Ự latin capital letter u with horn and dot below
    {0x1EF1, 0x1EF1, Map::kAccent, "u"},  // ự latin small letter u with horn and dot below
    {0x1EF2, 0x1EF2, Map::kAccent, "Y"},  // Ỳ latin capital letter y with grave
    {0x1EF3, 0x1EF3, Map::kAccent, "y"},  // ỳ latin small letter y with grave
    {0x1EF4, 0x1EF4, Map::kAccent, "Y"},  // Ỵ latin capital letter y with dot below
    {0x1EF5, 0x1EF5, Map::kAccent, "y"},  // ỵ latin small letter y with dot below
    {0x1EF6, 0x1EF6, Map::kAccent, "Y"},  // Ỷ latin capital letter y with hook above
    {0x1EF7, 0x1EF7, Map::kAccent, "y"},  // ỷ latin small letter y with hook above
    {0x1EF8, 0x1EF8, Map::kAccent, "Y"},  // Ỹ latin capital letter y with tilde
    {0x1EF9, 0x1EF9, Map::kAccent, "y"},  // ỹ latin small letter y with tilde
    {0x2000, 0x200A, Map::kText, " "},    // en quad .. hair space
    {0x200B, 0x200F, Map::kDrop, ""},     // zero width space .. right-to-left mark
    {0x2010, 0x2013, Map::kText, "-"},    // hyphen .. en dash
    {0x2014, 0x2015, Map::kText, "--"},   // em dash .. horizontal bar
    {0x2018, 0x201B, Map::kText, "'"},    // left single quotation mark .. single high-reversed-9 quotation mark
    {0x201C, 0x201F, Map::kText, "\""},   // left double quotation mark .. double high-reversed-9 quotation mark
    {0x2020, 0x2022, Map::kText, "*"},    // dagger .. bullet
    {0x2024, 0x2024, Map::kText, "."},    // ․ one dot leader
    {0x2025, 0x2025, Map::kText, ".."},   // ‥ two dot leader
    {0x2026, 0x2026, Map::kText, "..."},  // … horizontal ellipsis
    {0x2028, 0x2029, Map::kText, " "},    // line separator .. paragraph separator
    {0x202F, 0x202F, Map::kText, " "},    // narrow no-break space
    {0x2030, 0x2030, Map::kWord, "per mille"}, // ‰ per mille sign
    {0x2032, 0x2032, Map::kText, "'"},    // ′ prime
    {0x2033, 0x2033, Map::kText, "''"},   // ″ double prime
    {0x2039, 0x203A, Map::kText, "'"},    // single left-pointing angle quotation mark .. single right-pointing angle quotation mark
    {0x203C, 0x203C, Map::kText, "!!"},   // ‼ double exclamation mark
    {0x2044, 0x2044, Map::kText, "/"},    // ⁄ fraction slash
    {0x2047, 0x2047, Map::kText, "??"},   // ⁇ double question mark
    {0x2048, 0x2048, Map::kText, "?!"},   // ⁈ question exclamation mark
    {0x2049, 0x2049, Map::kText, "!?"},   // ⁉ exclamation question mark
    {0x205F, 0x205F, Map::kText, " "},    // medium mathematical space
    {0x2060, 0x2060, Map::kDrop, ""},     // word joiner
    {0x2070, 0x2070, Map::kText, "^0"},   // ⁰ superscript zero
    {0x2074, 0x2074, Map::kText, "^4"},   // ⁴ superscript four
    {0x2075, 0x2075, Map::kText, "^5"},   // ⁵ superscript five
    {0x2076, 0x2076, Map::kText, "^6"},   // ⁶ superscript six
    {0x2077, 0x2077, Map::kText, "^7"},   // ⁷ superscript seven
    {0x2078, 0x2078, Map::kText, "^8"},   // ⁸ superscript eight
    {0x2079, 0x2079, Map::kText, "^9"},   // ⁹ superscript nine
    {0x207F, 0x207F, Map::kText, "^n"},   // ⁿ superscript latin small letter n
    {0x2080, 0x2080, Map::kText, "0"},    // ₀ subscript zero
    {0x2081, 0x2081, Map::kText, "1"},    // ₁ subscript one
    {0x2082, 0x2082, Map::kText, "2"},    // ₂ subscript two
    {0x2083, 0x2083, Map::kText, "3"},    // ₃ subscript three
    {0x2084, 0x2084, Map::kText, "4"},    // ₄ subscript four
    {0x2085, 0x2085, Map::kText, "5"},    // ₅ subscript five
    {0x2086, 0x2086, Map::kText, "6"},    // ₆ subscript six
    {0x2087, 0x2087, Map::kText, "7"},    // ₇ subscript seven
    {0x2088, 0x2088, Map::kText, "8"},    // ₈ subscript eight
    {0x2089, 0x2089, Map::kText, "9"},    // ₉ subscript nine
    {0x20A7, 0x20A7, Map::kText, "Pts"},  // ₧ peseta sign
    {0x20AC, 0x20AC, Map::kText, "EUR"},  // € euro sign
    {0x2103, 0x2103, Map::kWord, "degrees C"}, // ℃ degree celsius
    {0x2109, 0x2109, Map::kWord, "degrees F"}, // ℉ degree fahrenheit
    {0x2113, 0x2113, Map::kText, "l"},    // ℓ script small l
    {0x2116, 0x2116, Map::kText, "No."},  // № numero sign
    {0x2122, 0x2122, Map::kText, "(tm)"}, // ™ trade mark sign
    {0x2150, 0x2150, Map::kFraction, "1/7"}, // ⅐ vulgar fraction one seventh
    {0x2151, 0x2151, Map::kFraction, "1/9"}, // ⅑ vulgar fraction one ninth
    {0x2152, 0x2152, Map::kFraction, "1/10"}, // ⅒ vulgar fraction one tenth
    {0x2153, 0x2153, Map::kFraction, "1/3"}, // ⅓ vulgar fraction one third
    {0x2154, 0x2154, Map::kFraction, "2/3"}, // ⅔ vulgar fraction two thirds
    {0x2155, 0x2155, Map::kFraction, "1/5"}, // ⅕ vulgar fraction one fifth
    {0x2156, 0x2156, Map::kFraction, "2/5"}, // ⅖ vulgar fraction two fifths
    {0x2157, 0x2157, Map::kFraction, "3/5"}, // ⅗ vulgar fraction three fifths
    {0x2158, 0x2158, Map::kFraction, "4/5"}, // ⅘ vulgar fraction four fifths
    {0x2159, 0x2159, Map::kFraction, "1/6"}, // ⅙ vulgar fraction one sixth
    {0x215A, 0x215A, Map::kFraction, "5/6"}, // ⅚ vulgar fraction five sixths
    {0x215B, 0x215B, Map::kFraction, "1/8"}, // ⅛ vulgar fraction one eighth
    {0x215C, 0x215C, Map::kFraction, "3/8"}, // ⅜ vulgar fraction three eighths
    {0x215D, 0x215D, Map::kFraction, "5/8"}, // ⅝ vulgar fraction five eighths
    {0x215E, 0x215E, Map::kFraction, "7/8"}, // ⅞ vulgar fraction seven eighths
    {0x2190, 0x2190, Map::kText, "<-"},   // ← leftwards arrow
    {0x2192, 0x2192, Map::kText, "->"},   // → rightwards arrow
    {0x2194, 0x2194, Map::kText, "<->"},  // ↔ left right arrow
    {0x21D2, 0x21D2, Map::kText, "=>"},   // ⇒ rightwards double arrow
    {0x2212, 0x2212, Map::kText, "-"},    // − minus sign
    {0x2215, 0x2215, Map::kText, "/"},    // ∕ division slash
    {0x2217, 0x2217, Map::kText, "*"},    // ∗ asterisk operator
    {0x2260, 0x2260, Map::kText, "/="},   // ≠ not equal to
    {0x2264, 0x2264, Map::kText, "<="},   // ≤ less-than or equal to
    {0x2265, 0x2265, Map::kText, ">="},   // ≥ greater-than or equal to
    {0x2500, 0x2501, Map::kText, "-"},    // box drawing: horizontal
    {0x2502, 0x2503, Map::kText, "|"},    // box drawing: vertical
    {0x2504, 0x2505, Map::kText, "-"},    // box drawing: horizontal
    {0x2506, 0x2507, Map::kText, "|"},    // box drawing: vertical
    {0x2508, 0x2509, Map::kText, "-"},    // box drawing: horizontal
    {0x250A, 0x250B, Map::kText, "|"},    // box drawing: vertical
    {0x250C, 0x254B, Map::kText, "+"},    // box drawing: corner or joint
    {0x254C, 0x254D, Map::kText, "-"},    // box drawing: horizontal
    {0x254E, 0x254F, Map::kText, "|"},    // box drawing: vertical
    {0x2550, 0x2550, Map::kText, "-"},    // ═ box drawing: horizontal
    {0x2551, 0x2551, Map::kText, "|"},    // ║ box drawing: vertical
    {0x2552, 0x257F, Map::kText, "+"},    // box drawing: corner or joint
    {0xFB00, 0xFB00, Map::kText, "ff"},   // ﬀ latin small ligature ff
    {0xFB01, 0xFB01, Map::kText, "fi"},   // ﬁ latin small ligature fi
    {0xFB02, 0xFB02, Map::kText, "fl"},   // ﬂ latin small ligature fl
    {0xFB03, 0xFB03, Map::kText, "ffi"},  // ﬃ latin small ligature ffi
    {0xFB04, 0xFB04, Map::kText, "ffl"},  // ﬄ latin small ligature ffl
    {0xFB05, 0xFB05, Map::kText, "st"},   // ﬅ latin small ligature long s t
    {0xFB06, 0xFB06, Map::kText, "st"},   // ﬆ latin small ligature st
    {0xFEFF, 0xFEFF, Map::kDrop, ""},     // zero width no-break space
};
// clang-format on

constexpr bool ordered() {
  for (std::size_t i = 0; i < std::size(kCharMap); ++i) {
    if (kCharMap[i].first < 0x80 || kCharMap[i].last < kCharMap[i].first) return false;
    if (i > 0 && kCharMap[i].first <= kCharMap[i - 1].last) return false;
  }
  return true;
}
static_assert(ordered(), "rows in order of code point, none overlapping");

constexpr bool plain_ascii() {
  for (const CharMap& m : kCharMap)
    for (const char* p = m.text; *p; ++p)
      if (static_cast<unsigned char>(*p) >= 0x7F || *p == '~' ||
          static_cast<unsigned char>(*p) < 0x20)
        return false;
  return true;
}
static_assert(plain_ascii(), "rows give printable ASCII without tildes");

}  // namespace

const CharMap* findcharmap(char32_t c) {
  std::size_t lo = 0;
  std::size_t hi = std::size(kCharMap);
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (kCharMap[mid].last < c) {
      lo = mid + 1;
    } else if (kCharMap[mid].first > c) {
      hi = mid;
    } else {
      return &kCharMap[mid];
    }
  }
  return nullptr;
}

const CharMap* charmaps(int* count) {
  *count = static_cast<int>(std::size(kCharMap));
  return kCharMap;
}

}  // namespace zan
