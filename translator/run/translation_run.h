// The whole course of one translation, from the argument checks to the
// statistics.  Returns the exit status.
#pragma once
#include "translator/run/exitstatus.h"
#include "translator/run/zan.h"

namespace zan {

int zanmain(Zan& z);
int readnolinefeed(Zan& z, dosio::TextReader& fp);
// The next line of z.infile into inbuf, by the reader the settings choose.
void readline(Zan& z);
// Makes the line in inbuf the one to translate: trailing blanks dropped,
// ibuflen set, iptr and optr at 0.
void startline(Zan& z);

}  // namespace zan
