/*
 * Builds and reads recovery journals, which are deck files with extra lines after the header that
 * record the deck's own file and the time. It also manages one journal per running program,
 * guarded by an advisory flock on a sibling ".lock" file. RecoveryBytes splices those lines in
 * after the first line of the DeckFileBytes output, and ReadRecovery finds them again, stopping at
 * the first "[" line. Orphans scans a folder for "recovery-*.txt" journals whose lock no process
 * holds and parses each with ReadRecovery. KeepAsPrevious and Discard then rename or delete such a
 * journal together with its lock file, while the constructor takes the lock and keeps it until
 * destruction.
 */
#include "deck/RecoveryJournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "common/FilePath.h"
#include "common/SafeFile.h"
#include "common/Text.h"
#include "common/TextLines.h"
#include "deck/DeckFile.h"

namespace {

constexpr std::string_view kMark = ";velqorandis recovery";
constexpr std::string_view kFile = ";file=";
constexpr std::string_view kTime = ";time=";
constexpr std::string_view kPrefix = "recovery-";
constexpr std::string_view kPrevious = "recovery-previous.txt";

// A file name may hold any byte but "/": line ends and "%" are written as
// "%XX", so that the line stays one line that no deck reader takes for a card.
std::string Escaped(std::string_view text) {
  // Each byte below 0x20, and "%" itself, becomes "%" plus two uppercase hex digits: a line feed
  // (0x0A) becomes "%0A" and "%" (0x25) becomes "%25". Every other byte, including UTF-8
  // multi-byte sequences, passes through unchanged.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '%') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

// Only uppercase digits are accepted, as Escaped writes them; anything else gives -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A "%" is decoded only when two valid digits follow it; otherwise it is kept as a plain byte,
    // so "%0A" gives a line feed and "%zz" stays "%zz".
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) << 4 | HexDigit(text[i + 2]));
      // Skips the two digits just used; the loop's ++i then moves past them.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Whether a program holds the lock: a lock file that is missing or that can
// be locked belongs to no running program.
bool Held(const std::string& lockPath) {
  // No O_CREAT: a missing lock file answers false instead of being created here.
  const int fd = open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  // A non-blocking exclusive flock fails while another open description of the file holds it;
  // success means nobody does, and close releases it again.
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);  // also lets go of a lock just taken
  return held;
}

// Cuts the last four characters and appends ".lock", so "/d/recovery-x.txt" becomes
// "/d/recovery-x.lock"; the name must end in a four-character extension such as ".txt".
std::string LockPathOf(const std::string& journal) { return journal.substr(0, journal.size() - 4) + ".lock"; }

}  // namespace

std::string RecoveryBytes(std::u16string_view game, std::u16string_view deckFile, std::u16string_view time,
                          const TDeckData& deck) {
  const std::string file = DeckFileBytes(game, deck);
  // The header is the first line of the deck file, through its line feed; the recovery lines go
  // right after it.
  const std::size_t header = file.find('\n') + 1;
  std::string about = std::string(kMark) + "\r\n";
  // The ";file=" line is left out for a new deck, and ReadRecovery then leaves deckFile empty.
  if (!deckFile.empty()) about += std::string(kFile) + Escaped(ToUtf8(deckFile)) + "\r\n";
  about += std::string(kTime) + Escaped(ToUtf8(time)) + "\r\n";
  // The result is the header line, then the mark, file and time lines, then the rest of the deck
  // file unchanged.
  return file.substr(0, header) + about + file.substr(header);
}

std::optional<TRecovery> ReadRecovery(std::string_view bytes) {
  // Bytes that are not a deck file at all are rejected before any line is looked at.
  const std::optional<std::u16string> game = DeckFileGame(bytes);
  if (!game) return std::nullopt;
  TRecovery recovery;
  recovery.game = *game;
  bool marked = false;
  TextLines lines(bytes, kDeckPieceBytes);
  std::string_view line;
  while (lines.Next(line)) {
    // Lines may end in CRLF; dropping the "\r" lets the mark and prefixes compare exactly.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == kMark) marked = true;
    if (line.starts_with(kFile)) recovery.deckFile = FromUtf8(Unescaped(line.substr(kFile.size())));
    if (line.starts_with(kTime)) recovery.time = FromUtf8(Unescaped(line.substr(kTime.size())));
    // Scanning ends at the first layer header, so ";file=" or ";time=" lines further down are
    // never read.
    if (!line.empty() && line[0] == '[') break;  // the deck itself
  }
  // A deck file with file or time lines but no mark line is not a journal.
  if (!marked) return std::nullopt;
  return recovery;
}

std::u16string RecoveryTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // This format always gives 19 characters, well inside the buffer. The zero-padded fixed width
  // makes string order match time order, which Orphans relies on when sorting.
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return FromUtf8(std::string_view(text, length));
}

TRecoveryJournal::TRecoveryJournal(std::u16string folder, std::u16string_view name) {
  std::error_code error;
  // The error is ignored; a folder that cannot be made shows only as lock_ staying -1.
  std::filesystem::create_directories(NativePath(folder), error);
  // For example, folder "/j" and name "42" give the stem "/j/recovery-42".
  if (!folder.empty() && folder.back() != u'/') folder += u'/';
  const std::u16string stem = folder + FromUtf8(kPrefix) + std::u16string(name);
  path_ = stem + u".txt";
  lockPath_ = stem + u".lock";
  // The descriptor stays open for the object's whole life, because closing it would release the
  // flock.
  lock_ = open(NativePath(lockPath_).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Non-blocking: while this descriptor holds the lock, Held in any other program sees the journal
  // as taken.
  if (lock_ >= 0) flock(lock_, LOCK_EX | LOCK_NB);
}

TRecoveryJournal::~TRecoveryJournal() {
  // A journal that stays (an unsaved deck at a signal) is offered at the next
  // start; without one, the lock file has nothing left to tell.
  std::error_code error;
  // If a journal is left behind, its lock file stays too; once close releases the lock, the next
  // program's Orphans finds the journal unlocked and offers it.
  if (!std::filesystem::exists(NativePath(path_), error)) unlink(NativePath(lockPath_).c_str());
  if (lock_ >= 0) close(lock_);
}

bool TRecoveryJournal::Write(std::string_view bytes) { return ReplaceFileContents(path_, bytes); }

// Only the journal goes; the lock file stays while the program runs, and the destructor removes it
// once no journal is left.
void TRecoveryJournal::Remove() { unlink(NativePath(path_).c_str()); }

std::vector<TRecovery> TRecoveryJournal::Orphans(const std::u16string& folder) {
  std::vector<TRecovery> orphans;
  std::error_code error;
  // Errors when opening the folder or while iterating end the scan quietly, keeping what was found
  // so far; a missing folder yields an empty list.
  for (std::filesystem::directory_iterator entry(NativePath(folder), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // Excluding the previous recovery keeps a declined journal from being offered again.
    if (!name.starts_with(kPrefix) || !name.ends_with(".txt") || name == kPrevious) continue;
    const std::string path = entry->path().string();
    // A journal whose lock file is missing also counts as an orphan, since Held answers false.
    if (Held(LockPathOf(path))) continue;  // a running program's own
    std::string bytes;
    // Unreadable files, and files over kMaxDeckFileSize, are skipped.
    if (!ReadWholeFile(FromUtf8(path), bytes, kMaxDeckFileSize)) continue;
    std::optional<TRecovery> recovery = ReadRecovery(bytes);
    if (!recovery) continue;
    // ReadRecovery leaves journal empty; it is set here to the path the file was found at.
    recovery->journal = FromUtf8(path);
    orphans.push_back(std::move(*recovery));
  }
  // std::sort is not stable, so journals with equal times come in no fixed order.
  std::sort(orphans.begin(), orphans.end(), [](const TRecovery& a, const TRecovery& b) { return a.time < b.time; });
  return orphans;
}

bool TRecoveryJournal::KeepAsPrevious(const TRecovery& recovery) {
  const std::string journal = NativePath(recovery.journal);
  // The previous file goes in the journal's own folder, and rename replaces any earlier one in a
  // single step.
  const std::string previous = journal.substr(0, journal.find_last_of('/') + 1) + std::string(kPrevious);
  const bool kept = rename(journal.c_str(), previous.c_str()) == 0;
  // The lock file is removed even when the rename fails.
  unlink(LockPathOf(journal).c_str());
  return kept;
}

void TRecoveryJournal::Discard(const TRecovery& recovery) {
  const std::string journal = NativePath(recovery.journal);
  // Failures of either unlink are ignored.
  unlink(journal.c_str());
  unlink(LockPathOf(journal).c_str());
}
