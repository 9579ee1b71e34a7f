// Card pictures: entries found and copied out of zip archives, and JPEG decoding.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "TestFiles.h"
#include "cards/ImageArchive.h"
#include "cards/JpegPicture.h"
#include "common/CodePage.h"
#include "common/Text.h"

namespace {

using Archives = std::vector<std::u16string>;

// The copied content, or none when the lookup answered false.
std::optional<std::string> Extract(const TempFolder& folder, const Archives& archives, std::u16string_view name) {
  // The same "copy" path is reused by every call in a folder. Reading it only after a true answer
  // keeps an earlier case's leftover copy from passing as this case's content.
  if (!ExtractImageEntry(archives, name, folder.Path("copy"))) return std::nullopt;
  return folder.Read("copy");
}

// The zip with the bytes of its only stored entry changed, which its checksum then contradicts.
void DamageStoredEntry(const TempFolder& folder, const std::string& zipName, const std::string& content) {
  // The entry is stored, so its bytes appear verbatim in the archive. find takes the first
  // occurrence, so the content must not also appear earlier, for example in an entry name.
  std::string bytes = folder.Read(zipName);
  const std::size_t at = bytes.find(content);
  // A fatal assertion in a void helper returns from the helper only, so the calling test keeps
  // running and then fails on this recorded failure.
  ASSERT_NE(at, std::string::npos);
  // Flipping the lowest bit of the first matching byte keeps the archive's size and layout, so
  // only the entry's data disagrees with its stored checksum.
  bytes[at] ^= 1;
  folder.Write(zipName, bytes);
}

// rgb packs three bytes per pixel, so pixel n starts at byte n * 3. For example, the last pixel of
// a 24 × 17 picture, 407, reads bytes 1221 to 1223. The tolerance of 4 per part allows for lossy
// compression.
void ExpectNear(const TJpegPicture& picture, std::size_t pixel, TRgb colour) {
  SCOPED_TRACE(pixel);
  EXPECT_NEAR(picture.rgb[pixel * 3], colour.r, 4);
  EXPECT_NEAR(picture.rgb[pixel * 3 + 1], colour.g, 4);
  EXPECT_NEAR(picture.rgb[pixel * 3 + 2], colour.b, 4);
}

}  // namespace

// One archive holds entries in both name encodings, including the same text once in UTF-8 and once
// in code page 932. Each case names the exact content expected, or none when the lookup must
// answer false.
TEST(ImageArchive, NamesMatchWholeWithLettersIgnoringCase) {
  TempFolder folder;
  // Names in code page 932, and names in UTF-8 flagged as such (as Linux archivers write them).
  WriteZip(folder.NativePath("a.zip"), {{"foo.jpg", "foo"},
                                        {"pics/bar.jpg", "bar", true},
                                        {ToCp932(u"カード.jpg"), "card"},
                                        {ToUtf8(u"絵/魔法.jpg"), "magic", false, true},
                                        {ToUtf8(u"Éclair.jpg"), "eclair", false, true},
                                        {ToUtf8(u"龍.jpg"), "unflagged"},  // UTF-8 bytes without the flag
                                        {ToUtf8(u"剣.jpg"), "sword in UTF-8"},
                                        {ToCp932(u"剣.jpg"), "sword in code page 932"},
                                        {std::string(255, 'n'), "255"},
                                        {std::string(300, 'm'), "300"}});
  struct Case {
    std::u16string name;
    std::optional<std::string> content;
  };
  // The 255-character upper-case N name matches the lower-case n entry through folding. The
  // embedded NUL case shows that a name is not cut at a NUL.
  const Case cases[] = {
      {u"foo.jpg", "foo"},
      {u"Foo.JPG", "foo"},
      {u"pics/bar.jpg", "bar"},          // stored without compression
      {u"PICS/Bar.jpg", "bar"},
      {u"bar.jpg", std::nullopt},        // the folder part counts
      {u"pics\\bar.jpg", std::nullopt},
      {u"foo.jpg ", std::nullopt},
      {std::u16string(u"foo.jpg\0x", 9), std::nullopt},
      {u"カード.jpg", "card"},
      {u"カード.JPG", "card"},
      {u"ＦＯＯ.jpg", std::nullopt},  // only a to z are folded
      {u"絵/魔法.jpg", "magic"},
      {u"絵/魔法.JPG", "magic"},
      {u"Éclair.JPG", "eclair"},
      {u"éclair.jpg", std::nullopt},  // only a to z are folded, in UTF-8 too
      {u"龍.jpg", "unflagged"},       // as Info-ZIP's zip writes it on Linux
      {u"剣.jpg", "sword in code page 932"},  // an entry without the flag is code page 932 first
      {std::u16string(255, u'N'), "255"},
      {std::u16string(255, u'm'), std::nullopt},  // a prefix of a longer name
      {std::u16string(300, u'm'), std::nullopt},  // longer than any name looked up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    EXPECT_EQ(Extract(folder, {folder.Path("a.zip")}, c.name), c.content);
  }
}

TEST(ImageArchive, FirstArchiveHoldingTheEntryAnswers) {
  TempFolder folder;
  WriteZip(folder.NativePath("one.zip"), {{"a.jpg", "one"}});
  WriteZip(folder.NativePath("two.zip"), {{"A.JPG", "second"}, {"b.jpg", "b"}});
  WriteZip(folder.NativePath("damaged.zip"), {{"a.jpg", "damaged", true}});
  DamageStoredEntry(folder, "damaged.zip", "damaged");
  folder.Write("text.zip", "not a zip archive");
  // A named pipe blocks a reader until a writer opens it, so this case could only hang if the
  // lookup opened the pipe and waited on it.
  ASSERT_EQ(mkfifo(folder.NativePath("pipe.zip").c_str(), 0600), 0);
  const std::u16string one = folder.Path("one.zip"), two = folder.Path("two.zip");
  struct Case {
    Archives archives;
    std::u16string name;
    std::optional<std::string> content;
  };
  // In this order, each copy shorter than the one before: the copy replaces the file.
  const Case cases[] = {
      {{two, one}, u"a.jpg", "second"},
      {{one, two}, u"a.jpg", "one"},
      {{one, two}, u"b.jpg", "b"},
      {{folder.Path("missing.zip"), two}, u"b.jpg", "b"},
      {{folder.Path("text.zip"), two}, u"b.jpg", "b"},
      {{folder.Path(""), two}, u"b.jpg", "b"},          // a folder
      {{folder.Path("pipe.zip"), two}, u"b.jpg", "b"},  // not waited for
      {{folder.Path("damaged.zip"), one}, u"a.jpg", std::nullopt},  // its copy fails; one is not tried
      {{one, two}, u"c.jpg", std::nullopt},
      {{}, u"a.jpg", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.archives) + " " + ToUtf8(c.name));
    EXPECT_EQ(Extract(folder, c.archives, c.name), c.content);
  }
}

// Zero bytes deflate to a small fraction of their size, so the archive stays small while its
// entries reach the limit and one byte past it.
TEST(ImageArchive, CopyStopsAtTheSizeLimit) {
  TempFolder folder;
  WriteZip(folder.NativePath("bomb.zip"), {{"full.jpg", std::string(kMaxImageEntryBytes, '\0')},
                                           {"bomb.jpg", std::string(kMaxImageEntryBytes + 1, '\0')}});
  const Archives archives{folder.Path("bomb.zip")};
  EXPECT_TRUE(ExtractImageEntry(archives, u"full.jpg", folder.Path("copy")));
  EXPECT_EQ(std::filesystem::file_size(folder.NativePath("copy")), kMaxImageEntryBytes);
  EXPECT_FALSE(ExtractImageEntry(archives, u"bomb.jpg", folder.Path("copy")));
  // A refused entry may leave a partial copy behind, but that copy never holds more than the
  // limit.
  EXPECT_LE(std::filesystem::file_size(folder.NativePath("copy")), kMaxImageEntryBytes);
}

// Points TMPDIR at the scratch folder. It then checks that TImageTempFile makes a regular file
// named "ini…" there, and that the file is gone once its owner is destroyed.
TEST(ImageArchive, TempFileLivesInTheTemporaryFolderWhileItsOwnerDoes) {
  TempFolder folder;
  const char* saved = std::getenv("TMPDIR");
  // The old value is saved into a std::string now, because a later setenv may invalidate the
  // pointer that getenv returned.
  const std::string savedValue = saved ? saved : "";
  setenv("TMPDIR", folder.Folder().c_str(), 1);
  std::filesystem::path path;
  {
    // The braces end the object's lifetime before the existence check below.
    const TImageTempFile file;
    path = ToUtf8(file.Path());
    EXPECT_TRUE(std::filesystem::equivalent(path.parent_path(), folder.Folder()));
    EXPECT_TRUE(path.filename().string().starts_with("ini"));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  // Only non-fatal EXPECT checks run before this point, so the environment is always restored, or
  // TMPDIR unset if it was absent, before later tests run.
  saved ? setenv("TMPDIR", savedValue.c_str(), 1) : unsetenv("TMPDIR");
}

TEST(JpegPicture, DecodesColourGrayAndCmykIntoRgb) {
  struct Case {
    TJpegKind kind;
    TRgb written, read;
  };
  // The CMYK case scales each part by 200 / 255. For example, 250 → 196.08 ≈ 196, 100 → 78.4 ≈ 78
  // and 20 → 15.7 ≈ 16. The gray case repeats its red part, 120, in all three parts.
  const Case cases[] = {
      {TJpegKind::kColour, {200, 40, 90}, {200, 40, 90}},
      {TJpegKind::kProgressive, {30, 160, 220}, {30, 160, 220}},
      {TJpegKind::kGray, {120, 0, 0}, {120, 120, 120}},
      {TJpegKind::kCmyk, {250, 100, 20}, {196, 78, 16}},
  };
  for (const Case& c : cases) {
    // The enum is traced as its number, since gtest cannot print it by name.
    SCOPED_TRACE(static_cast<int>(c.kind));
    const std::optional<TJpegPicture> picture = DecodeJpeg(MakeJpeg(24, 17, c.written, c.kind));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 24);
    EXPECT_EQ(picture->height, 17);
    // A 24 × 17 picture at three bytes per pixel must give exactly 1224 bytes. This is asserted
    // before any pixel is indexed.
    ASSERT_EQ(picture->rgb.size(), 24u * 17u * 3u);
    // Checking the first and the last pixel covers both ends of the buffer, so a short or shifted
    // decode would show.
    ExpectNear(*picture, 0, c.read);
    ExpectNear(*picture, 24 * 17 - 1, c.read);
  }
}

TEST(JpegPicture, RefusesDamagedAndOversizedPictures) {
  const std::string valid = MakeJpeg(64, 64, {10, 20, 30});
  // Damage is placed relative to the scan's marker, so it falls in the data the decoder reads
  // after the headers.
  const std::size_t scan = valid.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  std::string damagedScan = valid;
  // Eight bytes starting 20 past the marker become 0xFF, changing the content while keeping the
  // length.
  damagedScan.replace(scan + 20, 8, 8, '\xFF');
  // The two 16385 cases exceed a 16384-pixel side limit in either direction, while the 16384-wide
  // picture below is still accepted. The 190-scan picture is refused even though it is valid.
  const std::string refused[] = {
      "",
      "not a picture",
      "\xFF\xD8",                          // the start marker only
      valid.substr(0, scan),                // cut before its scan
      valid.substr(0, valid.size() - 8),    // cut in its scan
      damagedScan,
      MakeJpeg(8, 8, {0, 0, 0}, TJpegKind::kManyScans),
      MakeJpeg(16385, 1, {0, 0, 0}),
      MakeJpeg(1, 16385, {0, 0, 0}),
  };
  for (const std::string& bytes : refused) {
    // The size is traced instead of the bytes, which are mostly unprintable.
    SCOPED_TRACE(bytes.size());
    EXPECT_FALSE(DecodeJpeg(bytes));
  }
  EXPECT_TRUE(DecodeJpeg(valid));
  EXPECT_TRUE(DecodeJpeg(MakeJpeg(16384, 1, {0, 0, 0})));
}

TEST(JpegPicture, DecodesAFile) {
  TempFolder folder;
  // folder.Write returns the path of the file it wrote, which is passed straight to
  // DecodeJpegFile.
  const std::optional<TJpegPicture> picture = DecodeJpegFile(folder.Write("a.jpg", MakeJpeg(5, 3, {0, 0, 255})));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 5);
  EXPECT_FALSE(DecodeJpegFile(folder.Path("missing.jpg")));
}

// ReadJpegSize reports a width of 20001, past the side limit that DecodeJpeg enforces, so reading
// a size does not apply that limit. A bare start marker and a PNG signature still give no size.
TEST(JpegPicture, ReadsTheSizeOfAnyPicture) {
  const std::optional<TPictureSize> size = ReadJpegSize(MakeJpeg(20001, 3, {0, 0, 0}));
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 20001);
  EXPECT_EQ(size->height, 3);
  for (const std::string& bytes : {std::string(), std::string("\xFF\xD8"), std::string("\x89PNG\r\n\x1A\n")}) {
    EXPECT_FALSE(ReadJpegSize(bytes)) << bytes.size();
  }
}

TEST(JpegPicture, EncodesRgbThatDecodesBack) {
  TJpegPicture picture{17, 9, {}};
  // Fills all 153 pixels with one colour, three bytes each.
  for (int i = 0; i < 17 * 9; ++i) picture.rgb.insert(picture.rgb.end(), {40, 160, 220});
  const std::string bytes = EncodeJpeg(picture, 90);
  const std::optional<TJpegPicture> back = DecodeJpeg(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 17);
  EXPECT_EQ(back->height, 9);
  ExpectNear(*back, 0, {40, 160, 220});
  ExpectNear(*back, 17 * 9 - 1, {40, 160, 220});
  // A higher quality keeps more of a picture's detail.
  TJpegPicture detailed{32, 32, {}};
  // i * 37 % 251 makes neighbouring bytes differ sharply, so the picture has detail that a lower
  // quality setting discards.
  for (int i = 0; i < 32 * 32 * 3; ++i) detailed.rgb.push_back(static_cast<uint8_t>(i * 37 % 251));
  EXPECT_LT(EncodeJpeg(detailed, 50).size(), EncodeJpeg(detailed, 100).size());
  // A picture that lacks pixels is not encoded.
  picture.rgb.pop_back();
  EXPECT_EQ(EncodeJpeg(picture, 90), "");
  EXPECT_EQ(EncodeJpeg(TJpegPicture{}, 90), "");
}
