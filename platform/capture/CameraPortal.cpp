/*
 * Fetches a PipeWire file descriptor from the desktop's camera portal over D-Bus, turning GLib's
 * asynchronous calls into waits that end at a deadline. One process-wide Portal holds the bus
 * connection, the access state and the line explaining a failure, and both entry points that use
 * it lock its mutex. OpenCameraPortalRemote connects, asks for access if that has not been done,
 * and opens a remote only once the state is Granted. Calls and the signal subscription start with
 * a private main context pushed as the thread's default, so their callbacks run when Await turns
 * that context. Refused and Unreachable last until ResetCameraPortal.
 */
#include "platform/capture/CameraPortal.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

namespace platform::capture {

namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kCameraInterface = "org.freedesktop.portal.Camera";

using Clock = std::chrono::steady_clock;

// Asking means the request was sent and its Response signal has not been seen yet; a later call
// may still find it Granted or Refused.
enum class Access { Unasked, Asking, Granted, Refused, Unreachable };

// The answer of one asynchronous call, kept until the waiter reads it.
struct Reply {
    bool done = false;
    // A reference of our own, taken in OnReply and dropped with the last shared_ptr to the reply.
    GAsyncResult* result = nullptr;
    ~Reply() {
        if (result) g_object_unref(result);
    }
};

// The user data of an asynchronous call: the waiter holds the same reply.
gpointer Expect(const std::shared_ptr<Reply>& reply) { return new std::shared_ptr<Reply>(reply); }

// Takes over the shared_ptr copy that Expect allocated. A waiter that ran out of time has dropped
// its own copy by then, so this one keeps the Reply valid for a late answer, and deleting it frees
// both.
void OnReply(GObject*, GAsyncResult* result, gpointer data) {
    auto* reply = static_cast<std::shared_ptr<Reply>*>(data);
    (*reply)->done = true;
    (*reply)->result = G_ASYNC_RESULT(g_object_ref(result));
    delete reply;
}

// The process's one conversation with the portal. Its callbacks run only
// inside Await, on the calling thread, under the mutex.
struct Portal {
    std::mutex mutex;
    // A private context, so that a main loop running GLib's default context elsewhere in the
    // process does not dispatch these callbacks.
    GMainContext* context = g_main_context_new();
    GDBusConnection* bus = nullptr;
    Access access = Access::Unasked;
    std::string problem;  // the line for Refused, Asking and Unreachable
    // Zero means no subscription.
    guint subscription = 0;
    // The object path the subscription listens on, compared with the handle the portal returns.
    std::string requestPath;
    int tokens = 0;

    // Runs the context's callbacks until `done` or the deadline.
    bool Await(const std::function<bool()>& done, Clock::time_point deadline) {
        // Dispatches what is already waiting before looking at the clock, so that even a deadline
        // of "now" picks up an answer that has arrived.
        while (g_main_context_iteration(context, FALSE)) {
        }
        while (!done()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            // The cast above rounds down, so one millisecond is added: with 12.6 ms left the timer
            // is set to 13, not to 12, which would wake before the deadline.
            GSource* wake = g_timeout_source_new(guint(left.count()) + 1);
            g_source_set_callback(
                wake, [](gpointer) { return gboolean(G_SOURCE_REMOVE); }, nullptr, nullptr);
            g_source_attach(wake, context);
            // Blocks until some callback has run; the timer's own callback does nothing but end
            // this wait.
            g_main_context_iteration(context, TRUE);
            // If another source ended the wait the timer is still attached, and without this such
            // timers would pile up in the context.
            g_source_destroy(wake);
            g_source_unref(wake);
        }
        return true;
    }

    void Fail(Access outcome, std::string line) {
        access = outcome;
        problem = std::move(line);
    }

    void DropBus() {
        if (!bus) return;
        // The id belongs to this connection, so it is given back and zeroed before the bus goes;
        // otherwise Subscribe would hand it to the next connection.
        if (subscription) g_dbus_connection_signal_unsubscribe(bus, subscription);
        subscription = 0;
        g_object_unref(bus);
        bus = nullptr;
    }

    // The session bus, without starting one (GLib would start a bus of its
    // own when none is given).
    bool Connect(Clock::time_point deadline);
    void AskAccess(Clock::time_point deadline);
    void Subscribe(const std::string& path);
    Result<int> OpenRemote(Clock::time_point deadline);
};

// The address in the environment wins. Otherwise a runtime folder of /run/user/1000 gives
// "unix:path=/run/user/1000/bus", but only if a socket is there. Empty when neither exists.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    const std::string socket = std::string(runtime) + "/bus";
    struct stat info {};
    if (stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return {};
    return "unix:path=" + socket;
}

// Takes ownership of `error` and frees it, so the caller must not touch it afterwards. Null is
// allowed.
std::string Message(GError* error) {
    std::string text = error ? error->message : "no reason given";
    if (error) g_error_free(error);
    return text;
}

// Reuses an open connection. Granted survives a reconnect, so access is not asked for a second
// time.
bool Portal::Connect(Clock::time_point deadline) {
    if (bus && !g_dbus_connection_is_closed(bus)) return true;
    DropBus();
    // A request asked on a bus that closed is answered nowhere: ask again.
    if (access == Access::Asking) access = Access::Unasked;
    const std::string address = SessionBusAddress();
    if (address.empty()) {
        Fail(Access::Unreachable,
             "in a sandbox the cameras come through the desktop's camera portal, and there is no session bus to reach "
             "it");
        return false;
    }
    auto reply = std::make_shared<Reply>();
    GCancellable* cancel = g_cancellable_new();
    // GLib remembers the thread-default context at the moment a call starts and delivers the
    // answer there; without the push OnReply would not run inside Await.
    g_main_context_push_thread_default(context);
    g_dbus_connection_new_for_address(address.c_str(),
                                      GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                           G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                      nullptr, cancel, OnReply, Expect(reply));
    g_main_context_pop_thread_default(context);
    const bool answered = Await([&] { return reply->done; }, deadline);
    // The cancelled call still reaches OnReply when the context next runs, which frees the copy
    // made by Expect.
    if (!answered) g_cancellable_cancel(cancel);
    g_object_unref(cancel);
    if (!answered) {
        Fail(Access::Unreachable, "the session bus does not answer, so the camera portal cannot be asked");
        return false;
    }
    GError* error = nullptr;
    bus = g_dbus_connection_new_for_address_finish(reply->result, &error);
    if (!bus) {
        Fail(Access::Unreachable, "cannot reach the session bus for the camera portal: " + Message(error));
        return false;
    }
    return true;
}

// Listens to one request at a time: the previous subscription is dropped first. A bus must be
// connected.
void Portal::Subscribe(const std::string& path) {
    if (subscription) g_dbus_connection_signal_unsubscribe(bus, subscription);
    requestPath = path;
    g_main_context_push_thread_default(context);
    subscription = g_dbus_connection_signal_subscribe(
        bus, kPortalName, "org.freedesktop.portal.Request", "Response", path.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
           gpointer data) {
            auto* self = static_cast<Portal*>(data);
            // Starts as non-zero, so that only a 0 sent by the portal grants access.
            guint32 response = 2;
            g_variant_get(parameters, "(u@a{sv})", &response, nullptr);
            if (response == 0) {
                self->access = Access::Granted;
                self->problem.clear();
            } else {
                self->Fail(Access::Refused, kCameraAccessRefused);
            }
        },
        this, nullptr);
    g_main_context_pop_thread_default(context);
}

// Waits twice under one deadline: for the call's reply, which names the request, and then for the
// request's Response signal.
void Portal::AskAccess(Clock::time_point deadline) {
    // The request's object path is known before the call, so its answer
    // cannot come before we listen for it.
    std::string sender = g_dbus_connection_get_unique_name(bus) + 1;
    // A unique name of ":1.42" has lost its colon above and becomes "1_42", so the first request's
    // path ends in "/request/1_42/vevidadido1".
    for (char& c : sender) c = c == '.' ? '_' : c;
    const std::string token = "vevidadido" + std::to_string(++tokens);
    Subscribe(std::string(kPortalPath) + "/request/" + sender + "/" + token);

    auto reply = std::make_shared<Reply>();
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    g_main_context_push_thread_default(context);
    // The timeout is at least 1 ms, because GLib takes -1 for its own default timeout, which would
    // outlast the deadline.
    g_dbus_connection_call(bus, kPortalName, kPortalPath, kCameraInterface, "AccessCamera",
                           g_variant_new("(a{sv})", &options), G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE,
                           int(std::max<int64_t>(left.count(), 1)), nullptr, OnReply, Expect(reply));
    g_main_context_pop_thread_default(context);
    // Set before the first Await, since the Response may be dispatched there; set afterwards, it
    // would overwrite Granted or Refused.
    access = Access::Asking;
    problem = "camera access is being asked for; the picture comes once it is allowed";
    if (!Await([&] { return reply->done; }, deadline)) {
        Fail(Access::Unreachable, "the desktop's camera portal does not answer");
        return;
    }
    GError* error = nullptr;
    GVariant* handle = g_dbus_connection_call_finish(bus, reply->result, &error);
    if (!handle) {
        // No portal, one without the camera, or one that says no at once
        // (camera access turned off).
        Fail(Access::Unreachable, "the desktop's camera portal cannot be used: " + Message(error));
        return;
    }
    const gchar* path = nullptr;
    // "&o" borrows the string from `handle`, so `handle` may only be released after the comparison
    // and Subscribe.
    g_variant_get(handle, "(&o)", &path);
    if (path && requestPath != path) Subscribe(path);  // a portal that ignores the token
    g_variant_unref(handle);
    // Running out of time here is no failure: the state stays Asking and the next call looks
    // again.
    Await([&] { return access != Access::Asking; }, deadline);
}

// The descriptor returned belongs to the caller. Except for a refusal, a failure here leaves the
// state Granted, so the next call tries again.
Result<int> Portal::OpenRemote(Clock::time_point deadline) {
    auto reply = std::make_shared<Reply>();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    g_main_context_push_thread_default(context);
    // The null stands for an empty options dictionary.
    g_dbus_connection_call_with_unix_fd_list(bus, kPortalName, kPortalPath, kCameraInterface, "OpenPipeWireRemote",
                                             g_variant_new("(a{sv})", nullptr), G_VARIANT_TYPE("(h)"),
                                             G_DBUS_CALL_FLAGS_NONE, int(std::max<int64_t>(left.count(), 1)), nullptr,
                                             nullptr, OnReply, Expect(reply));
    g_main_context_pop_thread_default(context);
    if (!Await([&] { return reply->done; }, deadline)) {
        return Failure{std::string("the desktop's camera portal does not answer")};
    }
    GError* error = nullptr;
    GUnixFDList* fds = nullptr;
    GVariant* answer = g_dbus_connection_call_with_unix_fd_list_finish(bus, &fds, reply->result, &error);
    if (!answer) {
        // Access can be withdrawn after it was granted; NotAllowed is therefore kept as Refused
        // and not retried.
        if (error && g_dbus_error_is_remote_error(error)) {
            gchar* name = g_dbus_error_get_remote_error(error);
            const bool refused = std::string(name) == "org.freedesktop.portal.Error.NotAllowed";
            g_free(name);
            if (refused) {
                g_error_free(error);
                Fail(Access::Refused, kCameraAccessRefused);
                return Failure{problem};
            }
        }
        return Failure{"the camera portal gave no PipeWire connection: " + Message(error)};
    }
    gint32 index = -1;
    // "h" carries an index into the list of descriptors, not a descriptor.
    g_variant_get(answer, "(h)", &index);
    g_variant_unref(answer);
    // The list hands out a duplicate, which stays open after the list is released.
    const int fd = fds ? g_unix_fd_list_get(fds, index, &error) : -1;
    if (fds) g_object_unref(fds);
    if (fd < 0) return Failure{"the camera portal gave no PipeWire connection: " + Message(error)};
    return fd;
}

Portal& ThePortal() {
    static Portal* portal = new Portal;  // lives as long as the process: its bus may still call back
    return *portal;
}

}  // namespace

bool InCameraSandbox() {
    struct stat info {};
    return stat("/.flatpak-info", &info) == 0;
}

Result<int> OpenCameraPortalRemote(std::chrono::milliseconds wait) {
    Portal& p = ThePortal();
    // Held through the waits below, so a second caller waits for the first.
    std::lock_guard guard(p.mutex);
    if (p.access == Access::Refused || p.access == Access::Unreachable) return Failure{p.problem};
    // Connecting, asking and opening each get a fresh `wait`; with 500 ms a call can take about
    // 1.5 seconds at worst.
    if (!p.Connect(Clock::now() + wait)) return Failure{p.problem};
    switch (p.access) {
    case Access::Unasked: p.AskAccess(Clock::now() + wait); break;
    // An answer that came since the last call.
    case Access::Asking: p.Await([&] { return p.access != Access::Asking; }, Clock::now()); break;
    default: break;
    }
    if (p.access != Access::Granted) return Failure{p.problem};
    return p.OpenRemote(Clock::now() + wait);
}

// The token count runs on, so a later request does not reuse an earlier token.
void ResetCameraPortal() {
    Portal& p = ThePortal();
    std::lock_guard guard(p.mutex);
    p.DropBus();
    p.access = Access::Unasked;
    p.problem.clear();
}

}  // namespace platform::capture
