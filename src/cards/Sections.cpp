/*
 * Reads and writes the columns of the card and deck lists, finds sections by their place among the
 * visible ones, and builds what a column shows for a card. Load and Save name each section by
 * formatting a SectionPattern with its index, so the n-th section read is the n-th written.
 * Visible positions are counted afresh on each call by walking items_ in order, so hiding a
 * section shifts every later visible index. After loading, the Complete functions generate columns
 * from the card parameters when a list has none to show, and fill in empty captions.
 */
#include "cards/Sections.h"

#include <algorithm>
#include <limits>

#include "cards/CardItem.h"
#include "cards/CardListReference.h"
#include "cards/Markup.h"
#include "cards/CardParams.h"
#include "common/SectionPattern.h"
#include "common/Text.h"
#include "gamedef/GameFormat.h"
#include "gamedef/IniFile.h"

TSectionItem::TSectionItem(std::u16string name, std::u16string_view keyText, int32_t width, bool visible)
    : keys_(ReadCommaList(keyText)), width_(width), name_(std::move(name)), visible_(visible) {}

int32_t TSectionList::Load(const std::u16string& fileName, std::u16string_view pattern) {
  // The file-name overloads open the INI file and hand it to the overload below; the file object
  // ends with the call.
  TIniFile file(fileName);
  return Load(file, pattern);
}

int32_t TSectionList::Load(TIniFile& file, std::u16string_view pattern) {
  const auto names = SectionPattern::Parse(pattern);
  // Sections are appended to what the list already holds, so the answer counts earlier sections
  // too. The loop stops at the first section whose Key is empty or missing, because ReadString
  // then gives its empty default. A pattern that does not parse runs no step.
  for (int32_t n = 0; names && n < std::numeric_limits<int32_t>::max(); ++n) {
    const std::u16string section = names->Format(n);
    const std::u16string key = file.ReadString(section, u"Key", u"");
    if (key.empty()) break;
    Add(std::make_unique<TSectionItem>(file.ReadString(section, u"Name", u""), key,
                                       file.ReadInteger(section, u"Width", kDefaultColumnWidth),
                                       file.ReadBool(section, u"Visibled", true)));
  }
  return Count();
}

void TSectionList::Save(const std::u16string& fileName, std::u16string_view pattern) const {
  TIniFile file(fileName);
  Save(file, pattern);
}

void TSectionList::Save(TIniFile& file, std::u16string_view pattern) const {
  const auto names = SectionPattern::Parse(pattern);
  if (!names) return;
  for (int32_t i = 0; i < Count(); ++i) {
    const std::u16string section = names->Format(i);
    const TSectionItem& item = *Item(i);
    // Name is not written, so a caption filled in from the schema after loading never reaches the
    // file.
    file.WriteStrings(section, {{u"Key", WriteCommaList(item.Keys())},
                                {u"Width", IntToText(item.Width())},
                                {u"Visibled", item.Visible() ? u"1" : u"0"}});
  }
}

int32_t TSectionList::VisibleCount() const {
  return static_cast<int32_t>(std::count_if(items_.begin(), items_.end(), [](const auto& item) { return item->Visible(); }));
}

TSectionItem* TSectionList::VisibleItem(int32_t n) const {
  if (n < 0) return nullptr;
  for (const auto& item : items_) {
    // n is decremented only for visible items, because && skips the decrement for hidden ones. For
    // [visible, hidden, visible] and n = 1, the first item drops n to 0 and the third item is
    // returned.
    if (item->Visible() && n-- == 0) return item.get();
  }
  return nullptr;
}

int32_t TSectionList::SectionOfVisible(int32_t n) const {
  const TSectionItem* section = VisibleItem(n);
  // The position is found by comparing pointers, since an item holds no index of its own.
  for (int32_t i = 0; section != nullptr && i < Count(); ++i) {
    if (Item(i) == section) return i;
  }
  return -1;
}

int32_t TSectionList::VisibleIndexOf(int32_t section) const {
  if (section < 0 || section >= Count() || !Item(section)->Visible()) return -1;
  // Counts the visible items before the position: for [visible, hidden, visible], position 2 gives
  // 1.
  return static_cast<int32_t>(
      std::count_if(items_.begin(), items_.begin() + section, [](const auto& item) { return item->Visible(); }));
}

std::u16string SectionText(const TCardItem& card, const TSectionItem& section) {
  std::u16string text;
  for (const std::u16string& key : section.Keys()) text += card.Value(key);
  return text;
}

std::u16string CardName(std::u16string_view key, const TCardListReference& cards, const TSectionList& cardSections) {
  const TCardItem* card = cards.Find(key);
  const TSectionItem* column = cardSections.VisibleItem(0);
  // A missing card or column gives an empty name, and so does a value made only of tags; each of
  // these falls back to the key.
  std::u16string name = card != nullptr && column != nullptr ? PlainText(SectionText(*card, *column)) : u"";
  return name.empty() ? std::u16string(key) : name;
}

namespace {

void AddGeneratedColumns(TSectionList& sections, const TCardParams& params, std::u16string_view uniqueKey,
                         const std::vector<std::u16string>& textKeys) {
  // The card key comes first; when no parameter is named by it, the column
  // still shows the card key, captioned with the key itself.
  const TCardParamItem* unique = params.Find(uniqueKey);
  if (unique != nullptr) {
    sections.Add(std::make_unique<TSectionItem>(unique->Name(), unique->Key(), kDefaultColumnWidth, true));
  } else {
    // The key goes through WriteCommaList so that the constructor's comma-list split gives back
    // exactly this one key.
    sections.Add(std::make_unique<TSectionItem>(std::u16string(uniqueKey), WriteCommaList({std::u16string(uniqueKey)}),
                                                kDefaultColumnWidth, true));
  }
  for (int32_t i = 0; i < params.Count(); ++i) {
    const TCardParamItem& param = *params.Item(i);
    const bool isText = std::any_of(textKeys.begin(), textKeys.end(),
                                    [&](const std::u16string& key) { return EqualsIgnoreCase(key, param.Key()); });
    // The card key is skipped by exact comparison, while text keys are matched ignoring letter
    // case.
    if (param.Key() == uniqueKey || isText) continue;
    sections.Add(std::make_unique<TSectionItem>(param.Name(), param.Key(), kDefaultColumnWidth, true));
  }
}

// The caption for a column whose own is to be filled in: the name of the
// parameter of its first key, or else its keys as written in the file.
std::u16string CaptionFromSchema(const TSectionItem& section, const TCardParams& params) {
  const TCardParamItem* param = section.Keys().empty() ? nullptr : params.Find(section.Keys()[0]);
  return param != nullptr ? param->Name() : WriteCommaList(section.Keys());
}

}  // namespace

void CompleteCardSections(TSectionList& sections, const TCardParams& params, std::u16string_view uniqueKey,
                          const std::vector<std::u16string>& textKeys) {
  if (sections.Count() == 0) AddGeneratedColumns(sections, params, uniqueKey, textKeys);
  for (int32_t i = 0; i < sections.Count(); ++i) {
    TSectionItem& section = *sections.Item(i);
    if (section.Name().empty() || section.Name() == u"0") section.SetName(CaptionFromSchema(section, params));
  }
}

void CompleteDeckSections(TSectionList& sections, const TCardParams& params, std::u16string_view uniqueKey,
                          const std::vector<std::u16string>& textKeys) {
  // Generated columns are appended after any hidden sections, which stay in the list.
  if (sections.VisibleCount() == 0) AddGeneratedColumns(sections, params, uniqueKey, textKeys);
  for (int32_t i = 0; i < sections.Count(); ++i) {
    TSectionItem& section = *sections.Item(i);
    if (section.Name().empty()) section.SetName(CaptionFromSchema(section, params));
  }
}
