// A new game's picture archive from a folder of pictures named after the cards.
#include "authoring/PictureArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "TestFiles.h"
#include "cards/ImageArchive.h"
#include "cards/JpegPicture.h"
#include "common/Text.h"

namespace {

using Texts = std::vector<std::u16string>;

// Lists the names directly inside the folder, sorted so the comparisons do not depend on the order
// the directory iterator gives.
std::vector<std::string> FilesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PictureArchive, TakesEachCardsFirstSoundPicture) {
  TempFolder folder;
  const std::string jpeg = MakeJpeg(30, 40, {200, 0, 0});
  const std::string png = MakePng(2, 2, std::vector<TRgba>(4, {0, 0, 255, 255}));
  folder.Write("pictures/BOLT.jpg", jpeg);
  // Names match cards ignoring letter case, so BOLT.jpg and bolt.png both match "bolt"; BOLT.jpg
  // is taken and bolt.png is reported as skipped.
  folder.Write("pictures/bolt.png", png);      // a second picture of the same card
  folder.Write("pictures/Bear.png", png);
  folder.Write("pictures/Fox.jpeg", "no picture");
  folder.Write("pictures/fox.PNG", png);       // after the damaged one, it is the card's picture
  folder.Write("pictures/big.jpg", "");
  // Grows the empty file one byte past the limit without writing any content; the size is refused
  // before the file is read as a picture.
  std::filesystem::resize_file(folder.NativePath("pictures/big.jpg"), kMaxPictureFileBytes + 1);
  // One pixel wider than kMaxJpegSide; the expected message below shows the numbers as 16385 × 1
  // and 16384.
  folder.Write("pictures/wide.jpg", MakeJpeg(kMaxJpegSide + 1, 1, {0, 0, 0}));
  for (const char* name : {"extra1.png", "extra2.png", "extra3.png", "extra4.png", "extra5.png", "extra6.png"}) {
    folder.Write(std::string("pictures/") + name, png);
  }
  folder.Write("pictures/notes.txt", "not a picture");
  // A directory with a picture's extension is neither a picture nor unmatched.
  std::filesystem::create_directory(folder.NativePath("pictures/sub.png"));
  // Makes the out folder exist; afterwards it must hold nothing but .keep and the kept archive.
  folder.Write("out/.keep", "");

  TPictureArchive archive(folder.Path("pictures/"), folder.Path("out/"));
  // Entries come back in the order of the cards; an empty name gets no entry, and "Bolt",
  // repeated, shares the entry named for the first "bolt".
  const Texts entries = archive.Make({u"bolt", u"Bear", u"Fox", u"big", u"wide", u"", u"Bolt", u"none"});
  ASSERT_EQ(archive.Error(), u"");
  EXPECT_EQ(entries, (Texts{u"bolt.jpg", u"Bear.jpg", u"Fox.jpg", u"", u"", u"", u"bolt.jpg", u""}));
  const TPictureReport& report = archive.Report();
  // Three cards got a picture, two of them converted from PNG; big, wide, the empty name and none
  // are the four without one.
  EXPECT_EQ(report.taken, 3u);
  EXPECT_EQ(report.converted, 2u);
  EXPECT_EQ(report.cardsWithout, 4u);
  EXPECT_EQ(report.unmatched, 6u);
  // All six extra pictures are counted, but only the first five are named.
  EXPECT_EQ(report.unmatchedNames, (Texts{u"extra1.png", u"extra2.png", u"extra3.png", u"extra4.png", u"extra5.png"}));
  // Skipped files come in byte order of their names, capitals first.
  EXPECT_EQ(report.skipped, (Texts{u"Fox.jpeg: no sound JPEG or PNG picture", u"big.jpg: over 64 MiB",
                                   u"bolt.png: the card \"bolt\" has the picture BOLT.jpg already",
                                   u"wide.jpg: 16385 × 1 pixels, over 16384 on a side"}));

  ASSERT_TRUE(archive.Keep(folder.Path("out/pictures.zip")));
  // No working file is left beside the kept archive.
  EXPECT_EQ(FilesOf(folder.NativePath("out")), (std::vector<std::string>{".keep", "pictures.zip"}));
  const Texts archives{folder.Path("out/pictures.zip")};
  ASSERT_TRUE(ExtractImageEntry(archives, u"bolt.jpg", folder.Path("copy")));
  EXPECT_EQ(folder.Read("copy"), jpeg);  // as it was
  // The PNGs were turned into JPEGs at their own size.
  for (const char16_t* converted : {u"Bear.jpg", u"Fox.jpg"}) {
    ASSERT_TRUE(ExtractImageEntry(archives, converted, folder.Path("copy")));
    const auto picture = DecodeJpeg(folder.Read("copy"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 2);
  }
}

TEST(PictureArchive, TellsWhyNoArchiveIsMade) {
  TempFolder folder;
  folder.Write("pictures/a.jpg", MakeJpeg(4, 4, {0, 0, 0}));
  folder.Write("out/taken.zip", "mine");
  {
    TPictureArchive archive(folder.Path("missing/"), folder.Path("out/"));
    // Make still returns one entry for each card, empty, when the folder cannot be listed, and
    // nothing can be kept afterwards.
    EXPECT_EQ(archive.Make({u"a"}), Texts{u""});
    EXPECT_NE(ToUtf8(archive.Error()).find("cannot list the folder"), std::string::npos);
    EXPECT_FALSE(archive.Keep(folder.Path("out/new.zip")));
  }
  {
    TPictureArchive archive(folder.Path("pictures/"), folder.Path("no folder/"));
    archive.Make({u"a"});
    EXPECT_NE(ToUtf8(archive.Error()).find("cannot write the picture archive"), std::string::npos);
  }
  {
    // Never over a file that is there; what was written goes with the archive.
    TPictureArchive archive(folder.Path("pictures/"), folder.Path("out/"));
    EXPECT_EQ(archive.Make({u"a"}), Texts{u"a.jpg"});
    EXPECT_FALSE(archive.Keep(folder.Path("out/taken.zip")));
  }
  EXPECT_EQ(folder.Read("out/taken.zip"), "mine");
  // After the archives are gone, nothing they wrote remains beside taken.zip.
  EXPECT_EQ(FilesOf(folder.NativePath("out")), std::vector<std::string>{"taken.zip"});
}

}  // namespace
