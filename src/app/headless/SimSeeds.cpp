/*
 * Plays a range of seeds in forked child processes and merges what they write into two streams.
 * The parent keeps up to the asked number of children running, waits on their pipes with poll, and
 * hands what it reads to a line splitter that tags and forwards it. Output of different children
 * mixes in order of arrival, but by whole lines. A child leaves the list once both its pipes have
 * ended and its exit code has been collected, which makes room for the next seed.
 */
#include "app/headless/SimSeeds.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/headless/SimCommand.h"
#include "app/headless/SimOptions.h"

namespace {

// An output stream buffer over a pipe, for the child's reports.
class FdBuffer : public std::streambuf {
 public:
  // No put area is set up, so characters go straight to the pipe and nothing waits for a flush.
  // The descriptor is not closed here.
  explicit FdBuffer(int fd) : fd_(fd) {}

 protected:
  int_type overflow(int_type c) override {
    // An overflow with eof carries no character to write; not_eof returns a value that does not
    // read as failure.
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    std::streamsize done = 0;
    while (done < size) {
      const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(size - done));
      // A pipe may take part of the data, hence the loop. Returning less than `size` makes the
      // stream report an error to its user.
      if (n <= 0) return done;
      done += n;
    }
    return done;
  }

 private:
  int fd_;
};

struct Child {
  uint64_t seed = 0;
  pid_t pid = -1;
  // -1 marks a stream that has ended; two of them mean the child can be collected. `pending` uses
  // the same indices.
  int fds[2] = {-1, -1};  // its standard output and error, read ends
  std::string pending[2];
};

// Writes the complete lines of `text` tagged with the seed; keeps a partial last line.
void TakeLines(std::string& pending, uint64_t seed, bool json, std::ostream& to) {
  // `start` moves past each line written: "ab\ncd" sends "ab" and leaves "cd" for the next read.
  size_t start = 0;
  for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = pending.substr(start, end - start);
    // The seed is spliced in behind the brace: for seed 7, {"level":1} becomes
    // {"seed":7,"level":1}. An empty object is two characters long and gets no comma.
    if (json && !line.empty() && line.front() == '{')
      to << "{\"seed\":" << seed << (line.size() > 2 ? "," : "") << line.substr(1) << '\n';
    else
      to << "seed " << seed << ": " << line << '\n';
  }
  pending.erase(0, start);
  to.flush();
}

// `child` is filled in on success alone; the failure paths close the descriptors opened so far.
bool Launch(const SimOptions& options, uint64_t seed, Child& child, std::ostream& err) {
  int out[2], errPipe[2];
  if (::pipe(out) != 0) return false;
  if (::pipe(errPipe) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return false;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    for (int fd : {out[0], out[1], errPipe[0], errPipe[1]}) ::close(fd);
    err << "railwarden sim: cannot start the run of seed " << seed << '\n';
    return false;
  }
  if (pid == 0) {
    ::close(out[0]);
    ::close(errPipe[0]);
    FdBuffer outBuffer(out[1]), errBuffer(errPipe[1]);
    std::ostream childOut(&outBuffer), childErr(&errBuffer);
    SimOptions own = options;
    own.seed = seed;
    // A count of 0 means a single run of `seed`, so the range must not be passed on to the child.
    own.seedCount = 0;
    if (!options.profileDir.empty()) own.profileDir = options.profileDir / ("seed_" + std::to_string(seed));
    // The child leaves through _exit with this code, skipping static destructors and exit
    // handlers; output the parent had buffered at the fork is not written twice.
    const int code = RunSimCommand(own, childOut, childErr);
    childOut.flush();
    childErr.flush();
    ::_exit(code);
  }
  ::close(out[1]);
  ::close(errPipe[1]);
  // The parent has closed its write ends by now. Otherwise its reads would not see end of file
  // when the child exits, and children forked later would inherit those ends.
  child.seed = seed;
  child.pid = pid;
  child.fds[0] = out[0];
  child.fds[1] = errPipe[0];
  return true;
}

// The parent lives through Ctrl-C: the children hear it too, end between frames and write their
// summaries, which the parent still passes on; it starts no further seeds.
volatile std::sig_atomic_t g_stopLaunching = 0;
extern "C" void OnParentInterrupt(int) { g_stopLaunching = 1; }

}  // namespace

int RunSimSeeds(const SimOptions& options, std::ostream& out, std::ostream& err) {
  g_stopLaunching = 0;
  auto* previousInt = std::signal(SIGINT, OnParentInterrupt);
  auto* previousTerm = std::signal(SIGTERM, OnParentInterrupt);
  // With 0 jobs nothing would be launched and the loop would end at once with code 0.
  const int jobs = std::max(1, options.jobs);
  std::vector<Child> running;
  uint64_t next = 0;
  int worst = 0;
  while (true) {
    while (!g_stopLaunching && next < options.seedCount && static_cast<int>(running.size()) < jobs) {
      Child child;
      if (!Launch(options, options.firstSeed + next, child, err)) {
        // Seeds already running are still played out and forwarded; the result is at least 1.
        worst = std::max(worst, 1);
        g_stopLaunching = 1;
        break;
      }
      ++next;
      running.push_back(std::move(child));
    }
    if (running.empty()) break;

    std::vector<pollfd> polled;
    // Two entries per child, ended streams included, keep the index arithmetic below valid: entry
    // 5 is child 2, stream 1. poll skips negative descriptors.
    for (const Child& c : running)
      for (int fd : c.fds) polled.push_back({fd, static_cast<short>(fd >= 0 ? POLLIN : 0), 0});
    if (::poll(polled.data(), polled.size(), -1) < 0) continue;  // a signal: look again
    for (size_t i = 0; i < polled.size(); ++i) {
      // A closed pipe can report POLLHUP without POLLIN, and the read must still happen to see the
      // end.
      if (!(polled[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Child& c = running[i / 2];
      const int stream = static_cast<int>(i % 2);
      char buffer[4096];
      const ssize_t n = ::read(c.fds[stream], buffer, sizeof buffer);
      if (n > 0) {
        c.pending[stream].append(buffer, static_cast<size_t>(n));
        TakeLines(c.pending[stream], c.seed, options.json && stream == 0, stream == 0 ? out : err);
      } else {
        // A last line without a line break gets one, or it would stay behind in `pending`.
        if (!c.pending[stream].empty()) {
          c.pending[stream] += '\n';
          TakeLines(c.pending[stream], c.seed, options.json && stream == 0, stream == 0 ? out : err);
        }
        ::close(c.fds[stream]);
        c.fds[stream] = -1;
      }
    }
    // Children are erased after the loop over `polled`, since its indices refer to positions in
    // `running`.
    for (auto it = running.begin(); it != running.end();) {
      if (it->fds[0] >= 0 || it->fds[1] >= 0) {
        ++it;
        continue;
      }
      int status = 0;
      ::waitpid(it->pid, &status, 0);
      // A child ended by a signal has no exit code and counts as 1.
      const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
      worst = std::max(worst, code);
      it = running.erase(it);
    }
  }
  std::signal(SIGINT, previousInt);
  std::signal(SIGTERM, previousTerm);
  return worst;
}
