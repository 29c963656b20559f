// The user's exceptions file zan.xpt: whole-word replacements.
#pragma once
#include "dosio/textreader.h"
#include "translator/engine/engine_context.h"

namespace zan {

// Loads every entry of the open file into the run's table, replacing what was
// there.  Lines are read in pieces of at most 44 characters; a piece without
// a pattern or a replacement is skipped; at most 1536 entries are kept.
void getxptwords(EngineContext& e, dosio::TextReader& fp);
// Splits s1 at its first "=": s2 receives what stands before it, s3 what
// follows (the whole line and an empty string when there is no "=").  s2
// and s3 must each hold as many characters as s1.
void strparse(const char* s1, char* s2, char* s3);
// The replacement of the first entry whose pattern equals the len characters
// of word exactly, or null.
const char* xptlookup(const EngineContext& e, const char* word, int len);

}  // namespace zan
