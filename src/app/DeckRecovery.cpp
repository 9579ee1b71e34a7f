#include "app/DeckRecovery.h"

#include <unistd.h>

#include <QDateTime>
#include <QMessageBox>

#include "deck/DeckFile.h"
#include "ui/ModelTexts.h"
#include "ui/PluginGUI.h"

namespace {

// A change is written this long after it, together with the changes that
// follow it meanwhile.
constexpr int kMomentMs = 250;

// Running programs, and programs that ran before, have journals of their own names.
std::u16string JournalName() {
  return QStringLiteral("%1-%2").arg(getpid()).arg(QDateTime::currentMSecsSinceEpoch()).toStdU16String();
}

QString Text(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

}  // namespace

TDeckRecovery::TDeckRecovery(QWidget* owner, TPluginGUI& plugin, const std::u16string& folder)
    : QObject(owner),
      owner_(owner),
      plugin_(plugin),
      found_(TRecoveryJournal::Orphans(folder)),
      journal_(std::make_unique<TRecoveryJournal>(folder, JournalName())) {
  moment_.setSingleShot(true);
  moment_.setInterval(kMomentMs);
  connect(&moment_, &QTimer::timeout, this, &TDeckRecovery::Write);
}

TDeckRecovery::~TDeckRecovery() = default;

void TDeckRecovery::DeckChanged() {
  // Not restarted by the changes that follow: the first change of a run of
  // them is on disk within the moment, the latest with it.
  if (!moment_.isActive()) moment_.start();
}

void TDeckRecovery::Flush() {
  moment_.stop();
  Write();
}

void TDeckRecovery::Remove() {
  moment_.stop();
  journal_->Remove();
}

void TDeckRecovery::Write() {
  // A deck as its file has it, or no game at all, leaves nothing to recover.
  if (plugin_.Name().empty() || !plugin_.Deck().IsChanged()) {
    journal_->Remove();
    return;
  }
  const bool written =
      journal_->Write(RecoveryBytes(plugin_.Name(), plugin_.DeckFileName(), RecoveryTime(), plugin_.Deck()));
  if (written) {
    failureTold_ = false;
  } else if (!failureTold_) {
    failureTold_ = true;
    QMessageBox::warning(owner_, QStringLiteral("Velqorandis"),
                         tr("%1\nデッキの作業内容を守るためのファイルです。書き込めるようになるまで、保存していない変更は"
                            "異常終了で失われます。")
                             .arg(CannotWriteText(journal_->Path())));
  }
}

bool TDeckRecovery::Ask(const TRecovery& recovery) {
  const QString deck = recovery.deckFile.empty() ? tr("新しいデッキ") : Text(recovery.deckFile);
  const QString question = tr("前回、保存していないデッキを残したまま終了しました。\n\nゲーム: %1\nデッキ: %2\n時刻: %3\n\n"
                              "このデッキを復元しますか？")
                               .arg(Text(recovery.game), deck, Text(recovery.time));
  if (QMessageBox::question(owner_, tr("デッキの復元"), question, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::Yes) == QMessageBox::Yes) {
    return true;
  }
  TRecoveryJournal::KeepAsPrevious(recovery);
  return false;
}
