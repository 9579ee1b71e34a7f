/*
 * Tests the program's file helpers against real files in temporary folders. TextLines cuts text
 * into pieces the way text-mode line reading would, ReadWholeFile reads only regular files up to a
 * size cap, and ReplaceFileContents swaps a file's whole contents while keeping its permissions
 * and following symbolic links. Each failing case also checks that the old file stays as it was: a
 * read-only folder or file, a missing folder, a folder given as the file, and a disk made full by
 * FileSizeLimit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "common/FilePath.h"
#include "common/SafeFile.h"
#include "gamedef/IniFile.h"
#include "common/TextLines.h"

namespace {

// Copies each piece out of the string_view that TextLines hands back into a string of the result;
// maxPiece is the largest piece in bytes.
std::vector<std::string> Pieces(std::string_view contents, std::size_t maxPiece) {
  std::vector<std::string> pieces;
  TextLines lines(contents, maxPiece);
  std::string_view piece;
  while (lines.Next(piece)) pieces.emplace_back(piece);
  return pieces;
}

using Strings = std::vector<std::string>;

}  // namespace

// The cases cover empty input, both line endings, a CR without LF, the piece limit and a NUL; with
// "a\0b\nc" the rest of the line after the NUL is dropped, and reading goes on at the next line.
TEST(TextLines, CutsLikeTextModeLineReading) {
  struct Case {
    std::string contents;
    Strings pieces;
  };
  // Pieces of at most 4 bytes, the line feed counted.
  const Case cases[] = {
      {"", {}},
      {"ab\ncd", {"ab", "cd"}},
      {"ab\r\ncd\r\n", {"ab", "cd"}},
      {"a\rb\n", {"a\rb"}},                  // a lone CR stays
      {"ab\r\r\n", {"ab\r"}},
      {"\n\n", {"", ""}},
      {"abcdefg\n", {"abcd", "efg"}},          // 4 bytes, then the rest with its line feed
      {"abcd\n", {"abcd", ""}},                // the line feed no longer fits: an empty piece
      {"abc\n", {"abc"}},
      {"abc\r\n", {"abc"}},                    // CR LF counts as one byte
      {"abcd\r\n", {"abcd", ""}},
      {"abcdefgh", {"abcd", "efgh"}},
      {std::string("a\0b\nc", 5), {"a", "c"}},  // a NUL ends the piece's text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pieces(c.contents, 4), c.pieces);
  }
}

TEST(ReadWholeFile, ReadsRegularFilesOnly) {
  TempFolder folder;
  std::string contents = "old";
  EXPECT_TRUE(ReadWholeFile(folder.Write("a.txt", "hello"), contents, 100));
  EXPECT_EQ(contents, "hello");
  EXPECT_FALSE(ReadWholeFile(folder.Path("missing.txt"), contents, 100));
  // A failed read leaves contents empty rather than holding the "hello" of the call before.
  EXPECT_EQ(contents, "");
  EXPECT_FALSE(ReadWholeFile(folder.Path(""), contents, 100));  // a folder
  EXPECT_FALSE(ReadWholeFile(folder.Write("big.txt", "123456"), contents, 5));
  // A named pipe is not a regular file; opening one for reading can wait for a writer, which the
  // next check rules out.
  ASSERT_EQ(mkfifo(folder.NativePath("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReadWholeFile(folder.Path("pipe"), contents, 100));  // does not block
}

TEST(ReplaceFileContents, ReplacesWholeAndKeepsPermissions) {
  TempFolder folder;
  const std::u16string path = folder.Write("deck.txt", "old contents");
  // Mode 0640 is set first, so the check can tell kept permissions from those a newly made file
  // would get.
  chmod(folder.NativePath("deck.txt").c_str(), 0640);
  ASSERT_TRUE(ReplaceFileContents(path, "new"));
  EXPECT_EQ(folder.Read("deck.txt"), "new");
  struct stat info {};
  stat(folder.NativePath("deck.txt").c_str(), &info);
  // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file type
  // bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  ASSERT_TRUE(ReplaceFileContents(folder.Path("fresh.txt"), "made"));
  EXPECT_EQ(folder.Read("fresh.txt"), "made");
}

TEST(ReplaceFileContents, FollowsASymbolicLink) {
  TempFolder folder;
  folder.Write("real.txt", "old");
  ASSERT_EQ(symlink(folder.NativePath("real.txt").c_str(), folder.NativePath("link.txt").c_str()), 0);
  ASSERT_TRUE(ReplaceFileContents(folder.Path("link.txt"), "new"));
  EXPECT_EQ(folder.Read("real.txt"), "new");
  struct stat info {};
  // lstat reads the link itself, showing the link was not replaced by a plain file.
  lstat(folder.NativePath("link.txt").c_str(), &info);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST(ReplaceFileContents, AFailedWriteLeavesTheOldFileIntact) {
  TempFolder folder;
  const std::u16string path = folder.Write("ro/deck.txt", "precious\r\n");
  // The folder is made read-only, so no new file can be created beside the old one.
  chmod(folder.NativePath("ro").c_str(), 0555);
  HonourFilePermissions honour;
  EXPECT_FALSE(ReplaceFileContents(path, "lost"));
  EXPECT_EQ(folder.Read("ro/deck.txt"), "precious\r\n");
  EXPECT_FALSE(ReplaceFileContents(folder.Path("missing/deck.txt"), "x"));
  EXPECT_FALSE(ReplaceFileContents(folder.Path(""), "x"));  // a folder is not replaced
}

// A full disk: the new contents do not fit, and the old file stays whole
// (a profile file as well, whose write is told by its exception).
TEST(ReplaceFileContents, AFullDiskLeavesTheOldFileIntact) {
  TempFolder folder;
  const std::u16string deck = folder.Write("deck.txt", "precious\r\n");
  const std::u16string settings = folder.Write("Velqorandis.ini", "[System]\r\nWidth=800\r\n");
  {
    // The limit holds only inside this block; the later reads and the folder listing run without
    // it.
    const FileSizeLimit full(64);
    EXPECT_FALSE(ReplaceFileContents(deck, std::string(100, 'x')));
    EXPECT_THROW(TIniFile(settings).WriteString(u"System", u"Width", std::u16string(100, u'9')), EIniFileException);
  }
  EXPECT_EQ(folder.Read("deck.txt"), "precious\r\n");
  EXPECT_EQ(folder.Read("Velqorandis.ini"), "[System]\r\nWidth=800\r\n");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.NativePath(""))) left.push_back(entry.path().filename());
  EXPECT_EQ(left.size(), 2u);  // no temporary file left behind
}

TEST(ReplaceFileContents, RefusesAReadOnlyFileInAWritableFolder) {
  TempFolder folder;
  const std::u16string path = folder.Write("deck.txt", "precious\r\n");
  // The file is read-only but its folder is writable, so a replacement could be written beside it;
  // the calls must still refuse, both by path and through the link.
  chmod(folder.NativePath("deck.txt").c_str(), 0444);
  ASSERT_EQ(symlink(folder.NativePath("deck.txt").c_str(), folder.NativePath("link.txt").c_str()), 0);
  HonourFilePermissions honour;
  EXPECT_FALSE(ReplaceFileContents(path, "lost"));
  EXPECT_FALSE(ReplaceFileContents(folder.Path("link.txt"), "lost"));
  EXPECT_EQ(folder.Read("deck.txt"), "precious\r\n");
  struct stat info {};
  lstat(folder.NativePath("link.txt").c_str(), &info);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_TRUE(ReplaceFileContents(folder.Path("new.txt"), "made"));  // the folder itself is writable
}
