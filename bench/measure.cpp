// Starts one program on the current X display and measures it from outside, the way a player sees it:
//
//   tavrelin_measure startup [--settle S] -- PROGRAM [ARGS...]
//       the time from the start to the first map of its top-level window (under a window manager, the
//       map of the frame around it), the time to its first drawing into that window, and its resident
//       memory once the window is shown and the event loop has settled for S seconds (default 1.5).
//   tavrelin_measure idle [--settle S] [--seconds N] [--key KEY] [--label X,Y,W,H] [--area-height H]
//                         -- PROGRAM [ARGS...]
//       the same start, then the key pressed (xdotool, default F2), then the processor time the program
//       takes over N seconds (default 30) and every rectangle it draws meanwhile, checked against the
//       rectangle given by --label, in the coordinates of the window's client area (the bottom H rows
//       of the window, below the menu bar).
//
// Results go to standard output as name=value lines. Drawing is seen through the X server's DAMAGE
// extension, spoken directly over xcb so that no further library is needed.
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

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
        if (other.empty())
            return *this;
        const int left = std::min(x, other.x);
        const int top = std::min(y, other.y);
        const int right = std::max(x + width, other.x + other.width);
        const int bottom = std::max(y + height, other.y + other.height);
        return {left, top, right - left, bottom - top};
    }
    std::string text() const
    {
        return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "x"
            + std::to_string(height);
    }
};

struct Options {
    bool idle = false;
    double settleSeconds = 1.5;
    double idleSeconds = 30.0;
    std::string key = "F2";
    Rect label{640, 450, 103, 55};
    int areaHeight = 546;
    std::vector<char *> command;
};

[[noreturn]] void usage()
{
    throw std::runtime_error("usage: tavrelin_measure startup|idle [options] -- PROGRAM [ARGS...]");
}

Options parseOptions(int argc, char *argv[])
{
    if (argc < 2)
        usage();
    Options options;
    const std::string mode = argv[1];
    if (mode == "idle")
        options.idle = true;
    else if (mode != "startup")
        usage();
    int i = 2;
    auto value = [&]() -> std::string {
        if (i + 1 >= argc)
            usage();
        return argv[++i];
    };
    for (; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            ++i;
            break;
        }
        if (option == "--settle")
            options.settleSeconds = std::stod(value());
        else if (option == "--seconds")
            options.idleSeconds = std::stod(value());
        else if (option == "--key")
            options.key = value();
        else if (option == "--area-height")
            options.areaHeight = std::stoi(value());
        else if (option == "--label") {
            Rect &r = options.label;
            if (std::sscanf(value().c_str(), "%d,%d,%d,%d", &r.x, &r.y, &r.width, &r.height) != 4)
                usage();
        } else
            usage();
    }
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (options.command.empty())
        usage();
    options.command.push_back(nullptr);
    return options;
}

// The program under measurement: started at construction, ended (TERM, then KILL) at destruction.
class Child
{
public:
    explicit Child(std::vector<char *> &command)
    {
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
        if (m_exited)
            return false;
        int status = 0;
        m_exited = waitpid(m_pid, &status, WNOHANG) == m_pid;
        return !m_exited;
    }

private:
    pid_t m_pid = 0;
    bool m_exited = false;
};

// Processor time (user + system, all threads) of a process, in seconds.
double cpuSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    // The command name may hold blanks; the fields after it are counted from its closing parenthesis.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        throw std::runtime_error("cannot read the process's processor time");
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int n = 3; fields >> field; ++n) {
        if (n == 14)
            utime = std::stoull(field);
        if (n == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Processor time of each thread, as the scheduler counts it (to the nanosecond), by "id:name".
std::map<std::string, double> threadSeconds(pid_t pid)
{
    std::map<std::string, double> result;
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long nanoseconds = 0;
        if (!(schedstat >> nanoseconds))
            continue;
        std::ifstream commFile(task.path() / "comm");
        std::string comm;
        std::getline(commFile, comm);
        result[task.path().filename().string() + ":" + comm] = static_cast<double>(nanoseconds) / 1e9;
    }
    return result;
}

// The memory lines of /proc/<pid>/status that tell where resident memory goes, in KiB.
std::map<std::string, long> memoryKiB(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    std::map<std::string, long> result;
    for (std::string line; std::getline(file, line);) {
        for (const char *name : {"VmRSS", "RssAnon", "RssFile", "RssShmem", "VmHWM"}) {
            const std::string prefix = std::string(name) + ":";
            if (line.rfind(prefix, 0) == 0)
                result[name] = std::stol(line.substr(prefix.size()));
        }
    }
    if (!result.count("VmRSS"))
        throw std::runtime_error("cannot read the process's resident memory");
    return result;
}

// The DAMAGE extension's wire formats (version 1.1), as the protocol defines them.
xcb_extension_t damageExtension = {"DAMAGE", 0};

struct DamageQueryVersionRequest {
    uint8_t major;
    uint8_t minor;
    uint16_t length;
    uint32_t clientMajor;
    uint32_t clientMinor;
};

struct DamageCreateRequest {
    uint8_t major;
    uint8_t minor;
    uint16_t length;
    uint32_t damage;
    uint32_t drawable;
    uint8_t level;
    uint8_t pad[3];
};

struct DamageNotifyEvent {
    uint8_t responseType;
    uint8_t level;
    uint16_t sequence;
    uint32_t drawable;
    uint32_t damage;
    uint32_t timestamp;
    int16_t x, y;
    uint16_t width, height;
    int16_t geometryX, geometryY;
    uint16_t geometryWidth, geometryHeight;
};
static_assert(sizeof(DamageNotifyEvent) == 32);

constexpr uint8_t DamageQueryVersion = 0;
constexpr uint8_t DamageCreate = 1;
constexpr uint8_t DamageReportRawRectangles = 0;

class XConnection
{
public:
    XConnection()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            throw std::runtime_error("cannot open the X display");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;

        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_connection, &damageExtension);
        if (!damage || !damage->present)
            throw std::runtime_error("the X server has no DAMAGE extension");
        m_damageEvent = damage->first_event;
        DamageQueryVersionRequest request{0, DamageQueryVersion, 0, 1, 1};
        const xcb_protocol_request_t protocol{1, &damageExtension, DamageQueryVersion, 0};
        iovec parts[3];
        parts[2] = {&request, sizeof request};
        const unsigned sequence = xcb_send_request(m_connection, XCB_REQUEST_CHECKED, parts + 2, &protocol);
        xcb_generic_error_t *error = nullptr;
        std::free(xcb_wait_for_reply(m_connection, sequence, &error));
        if (error) {
            std::free(error);
            throw std::runtime_error("the X server refused DAMAGE 1.1");
        }

        // Hear of every window created, reparented or mapped at the top level.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;
    ~XConnection() { xcb_disconnect(m_connection); }

    xcb_connection_t *get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    uint8_t damageEvent() const { return m_damageEvent; }

    // Reports every rectangle drawn into the window from now on.
    void watchDrawing(xcb_window_t window)
    {
        DamageCreateRequest request{0, DamageCreate, 0, xcb_generate_id(m_connection), window,
                                    DamageReportRawRectangles, {0, 0, 0}};
        const xcb_protocol_request_t protocol{1, &damageExtension, DamageCreate, 1};
        iovec parts[3];
        parts[2] = {&request, sizeof request};
        xcb_send_request(m_connection, 0, parts + 2, &protocol);
        xcb_flush(m_connection);
    }

    std::optional<int> windowHeight(xcb_window_t window) const
    {
        xcb_get_geometry_reply_t *reply
            = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (!reply)
            return std::nullopt;
        const int height = reply->height;
        std::free(reply);
        return height;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
};

// Follows the program's top-level window from its creation through its first map and drawing.
class WindowWatch
{
public:
    struct Drawing {
        Clock::time_point time;
        Rect area;
    };

    explicit WindowWatch(XConnection &x)
        : m_x(x)
    {
    }

    // Runs until the deadline, or until stop() returns true after an event; false on a deadline.
    template<typename Stop>
    bool pumpUntil(Clock::time_point deadline, Child &child, Stop stop)
    {
        xcb_connection_t *c = m_x.get();
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
                handle(event, Clock::now());
                std::free(event);
                if (stop())
                    return true;
            }
            if (xcb_connection_has_error(c))
                throw std::runtime_error("lost the X display");
            if (!child.running())
                throw std::runtime_error("the program ended before the measurement did");
            const auto now = Clock::now();
            if (now >= deadline)
                return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>(std::min<long long>(left + 1, 50)));
        }
    }

    bool shown() const { return m_shownAt.has_value(); }
    Clock::time_point shownAt() const { return *m_shownAt; }
    xcb_window_t client() const { return m_client; }

    // The drawings into the program's window, from the first on; empty before it is shown.
    std::vector<Drawing> drawings() const
    {
        const auto found = m_drawings.find(m_client);
        return found == m_drawings.end() ? std::vector<Drawing>{} : found->second;
    }

private:
    void handle(const xcb_generic_event_t *event, Clock::time_point time)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event);
            if (created->parent == m_x.root() && !created->override_redirect) {
                m_created.insert(created->window);
                m_x.watchDrawing(created->window);
            }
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
        } else if (type == m_x.damageEvent()) {
            DamageNotifyEvent damage;
            std::memcpy(&damage, event, sizeof damage);
            m_drawings[damage.drawable].push_back({time, {damage.x, damage.y, damage.width, damage.height}});
        }
        // Anything else, X errors included (a window gone before it could be watched), is of no concern.
    }

    XConnection &m_x;
    std::set<xcb_window_t> m_created;
    std::map<xcb_window_t, xcb_window_t> m_frameOf;
    std::map<xcb_window_t, std::vector<Drawing>> m_drawings;
    std::optional<Clock::time_point> m_shownAt;
    xcb_window_t m_client = 0;
};

void pressKey(const std::string &key)
{
    std::vector<char *> command{const_cast<char *>("xdotool"), const_cast<char *>("key"),
                                const_cast<char *>(key.c_str()), nullptr};
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, command[0], nullptr, nullptr, command.data(), environ) != 0
        || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("xdotool could not press " + key);
}

int run(const Options &options)
{
    XConnection x;
    WindowWatch watch(x);
    std::vector<char *> command = options.command;

    const auto started = Clock::now();
    Child child(command);
    if (!watch.pumpUntil(later(started, 30.0), child, [&] { return watch.shown(); }))
        throw std::runtime_error("the program showed no window within 30 seconds");
    const auto shown = watch.shownAt();
    // What the program itself spent to get there: less shaken by the rest of the machine than the clock.
    double cpuToShown = 0;
    for (const auto &[thread, seconds] : threadSeconds(child.pid()))
        cpuToShown += seconds;
    watch.pumpUntil(later(shown, options.settleSeconds), child, [] { return false; });

    std::printf("startup_ms=%.1f\n", 1000.0 * secondsBetween(started, shown));
    std::printf("startup_cpu_ms=%.1f\n", 1000.0 * cpuToShown);
    const auto drawn = watch.drawings();
    if (!drawn.empty())
        std::printf("first_paint_ms=%.1f\n", 1000.0 * secondsBetween(started, drawn.front().time));
    for (const auto &[name, kib] : memoryKiB(child.pid()))
        std::printf("%s_kib=%ld\n", name.c_str(), kib);

    if (!options.idle)
        return 0;

    // The key, then time for what it does to be drawn; then the quiet period proper.
    pressKey(options.key);
    const auto pressed = Clock::now();
    watch.pumpUntil(later(pressed, options.settleSeconds), child, [] { return false; });
    const auto idleFrom = Clock::now();
    const double cpuBefore = cpuSeconds(child.pid());
    const auto threadsBefore = threadSeconds(child.pid());
    watch.pumpUntil(later(idleFrom, options.idleSeconds), child, [] { return false; });
    const auto idleTo = Clock::now();
    const double cpuAfter = cpuSeconds(child.pid());
    const auto threadsAfter = threadSeconds(child.pid());
    const double seconds = secondsBetween(idleFrom, idleTo);

    std::printf("idle_seconds=%.2f\n", seconds);
    std::printf("idle_cpu_ms=%.0f\n", 1000.0 * (cpuAfter - cpuBefore));
    std::printf("idle_cpu_percent=%.3f\n", 100.0 * (cpuAfter - cpuBefore) / seconds);
    // The same to the microsecond, thread by thread, to tell where it goes.
    double scheduled = 0;
    std::string busyThreads;
    for (const auto &[thread, after] : threadsAfter) {
        const auto before = threadsBefore.find(thread);
        const double used = after - (before == threadsBefore.end() ? 0.0 : before->second);
        scheduled += used;
        if (used >= 0.0005)
            busyThreads += (busyThreads.empty() ? "" : " ") + thread + "=" + std::to_string(std::lround(used * 1000)) + "ms";
    }
    std::printf("idle_scheduled_ms=%.2f\n", 1000.0 * scheduled);
    std::printf("idle_threads=%s\n", busyThreads.empty() ? "none" : busyThreads.c_str());

    // Drawing rectangles in the client area's coordinates: the menu bar lies above it.
    const int areaTop = x.windowHeight(watch.client()).value_or(options.areaHeight) - options.areaHeight;
    Rect afterKey;
    Rect idleArea;
    int idleDrawings = 0;
    bool insideLabel = true;
    std::set<long> secondsWithDrawing;
    for (auto drawing : watch.drawings()) {
        drawing.area.y -= areaTop;
        if (drawing.time >= pressed && drawing.time < idleFrom)
            afterKey = afterKey.united(drawing.area);
        if (drawing.time >= idleFrom && drawing.time < idleTo) {
            ++idleDrawings;
            idleArea = idleArea.united(drawing.area);
            insideLabel = insideLabel && options.label.contains(drawing.area);
            secondsWithDrawing.insert(static_cast<long>(secondsBetween(idleFrom, drawing.time)));
        }
    }
    std::printf("key_repaint=%s\n", afterKey.empty() ? "none" : afterKey.text().c_str());
    std::printf("idle_repaints=%d\n", idleDrawings);
    std::printf("idle_seconds_with_repaint=%zu\n", secondsWithDrawing.size());
    std::printf("idle_repaint_bounds=%s\n", idleArea.empty() ? "none" : idleArea.text().c_str());
    std::printf("idle_repaint_within_label=%s\n", idleDrawings > 0 && insideLabel ? "yes" : "no");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    try {
        return run(parseOptions(argc, argv));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tavrelin_measure: %s\n", error.what());
        return 1;
    }
}
