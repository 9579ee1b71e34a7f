/*
 * Turns the three signals into event-loop calls: the handler writes one byte per signal into a
 * nonblocking pipe, and a socket notifier on the pipe's read end calls Arrived. The pipe ends sit
 * in one file-wide array that the handler and every instance share.
 */
#include "app/SignalEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>
#include <cerrno>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int pipeEnds[2] = {-1, -1};

// Only what a signal handler may do: one write, and errno as it was.
void Handle(int signal) {
  const int saved = errno;
  const char number = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &number, 1);
  errno = saved;
}

}  // namespace

TSignalEnd::TSignalEnd(std::function<void()> end, QObject* parent) : QObject(parent), end_(std::move(end)) {
  // When the pipe cannot be made, nothing is watched and no handler is installed.
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TSignalEnd::Arrived);
  struct sigaction action {};
  action.sa_handler = Handle;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}

TSignalEnd::~TSignalEnd() {
  // The defaults come back before the pipe closes, so no handler writes to a closed end.
  for (const int signal : kSignals) std::signal(signal, SIG_DFL);
  delete notifier_;
  for (int& end : pipeEnds) {
    if (end >= 0) close(end);
    end = -1;
  }
}

void TSignalEnd::Arrived() {
  char numbers[16];
  // Reads until the nonblocking pipe is empty so the notifier stops firing; end_ then runs once,
  // however many bytes were waiting.
  while (read(pipeEnds[0], numbers, sizeof numbers) > 0) {
  }
  end_();
}
