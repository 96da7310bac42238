// SPDX-License-Identifier: MIT
// The waiter behind benchmark 7: starts a program and prints the milliseconds
// from its exec to its first top-level window showing given colours at given
// pixels, that is, mapped with its first frame painted.
// usage: first_frame X Y RRGGBB [X Y RRGGBB ...] -- COMMAND [ARGUMENTS...]
// X and Y count from the window's top-left corner. The program is ended with
// SIGTERM once the pixels match. The waiter fails at once when the program
// ends before that, and after 10 seconds without a match (the program is then
// killed). Pixels are read back from the X server, so what they show is what
// the screen shows, on a 24- or 32-bit TrueColor visual.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto PollInterval = std::chrono::microseconds(500);
// How often the wait for the window looks whether the program has ended.
constexpr auto EndCheckInterval = std::chrono::milliseconds(10);
constexpr auto GiveUpAfter = std::chrono::seconds(10);

struct ExpectedPixel {
  int x, y;
  std::uint32_t rgb;
};

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> Owned(Reply* reply) {
  return {reply, &std::free};
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "first_frame: %s\n", message.c_str());
  std::exit(1);
}

void End(pid_t child, int signal) {
  kill(child, signal);
  waitpid(child, nullptr, 0);
}

[[noreturn]] void GiveUp(pid_t child, const std::string& why) {
  End(child, SIGKILL);
  Fail(why);
}

// A program that dies before its window shows would otherwise be waited for forever.
void FailIfEnded(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, WNOHANG) != child) return;
  const std::string how = WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                            : "signal " + std::to_string(WTERMSIG(status));
  Fail("the program ended (" + how + ") before its first frame showed");
}

pid_t Start(char** command) {
  const pid_t child = fork();
  if (child == 0) {
    execvp(command[0], command);
    _exit(127);
  }
  if (child < 0) Fail("cannot fork");
  return child;
}

// The first ordinary (not override-redirect) top-level window among the events
// received so far, or none.
xcb_window_t MappedWindow(xcb_connection_t* connection) {
  while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
    const auto event = Owned(raw);
    if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
    if (!map->override_redirect) return map->window;
  }
  return XCB_WINDOW_NONE;
}

// The first such window mapped from now on. The wait wakes for each event, and
// every EndCheckInterval to see whether the program has ended.
xcb_window_t WaitForMappedWindow(xcb_connection_t* connection, pid_t child, Clock::time_point deadline) {
  pollfd events{xcb_get_file_descriptor(connection), POLLIN, 0};
  for (;;) {
    if (const xcb_window_t window = MappedWindow(connection); window != XCB_WINDOW_NONE) return window;
    if (xcb_connection_has_error(connection)) GiveUp(child, "lost the X connection");
    FailIfEnded(child);
    if (Clock::now() > deadline) GiveUp(child, "no window showed within " + std::to_string(GiveUpAfter.count()) + " seconds");
    poll(&events, 1, EndCheckInterval.count());
  }
}

// Asks for every pixel at once, then checks the answers: one round trip a poll.
bool PixelsMatch(xcb_connection_t* connection, xcb_window_t window, const std::vector<ExpectedPixel>& pixels) {
  std::vector<xcb_get_image_cookie_t> cookies;
  for (const ExpectedPixel& p : pixels)
    cookies.push_back(xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, p.x, p.y, 1, 1, ~0u));
  bool match = true;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const auto image = Owned(xcb_get_image_reply(connection, cookies[i], nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 4) {
      match = false;
      continue;
    }
    std::uint32_t value = 0;
    std::memcpy(&value, xcb_get_image_data(image.get()), 4);
    match = match && (value & 0xFFFFFF) == pixels[i].rgb;
  }
  return match;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<ExpectedPixel> pixels;
  int i = 1;
  for (; i + 2 < argc && std::strcmp(argv[i], "--") != 0; i += 3)
    pixels.push_back({std::atoi(argv[i]), std::atoi(argv[i + 1]),
                      static_cast<std::uint32_t>(std::strtoul(argv[i + 2], nullptr, 16))});
  if (pixels.empty() || i + 1 >= argc || std::strcmp(argv[i], "--") != 0)
    Fail("usage: first_frame X Y RRGGBB [X Y RRGGBB ...] -- COMMAND [ARGUMENTS...]");

  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) Fail("cannot connect to the X display");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));
  // A window Qt has not painted yet shows what the screen held: wipe the last run's frame.
  xcb_request_check(connection, xcb_clear_area_checked(connection, 0, root, 0, 0, 0, 0));

  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + GiveUpAfter;
  const pid_t child = Start(argv + i + 1);
  const xcb_window_t window = WaitForMappedWindow(connection, child, deadline);
  while (!PixelsMatch(connection, window, pixels)) {
    FailIfEnded(child);
    if (Clock::now() > deadline) GiveUp(child, "the pixels never matched");
    std::this_thread::sleep_for(PollInterval);
  }
  const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  End(child, SIGTERM);
  xcb_disconnect(connection);
  std::printf("%.1f\n", milliseconds);
  return 0;
}
