// Card pictures for the picture pane: found and decoded in one call, and the
// recent ones kept within a bound of memory.
#include <gtest/gtest.h>

#include <thread>

#include "ImageFixtures.h"
#include "TestFiles.h"
#include "cards/CardPicture.h"

TEST(CardPicture, IsFoundInTheArchivesAndDecoded) {
  TempFolder folder;
  WriteZip(folder.NativePath("a.zip"), {{"red.jpg", MakeJpeg(30, 40, {200, 0, 0})}, {"bad.jpg", "no picture"}});
  const std::vector<std::u16string> archives{folder.Path("missing.zip"), folder.Path("a.zip")};
  const auto red = LoadCardPicture(archives, u"RED.JPG");  // letter case aside, as the archives match names
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->width, 30);
  EXPECT_EQ(red->height, 40);
  EXPECT_EQ(LoadCardPicture(archives, u"bad.jpg"), nullptr);
  EXPECT_EQ(LoadCardPicture(archives, u"absent.jpg"), nullptr);
  EXPECT_EQ(LoadCardPicture(archives, u""), nullptr);
  // Several at once, as the pane's workers load them.
  std::vector<std::thread> workers;
  int found[4] = {};
  for (int& one : found) workers.emplace_back([&] { one = LoadCardPicture(archives, u"red.jpg") != nullptr; });
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(found[0] + found[1] + found[2] + found[3], 4);
}

TEST(PictureCache, KeepsTheRecentPicturesWithinItsBound) {
  const auto picture = [](int side) {
    auto made = std::make_shared<TJpegPicture>();
    made->width = made->height = side;
    made->rgb.resize(static_cast<std::size_t>(side * side * 3));
    return std::shared_ptr<const TJpegPicture>(made);
  };
  TPictureCache cache(1000);  // bytes
  cache.Store(u"a", picture(12));  // 432 bytes and the name
  cache.Store(u"b", picture(12));
  cache.Store(u"none", nullptr);   // no picture is worth keeping too
  bool known = false;
  EXPECT_NE(cache.Find(u"a", known), nullptr);  // a is the most recent now
  EXPECT_TRUE(known);
  EXPECT_EQ(cache.Find(u"none", known), nullptr);
  EXPECT_TRUE(known);
  cache.Store(u"c", picture(12));  // beyond the bound: the least recent (b) goes
  cache.Find(u"b", known);
  EXPECT_FALSE(known);
  cache.Find(u"a", known);
  EXPECT_TRUE(known);
  EXPECT_LE(cache.Bytes(), 1000u);
  cache.Store(u"huge", picture(100));  // larger than the bound: not kept, nothing lost
  cache.Find(u"huge", known);
  EXPECT_FALSE(known);
  cache.Find(u"c", known);
  EXPECT_TRUE(known);
  cache.Store(u"c", picture(5));  // stored again: one entry
  EXPECT_EQ(cache.Find(u"c", known)->width, 5);
  cache.Clear();
  EXPECT_EQ(cache.Bytes(), 0u);
}
