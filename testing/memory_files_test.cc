/*
 * Checks the in-memory file system through the text reader and writer, comparing what they return
 * with the raw bytes stored in one shared instance.
 */
#include "testing/memory_files.h"

#include <gtest/gtest.h>

#include <string>

#include "dosio/textreader.h"
#include "dosio/textwriter.h"

namespace dosio {
namespace {

TEST(MemoryFiles, StandsInForDiskDevicesAndConsole) {
  MemoryFileSystem fs;
  std::string err;
  fs.files["in.txt"] = "hello\r\n";
  fs.stdin_bytes = "typed\n";
  fs.dirs.insert("docs");

  TextReader in(fs.open_read("in.txt", &err));
  // Length counts stored bytes, line end included: five letters plus \r and \n make 7.
  EXPECT_EQ(in.length(), 7);
  TextReader con(fs.open_read("CON", &err));
  char buf[32];
  ASSERT_TRUE(con.gets(buf, sizeof buf));
  EXPECT_STREQ(buf, "typed\n");

  EXPECT_EQ(fs.open_read("nothere", &err), nullptr);
  EXPECT_EQ(err, "No such file or directory");
  EXPECT_EQ(fs.open_read("docs", &err), nullptr);
  EXPECT_EQ(err, "Is a directory");

  {
    // The inner scope destroys both writers before their bytes are compared.
    TextWriter prn(fs.open_write("PRN", false, &err));
    prn.puts("a\n");
    TextWriter out(fs.open_write("con", false, &err));
    out.puts("b\n");
  }
  // Opened as "PRN" but kept under the lower-case key; the text's \n arrives as \r\n.
  EXPECT_EQ(fs.devices["prn"], "a\r\n");
  EXPECT_EQ(fs.stdout_bytes, "b\r\n");
  EXPECT_TRUE(fs.is_device("Com2"));
  EXPECT_FALSE(fs.is_device("in.txt"));

  fs.fail_write_after["locked.brl"] = -1;
  EXPECT_EQ(fs.open_write("locked.brl", false, &err), nullptr);
  EXPECT_EQ(err, "Permission denied");

  fs.fail_read_after["in.txt"] = 3;
  TextReader broken(fs.open_read("in.txt", &err));
  // The three bytes before the failure still come back as a short line; only the next call reports
  // the error.
  ASSERT_TRUE(broken.gets(buf, sizeof buf));
  EXPECT_STREQ(buf, "hel");
  EXPECT_FALSE(broken.gets(buf, sizeof buf));
  EXPECT_EQ(broken.error_text(), "Input/output error");
}

}  // namespace
}  // namespace dosio
