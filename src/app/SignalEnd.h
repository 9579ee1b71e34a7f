#pragma once
// SIGTERM, SIGINT and SIGHUP end the program in order, as closing its window
// does: the handler only writes the signal's number into a pipe, and the
// event loop, told by the pipe, does the rest.

#include <QObject>
#include <functional>

class QSocketNotifier;

class TSignalEnd : public QObject {
  Q_OBJECT
 public:
  // Takes the three signals until destroyed; `end` runs on the event loop
  // once for each signal that arrives.
  TSignalEnd(std::function<void()> end, QObject* parent);
  ~TSignalEnd() override;

 private:
  void Arrived();

  std::function<void()> end_;
  QSocketNotifier* notifier_ = nullptr;
};
