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
    {0x0218, 0x0218, Map::kAccent, "S"},  // Ș latin capital letter s with comma below
    {0x0219, 0x0219, Map::kAccent, "s"},  // ș latin small letter s with comma below
    {0x021A, 0x021A, Map::kAccent, "T"},  // Ț latin capital letter t with comma below
    {0x021B, 0x021B, Map::kAccent, "t"},  // ț latin small letter t with comma below
    {0x02B9, 0x02B9, Map::kText, "'"},    // ʹ modifier letter prime
    {0x02BC, 0x02BC, Map::kText, "'"},    // ʼ modifier letter apostrophe
    {0x02C6, 0x02C6, Map::kText, "^"},    // ˆ modifier letter circumflex accent
    {0x0300, 0x036F, Map::kCombining, ""}, // combining grave accent .. combining latin small letter x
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
      if (static_cast<unsigned char>(*p) >= 0x7F || *p == '~' || static_cast<unsigned char>(*p) < 0x20) return false;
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
