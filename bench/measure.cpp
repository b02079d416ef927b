// Starts one program on the current X display and measures it from outside, the way a player sees it:
//
//   tavrelin_measure startup -- PROGRAM [ARGS...]
//       the time from the start to the first map of its top-level window (under a window manager, the
//       map of the frame around it), and its resident memory once shown and settled for 1.5 s.
//   tavrelin_measure idle SECONDS X,Y,W,H AREA_HEIGHT -- PROGRAM [ARGS...]
//       the same start, then F2 (a deal) through xdotool, then the processor time the program takes
//       over SECONDS and every rectangle it draws meanwhile, checked against the rectangle X,Y,W,H in
//       the coordinates of the client area (the bottom AREA_HEIGHT rows of the window).
//
// Results go to standard output as name=value lines.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double SettleSeconds = 1.5;

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

Clock::time_point later(Clock::time_point from, double seconds)
{
    return from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(const Rect &other) const
    {
        return other.x >= x && other.y >= y && other.x + other.width <= x + width
            && other.y + other.height <= y + height;
    }
    Rect united(const Rect &other) const
    {
        if (empty())
            return other;
        const int left = std::min(x, other.x);
        const int top = std::min(y, other.y);
        const int right = std::max(x + width, other.x + other.width);
        const int bottom = std::max(y + height, other.y + other.height);
        return {left, top, right - left, bottom - top};
    }
};

[[noreturn]] void usage()
{
    throw std::runtime_error("usage: tavrelin_measure startup | idle SECONDS X,Y,W,H AREA_HEIGHT -- PROGRAM [ARGS...]");
}

// The program under measurement: started at construction, ended (TERM, then KILL) at destruction.
class Child
{
public:
    explicit Child(std::vector<char *> command)
    {
        command.push_back(nullptr);
        if (posix_spawnp(&m_pid, command[0], nullptr, nullptr, command.data(), environ) != 0)
            throw std::runtime_error(std::string("cannot start ") + command[0]);
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;
    ~Child()
    {
        if (!running())
            return;
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 40 && running(); ++i)
            usleep(50'000);
        if (running()) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    pid_t pid() const { return m_pid; }
    bool running()
    {
        if (!m_exited)
            m_exited = waitpid(m_pid, nullptr, WNOHANG) == m_pid;
        return !m_exited;
    }

    // Processor time of all its threads, in seconds.
    double cpuSeconds() const
    {
        clockid_t clock;
        timespec time{};
        if (clock_getcpuclockid(m_pid, &clock) != 0 || clock_gettime(clock, &time) != 0)
            throw std::runtime_error("cannot read the program's processor time");
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
    }

    long residentKiB() const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmRSS:", 0) == 0)
                return std::stol(line.substr(6));
        }
        throw std::runtime_error("cannot read the program's resident memory");
    }

private:
    pid_t m_pid = 0;
    bool m_exited = false;
};

// Follows the program's top-level window through its first map, then what is drawn into it.
class WindowWatch
{
public:
    struct Drawing {
        Clock::time_point time;
        Rect area;
    };

    WindowWatch()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            throw std::runtime_error("cannot open the X display");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;

        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            throw std::runtime_error("the X server has no DAMAGE extension");
        m_damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The version must be agreed before any other DAMAGE request.
        std::free(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));

        // Hear of every window created, reparented or mapped at the top level.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    WindowWatch(const WindowWatch &) = delete;
    WindowWatch &operator=(const WindowWatch &) = delete;
    ~WindowWatch() { xcb_disconnect(m_connection); }

    // Handles events until the deadline, or until stop() returns true after one; false on a deadline.
    template<typename Stop>
    bool pumpUntil(Clock::time_point deadline, Child &child, Stop stop)
    {
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                handle(event, Clock::now());
                std::free(event);
                if (stop())
                    return true;
            }
            if (xcb_connection_has_error(m_connection))
                throw std::runtime_error("lost the X display");
            if (!child.running())
                throw std::runtime_error("the program ended before the measurement did");
            const auto now = Clock::now();
            if (now >= deadline)
                return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>(std::min<long long>(left + 1, 50)));
        }
    }

    bool shown() const { return m_shownAt.has_value(); }
    Clock::time_point shownAt() const { return *m_shownAt; }
    const std::vector<Drawing> &drawings() const { return m_drawings; }

    // Reports every rectangle drawn into the program's window from now on.
    void watchDrawing()
    {
        xcb_damage_create(m_connection, xcb_generate_id(m_connection), m_client,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        // The server reports the whole window as drawn when the watch begins: wait for that, and drop it.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            handle(event, Clock::now());
            std::free(event);
        }
        m_drawings.clear();
    }

    int clientHeight() const
    {
        xcb_get_geometry_reply_t *reply
            = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_client), nullptr);
        if (!reply)
            throw std::runtime_error("the program's window is gone");
        const int height = reply->height;
        std::free(reply);
        return height;
    }

private:
    void handle(const xcb_generic_event_t *event, Clock::time_point time)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event);
            if (created->parent == m_root && !created->override_redirect)
                m_created.insert(created->window);
        } else if (type == XCB_REPARENT_NOTIFY) {
            const auto *reparented = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
            if (m_created.count(reparented->window))
                m_frameOf[reparented->window] = reparented->parent;
        } else if (type == XCB_MAP_NOTIFY) {
            // Under a window manager the frame is what maps at the top level; without one, the window.
            const auto *mapped = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            if (!m_shownAt && !mapped->override_redirect && m_created.count(mapped->window)) {
                m_shownAt = time;
                m_client = mapped->window;
                for (const auto &[window, frame] : m_frameOf) {
                    if (frame == mapped->window)
                        m_client = window;
                }
            }
        } else if (type == m_damageNotify) {
            const auto *damage = reinterpret_cast<const xcb_damage_notify_event_t *>(event);
            m_drawings.push_back({time, {damage->area.x, damage->area.y, damage->area.width, damage->area.height}});
        }
        // Anything else, X errors included, is of no concern.
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    uint8_t m_damageNotify = 0;
    std::set<xcb_window_t> m_created;
    std::map<xcb_window_t, xcb_window_t> m_frameOf;
    std::optional<Clock::time_point> m_shownAt;
    xcb_window_t m_client = 0;
    std::vector<Drawing> m_drawings;
};

void pressKey(const char *key)
{
    const char *command[] = {"xdotool", "key", key, nullptr};
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, command[0], nullptr, nullptr, const_cast<char **>(command), environ) != 0
        || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string("xdotool could not press ") + key);
}

// After a deal, the processor time at rest and the rectangles drawn meanwhile.
void measureIdle(WindowWatch &watch, Child &child, double seconds, const Rect &label, int areaHeight)
{
    pressKey("F2");
    watch.pumpUntil(later(Clock::now(), SettleSeconds), child, [] { return false; });
    watch.watchDrawing();
    const auto from = Clock::now();
    const double cpuBefore = child.cpuSeconds();
    watch.pumpUntil(later(from, seconds), child, [] { return false; });
    const double cpu = child.cpuSeconds() - cpuBefore;
    const double measured = secondsBetween(from, Clock::now());

    // The drawings in the client area's coordinates: the menu bar lies above it.
    const int areaTop = watch.clientHeight() - areaHeight;
    Rect bounds;
    bool withinLabel = true;
    for (WindowWatch::Drawing drawing : watch.drawings()) {
        drawing.area.y -= areaTop;
        bounds = bounds.united(drawing.area);
        withinLabel = withinLabel && label.contains(drawing.area);
    }
    const auto count = watch.drawings().size();
    std::printf("idle_seconds=%.2f\n", measured);
    std::printf("idle_cpu_ms=%.1f\n", 1000.0 * cpu);
    std::printf("idle_cpu_percent=%.3f\n", 100.0 * cpu / measured);
    std::printf("idle_repaints=%zu\n", count);
    if (count)
        std::printf("idle_repaint_bounds=%d,%d %dx%d\n", bounds.x, bounds.y, bounds.width, bounds.height);
    std::printf("idle_repaint_within_label=%s\n", count && withinLabel ? "yes" : "no");
}

int run(int argc, char *argv[])
{
    const auto separator = std::find(argv + 1, argv + argc, std::string("--"));
    if (argc < 4 || separator + 1 >= argv + argc)
        usage();
    const std::vector<std::string> options(argv + 1, separator);
    const bool idle = options.front() == "idle";
    Rect label;
    if (!(options == std::vector<std::string>{"startup"}) && !(idle && options.size() == 4))
        usage();
    if (idle && std::sscanf(options[2].c_str(), "%d,%d,%d,%d", &label.x, &label.y, &label.width, &label.height) != 4)
        usage();

    WindowWatch watch;
    const auto started = Clock::now();
    Child child(std::vector<char *>(separator + 1, argv + argc));
    if (!watch.pumpUntil(later(started, 30.0), child, [&] { return watch.shown(); }))
        throw std::runtime_error("the program showed no window within 30 seconds");
    watch.pumpUntil(later(watch.shownAt(), SettleSeconds), child, [] { return false; });
    std::printf("startup_ms=%.1f\n", 1000.0 * secondsBetween(started, watch.shownAt()));
    std::printf("rss_kib=%ld\n", child.residentKiB());

    if (idle)
        measureIdle(watch, child, std::stod(options[1]), label, std::stoi(options[3]));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    try {
        return run(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tavrelin_measure: %s\n", error.what());
        return 1;
    }
}
