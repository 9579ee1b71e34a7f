#include "cards/CardData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "cards/CardDataFormat.h"
#include "cards/CardItem.h"
#include "cards/CardListReference.h"
#include "cards/CardParams.h"
#include "cards/DistinctTexts.h"
#include "common/CodePage.h"
#include "common/FilePath.h"
#include "common/Text.h"
#include "common/TextLines.h"

namespace {

// A file at least this large is read as two halves on two threads.
constexpr std::size_t kTwoPartBytes = std::size_t{1} << 20;

struct ByteHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
};
struct ByteEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};

// The short values that a key gave lately, by their bytes: a value given
// again needs no look in its parameter's table, which holds it already. Most
// parameters of a game (colours, costs, kinds) have few values.
class RecentValues {
 public:
  // Whether the bytes were given lately; they are remembered.
  bool SeenBefore(std::string_view bytes) {
    if (bytes.size() > kLength) return false;
    uint32_t hash = 2166136261u;
    for (const char byte : bytes) hash = (hash ^ static_cast<uint8_t>(byte)) * 16777619u;
    Entry& entry = entries_[(hash ^ hash >> 16) & (kEntries - 1)];
    if (entry.size == bytes.size() + 1 && std::memcmp(entry.bytes, bytes.data(), bytes.size()) == 0) return true;
    entry.size = static_cast<uint8_t>(bytes.size() + 1);
    std::memcpy(entry.bytes, bytes.data(), bytes.size());
    return false;
  }

 private:
  static constexpr std::size_t kLength = 23;
  static constexpr std::size_t kEntries = 64;
  struct Entry {
    uint8_t size = 0;  // the length plus 1; 0 for none
    char bytes[kLength] = {};
  };
  std::array<Entry, kEntries> entries_;
};

// What one stretch of a card data file holds: its cards, and the distinct
// values of each schema parameter in the order they were met.
struct CardDataPart {
  TCardListReference cards;
  std::vector<DistinctTexts> values;  // by parameter position
};

// Reads the lines of a stretch of a file. Cards of a file usually repeat the
// same keys in the same order, so the reader expects each line's key to be
// the key that the previous card had on that line, and gives a card the key
// list of the previous card when its keys are the same; it checks both before
// it relies on them.
class CardDataReader {
 public:
  CardDataReader(std::u16string_view uniqueKey, const TCardParams& params, CardDataPart& part)
      : uniqueKey_(uniqueKey), params_(params), part_(part) {
    part_.values.resize(static_cast<std::size_t>(params.Count()));
    // The card keys are nearly all distinct: their values wait until looked at.
    for (int32_t i = 0; i < params.Count(); ++i) {
      if (params.Item(i)->Key() == uniqueKey) part_.values[static_cast<std::size_t>(i)].Defer();
    }
  }

  // Each file, and each stretch of one, begins outside any card section;
  // its lines may come in several parts, each of whole lines; its end
  // finishes the last card.
  void Begin() { inCardSection_ = false; }
  void Feed(std::string_view lines) {
    TextLines pieces = CardDataLines(lines);
    std::string_view line;
    while (pieces.Next(line)) {
      if (const auto name = CardDataSectionName(line, text_)) {
        inCardSection_ = IsCardSection(*name);
        if (inCardSection_) FinishCard();
      } else if (inCardSection_) {
        ReadValueLine(line);
      }
    }
  }
  void End() { FinishCard(); }

 private:
  // A key as its bytes stand in the file, with the parameter it names.
  struct KeyInfo {
    std::u16string text;
    DistinctTexts* values;  // the values of the parameter of this key, if any
    bool isUniqueKey;
    std::unique_ptr<RecentValues> recent;  // for a key of a parameter whose values are looked up
  };
  using KeyTable = std::unordered_map<std::string, KeyInfo, ByteHash, ByteEqual>;
  using KeyEntry = KeyTable::value_type;

  // A value line of the working card: its value lies in chars_.
  struct Value {
    const KeyEntry* key;
    std::size_t offset;
    std::size_t length;
  };

  void ReadValueLine(std::string_view line) {
    const auto split = SplitCardDataLine(line);
    if (!split) return;
    const KeyEntry& key = Key(split->key);
    const std::string_view bytes = split->value;
    // chars_ only grows; charCount_ tells how much of it the card uses.
    if (chars_.size() < charCount_ + bytes.size()) chars_.resize(2 * (charCount_ + bytes.size()));
    const std::size_t length = DecodeCp932(bytes, chars_.data() + charCount_);
    values_.push_back({&key, charCount_, length});
    charCount_ += length;
    if (key.second.values != nullptr && !(key.second.recent != nullptr && key.second.recent->SeenBefore(bytes))) {
      // The card's values are added when it is finished, so that their places
      // in large tables can arrive from memory in the meantime.
      DistinctTexts& values = *key.second.values;
      const uint32_t hash = values.Deferred() ? 0 : DistinctTexts::Hash(ValueText(values_.back()));
      if (!values.Deferred()) values.Prefetch(hash);
      pending_.push_back({values_.size() - 1, hash});
    }
  }

  const KeyEntry& Key(std::string_view bytes) {
    const std::size_t line = values_.size();
    if (line < lastKeys_.size() && lastKeys_[line]->first == bytes) return *lastKeys_[line];
    auto found = keys_.find(bytes);
    if (found == keys_.end()) {
      std::u16string text = FromCp932(bytes);
      DistinctTexts* values = nullptr;
      for (int32_t i = 0; i < params_.Count() && values == nullptr; ++i) {
        if (params_.Item(i)->Key() == text) values = &part_.values[static_cast<std::size_t>(i)];
      }
      const bool isUniqueKey = text == uniqueKey_;
      auto recent = values != nullptr && !values->Deferred() ? std::make_unique<RecentValues>() : nullptr;
      found = keys_.emplace(std::string(bytes), KeyInfo{std::move(text), values, isUniqueKey, std::move(recent)}).first;
    }
    return *found;
  }

  void AddPendingValues() {
    for (const auto& [line, hash] : pending_) values_[line].key->second.values->Add(ValueText(values_[line]), hash);
    pending_.clear();
  }

  std::u16string_view ValueText(const Value& value) const {
    return std::u16string_view(chars_).substr(value.offset, value.length);
  }

  // Stores the working card under its card key (the last value of the unique
  // key), or drops it, and starts an empty one.
  void FinishCard() {
    if (!SameKeysAsLastCard()) {
      lastKeys_.clear();
      for (const Value& value : values_) lastKeys_.push_back(value.key);
      cardKeys_.reset();
    }
    const Value* cardKey = nullptr;
    for (const Value& value : values_) {
      if (value.key->second.isUniqueKey) cardKey = &value;
    }
    if (cardKey != nullptr && cardKey->length > 0) {
      if (cardKeys_ == nullptr) MakeCardKeys();
      std::vector<std::u16string_view>& ordered = orderedValues_;
      ordered.clear();
      for (std::size_t index : order_) ordered.push_back(ValueText(values_[index]));
      part_.cards.Store(ValueText(*cardKey), cardKeys_, ordered);
    }
    AddPendingValues();
    values_.clear();
    charCount_ = 0;
  }

  bool SameKeysAsLastCard() const {
    if (values_.size() != lastKeys_.size()) return false;
    for (std::size_t i = 0; i < values_.size(); ++i) {
      if (values_[i].key != lastKeys_[i]) return false;
    }
    return true;
  }

  // The card's keys in code-unit order and, for each, the line that gives its
  // value: of a key given twice, the later line.
  void MakeCardKeys() {
    order_.resize(values_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    auto keyText = [&](std::size_t index) -> const std::u16string& { return values_[index].key->second.text; };
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return keyText(a) < keyText(b); });
    auto keys = std::make_shared<TCardKeys>();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
      if (i + 1 < order_.size() && keyText(order_[i]) == keyText(order_[i + 1])) continue;
      keys->push_back(keyText(order_[i]));
      order_[kept++] = order_[i];
    }
    order_.resize(kept);
    cardKeys_ = std::move(keys);
  }

  std::u16string_view uniqueKey_;
  const TCardParams& params_;
  CardDataPart& part_;
  KeyTable keys_;
  std::u16string text_;  // a section name, converted
  bool inCardSection_ = false;
  std::vector<Value> values_;              // the working card, line by line
  std::u16string chars_;                   // its values, one after the other
  std::size_t charCount_ = 0;
  std::vector<std::pair<std::size_t, uint32_t>> pending_;  // lines whose values are still to be added, with their hashes
  std::vector<const KeyEntry*> lastKeys_;  // the keys of the last card, line by line
  std::shared_ptr<const TCardKeys> cardKeys_;  // their key list, once a card needed it
  std::vector<std::size_t> order_;         // the lines that give the values of cardKeys_
  std::vector<std::u16string_view> orderedValues_;
};

// A card data file, open for reading.
class CardFile {
 public:
  explicit CardFile(std::u16string_view fileName)
      : fd_(open(NativePath(fileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    struct stat info {};
    // Only a regular file, and none larger than the program reads.
    if (fd_ >= 0 && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::size_t>(info.st_size) <= kMaxCardDataFileSize) {
      size_ = static_cast<std::size_t>(info.st_size);
      readable_ = true;
    }
  }
  ~CardFile() {
    if (fd_ >= 0) close(fd_);
  }
  CardFile(const CardFile&) = delete;
  CardFile& operator=(const CardFile&) = delete;

  bool Readable() const { return readable_; }
  std::size_t Size() const { return size_; }
  // Appends up to `count` bytes from `offset`; how many, 0 at the end or at an error.
  std::size_t Append(std::string& buffer, std::size_t offset, std::size_t count) const {
    const std::size_t old = buffer.size();
    buffer.resize(old + count);
    ssize_t got;
    do {
      got = pread(fd_, buffer.data() + old, count, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    buffer.resize(old + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    return buffer.size() - old;
  }

 private:
  int fd_;
  std::size_t size_ = 0;
  bool readable_ = false;
};

// Bytes [begin, end) of a file, read as a stretch of card data.
struct Stretch {
  const CardFile* file;
  std::size_t begin;
  std::size_t end;
};
using Run = std::vector<Stretch>;

// A stretch is read a block at a time and handed on up to its last line
// feed, so that a large file never lies in memory whole.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

void ReadStretch(const Stretch& stretch, CardDataReader& reader, std::string& buffer) {
  reader.Begin();
  buffer.clear();
  for (std::size_t at = stretch.begin; at < stretch.end;) {
    const std::size_t got = stretch.file->Append(buffer, at, std::min(kBlockBytes, stretch.end - at));
    if (got == 0) break;  // a read error ends the file as its end would
    at += got;
    // What was kept from the block before holds no line feed: only the new bytes are looked through.
    const std::size_t fresh = buffer.size() - got;
    std::size_t feed = buffer.size() - 1;
    if (at < stretch.end) {
      feed = std::string_view(buffer).substr(fresh).rfind('\n');
      if (feed == std::string_view::npos) continue;  // a line longer than a block: read on
      feed += fresh;
    }
    reader.Feed(std::string_view(buffer).substr(0, feed + 1));
    buffer.erase(0, feed + 1);
  }
  reader.Feed(buffer);  // what a read error cut short
  reader.End();
}

CardDataPart ReadRun(const Run& run, std::u16string_view uniqueKey, const TCardParams& params) {
  CardDataPart part;
  CardDataReader reader(uniqueKey, params, part);
  std::string buffer;
  for (const Stretch& stretch : run) ReadStretch(stretch, reader, buffer);
  return part;
}

// The first card section header at a line start at or after `from` (a line
// start) in the file, or its end. The file is looked at a block at a time.
std::size_t NextCardSection(const CardFile& file, std::size_t from) {
  std::string window;
  std::u16string text;
  bool atLineStart = true;
  for (std::size_t at = from; at < file.Size();) {
    window.clear();
    const std::size_t got = file.Append(window, at, std::min(kBlockBytes, file.Size() - at));
    if (got == 0) break;
    const bool last = at + got >= file.Size();
    std::size_t start = 0;
    if (!atLineStart) {  // the rest of a line longer than a block
      const std::size_t feed = window.find('\n');
      start = feed == std::string::npos ? got : feed + 1;
    }
    // Each whole line of the block, and the file's last line.
    while (start < got) {
      const std::size_t feed = window.find('\n', start);
      if (feed == std::string::npos && !last) break;
      TextLines lines = CardDataLines(std::string_view(window).substr(start));
      std::string_view line;
      lines.Next(line);
      const auto name = CardDataSectionName(line, text);
      if (name && IsCardSection(*name)) return at + start;
      start = feed == std::string::npos ? got : feed + 1;
    }
    // On from the first line not looked at yet.
    atLineStart = start > 0;
    at += start > 0 ? start : got;
  }
  return file.Size();
}

// Splits the files into two runs of about the same size, at the first card
// section header after the middle, so that each run begins and ends with whole
// cards. A header is where a single pass finishes one card and begins the
// next, so reading the runs apart changes nothing.
std::pair<Run, Run> SplitInTwo(const std::vector<const CardFile*>& files) {
  std::size_t total = 0;
  for (const CardFile* file : files) total += file->Size();
  Run first;
  Run second;
  std::size_t before = 0;
  for (const CardFile* file : files) {
    if (total < kTwoPartBytes || !second.empty() || before + file->Size() <= total / 2) {
      (second.empty() ? first : second).push_back({file, 0, file->Size()});
    } else {
      // The middle lies in this file: after the line that holds it.
      const std::size_t middle = total / 2 - std::min(total / 2, before);
      std::size_t lineStart = middle == 0 ? 0 : file->Size();
      std::string window;
      for (std::size_t at = middle; at > 0 && at <= file->Size(); at += kBlockBytes) {
        window.clear();
        if (file->Append(window, at - 1, std::min(kBlockBytes, file->Size() - (at - 1))) == 0) break;
        const std::size_t feed = window.find('\n');
        if (feed != std::string::npos) {
          lineStart = at + feed;
          break;
        }
      }
      const std::size_t split = NextCardSection(*file, lineStart);
      first.push_back({file, 0, split});
      second.push_back({file, split, file->Size()});
    }
    before += file->Size();
  }
  return {first, second};
}

// Adds the part's values to every other parameter, from `first` on.
void AddValues(CardDataPart& part, TCardParams& params, std::size_t first) {
  for (std::size_t i = first; i < part.values.size(); i += 2) {
    params.Item(static_cast<int32_t>(i))->AddValues(std::move(part.values[i]));
  }
}

void Apply(CardDataPart&& part, TCardParams& params, TCardListReference& cards) {
  cards.Absorb(std::move(part.cards));
  AddValues(part, params, 0);
  AddValues(part, params, 1);
}

// Reads the two runs at once and applies them in file order, so the result is
// the one a single pass gives: later cards replace earlier ones, and each
// parameter keeps the form of a value met first. The second run's values join
// the parameters' on both threads too, each thread taking other parameters.
void ReadFiles(const std::vector<const CardFile*>& files, std::u16string_view uniqueKey, TCardParams& params,
               TCardListReference& cards) {
  const auto [first, second] = SplitInTwo(files);
  if (second.empty()) return Apply(ReadRun(first, uniqueKey, params), params, cards);
  auto secondPart = std::async(std::launch::async, ReadRun, std::cref(second), uniqueKey, std::cref(params));
  Apply(ReadRun(first, uniqueKey, params), params, cards);
  CardDataPart part = secondPart.get();
  auto evenValues = std::async(std::launch::async, AddValues, std::ref(part), std::ref(params), 0);
  cards.Absorb(std::move(part.cards));
  AddValues(part, params, 1);
  evenValues.get();
}

}  // namespace

bool ReadCardData(std::u16string_view fileName, std::u16string_view uniqueKey, TCardParams& params,
                  TCardListReference& cards) {
  const CardFile file(fileName);
  if (!file.Readable()) return false;
  ReadFiles({&file}, uniqueKey, params, cards);
  return true;
}

void ReadCardDataFiles(const std::vector<std::u16string>& fileNames, std::u16string_view uniqueKey,
                       TCardParams& params, TCardListReference& cards) {
  std::vector<std::unique_ptr<CardFile>> opened;
  std::vector<const CardFile*> files;
  for (const std::u16string& fileName : fileNames) {
    opened.push_back(std::make_unique<CardFile>(fileName));
    if (opened.back()->Readable()) files.push_back(opened.back().get());
  }
  ReadFiles(files, uniqueKey, params, cards);
}
