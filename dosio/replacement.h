// New contents for a file on disk, put in its place only once they are
// whole.  The bytes go to a new file in the same directory; when the sink
// is closed without a failed write, the new file gets the old one's
// permissions and owner on its own descriptor and is renamed over the old
// one in one step.  A failed write, a failed close or discard() remove the
// new file and leave the old one as it was, and so does a deadly signal
// (the new file's name is handed to the signal handlers).
//
// The old file is found through symbolic links: the link stays a link and
// its target gets the new contents, even a target that is not there yet.
// Two cases cannot take a new file, and the bytes are written over the old
// file itself, from its start: a file with other hard links (a new file
// would leave them with the old contents) and a directory that may not be
// written.  The bytes are then kept until the close, room for all of them
// is taken first, and what is on disk is read back and compared.
//
// A new file left by a program killed outright (SIGKILL, a crash) is named
// ".<name>.zansave-<pid>"; the next replacement of the same file removes
// those of its owner whose program is gone.
#pragma once
#include <memory>
#include <string>

#include "dosio/bytestream.h"

namespace dosio {

// Opens new contents for the file `name`.  Null, with *err set, when the
// file is there but may not be written (no write permission: "Permission
// denied", even for root), is not a regular file, or no new file can be
// made and the old one cannot be written either.
std::unique_ptr<ByteSink> open_replacement(const std::string& name, std::string* err);

// The name the links of `name` lead to (the name itself when it is no
// link); relative link texts are taken from the link's own directory.
std::string resolve_links(const std::string& name);

// Removes the file registered by the replacement in progress, if any:
// for the signal handlers, and safe to call from one.
void remove_replacement_at_signal();

}  // namespace dosio
