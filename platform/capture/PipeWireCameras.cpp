/*
 * Lists the cameras of a PipeWire session with the layouts and frame sizes they offer.
 * ListPipeWireCameras opens a connection of its own, listens to the registry and waits, while
 * callbacks on the loop's thread do the collecting. The registry callback adds a Pending for a
 * camera node and asks for its formats; the node callback hands the answers to ReadFormat, which
 * files them under that camera. Both threads use the Listing, so the function holds the loop lock
 * and lets it go only inside its waits.
 */
#include "platform/capture/PipeWireCameras.h"

#include <pipewire/pipewire.h>
#include <spa/param/format-utils.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/iter.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>

#include "platform/capture/CameraPortal.h"
#include "platform/capture/PipeWireConnection.h"
#include "platform/capture/PipeWireStreamFormat.h"

namespace platform::capture {

namespace {

std::string Prop(const spa_dict* props, const char* key) {
    const char* value = props ? spa_dict_lookup(props, key) : nullptr;
    return value ? value : "";
}

// The values of a property: all alternatives of an enum, the default
// otherwise (a range is read by the caller).
struct Values {
    uint32_t choice = SPA_CHOICE_None;
    uint32_t count = 0;
    // Points into the param, not to a copy, so it has to be read before the node callback returns.
    const void* data = nullptr;
};

Values ValuesOf(const spa_pod_prop* prop) {
    Values v;
    const spa_pod* pod = spa_pod_get_values(&prop->value, &v.count, &v.choice);
    v.data = SPA_POD_BODY_CONST(pod);
    // The callers read the body as ids or rectangles; a count of 0 keeps them from reading a value
    // of another type.
    if (pod->type != SPA_TYPE_Id && pod->type != SPA_TYPE_Rectangle) v.count = 0;
    return v;
}

// The sizes a format's size property offers.
std::vector<FrameSizeRange> SizesOf(const spa_pod_prop* prop) {
    std::vector<FrameSizeRange> sizes;
    if (!prop) return sizes;
    const Values v = ValuesOf(prop);
    const auto* r = static_cast<const spa_rectangle*>(v.data);
    if (v.count == 0) return sizes;
    // The default comes first: a range is default, minimum, maximum, and a step choice adds the
    // step as a fourth value. So {640x480, 160x120, 1920x1080, 16x8} becomes widths 160 to 1920 by
    // 16 and heights 120 to 1080 by 8.
    switch (v.choice) {
    case SPA_CHOICE_None: sizes.push_back(FrameSizeRange::Discrete(int(r[0].width), int(r[0].height))); break;
    case SPA_CHOICE_Range:
    case SPA_CHOICE_Step:
        if (v.count >= 3) {
            const int stepW = v.choice == SPA_CHOICE_Step && v.count >= 4 ? int(r[3].width) : 1;
            const int stepH = v.choice == SPA_CHOICE_Step && v.count >= 4 ? int(r[3].height) : 1;
            sizes.push_back({int(r[1].width), int(r[2].width), std::max(stepW, 1), int(r[1].height), int(r[2].height),
                             std::max(stepH, 1)});
        }
        break;
    case SPA_CHOICE_Enum:
        // Value 0 is the default, which the alternatives after it repeat: {640x480, 640x480,
        // 1280x720} gives two sizes. It is read only when it stands alone.
        for (uint32_t i = 1; i < v.count; ++i)
            sizes.push_back(FrameSizeRange::Discrete(int(r[i].width), int(r[i].height)));
        if (v.count == 1) sizes.push_back(FrameSizeRange::Discrete(int(r[0].width), int(r[0].height)));
        break;
    default: break;
    }
    return sizes;
}

// A camera may answer with several formats of one layout, one per frame size for example. They are
// merged into a single entry, in the order the layouts first came. A layout without readable sizes
// still gets its entry.
void AddFormat(PipeWireCamera& camera, PixelLayout layout, const std::vector<FrameSizeRange>& sizes) {
    auto it = std::find_if(camera.formats.begin(), camera.formats.end(),
                           [&](const PipeWireCameraFormat& f) { return f.layout == layout; });
    if (it == camera.formats.end()) it = camera.formats.insert(camera.formats.end(), {layout, {}});
    for (const FrameSizeRange& s : sizes) {
        const bool known = std::any_of(it->sizes.begin(), it->sizes.end(), [&](const FrameSizeRange& o) {
            return o.minWidth == s.minWidth && o.maxWidth == s.maxWidth && o.minHeight == s.minHeight &&
                   o.maxHeight == s.maxHeight;
        });
        if (!known) it->sizes.push_back(s);
    }
}

void AddOther(PipeWireCamera& camera, std::string name) {
    if (std::find(camera.otherFormats.begin(), camera.otherFormats.end(), name) == camera.otherFormats.end()) {
        camera.otherFormats.push_back(std::move(name));
    }
}

// One EnumFormat answer of a camera.
void ReadFormat(PipeWireCamera& camera, const spa_pod* param) {
    uint32_t mediaType = 0, mediaSubtype = 0;
    if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video) return;
    const auto* object = reinterpret_cast<const spa_pod_object*>(param);
    if (mediaSubtype == SPA_MEDIA_SUBTYPE_mjpg) {
        AddFormat(camera, PixelLayout::MJPG, SizesOf(spa_pod_object_find_prop(object, nullptr, SPA_FORMAT_VIDEO_size)));
        return;
    }
    if (mediaSubtype != SPA_MEDIA_SUBTYPE_raw) {
        AddOther(camera, "compressed");
        return;
    }
    const spa_pod_prop* format = spa_pod_object_find_prop(object, nullptr, SPA_FORMAT_VIDEO_format);
    if (!format) return;
    const std::vector<FrameSizeRange> sizes = SizesOf(spa_pod_object_find_prop(object, nullptr, SPA_FORMAT_VIDEO_size));
    const Values v = ValuesOf(format);
    const auto* ids = static_cast<const uint32_t*>(v.data);
    // As with the sizes, the default is skipped when alternatives follow it. One answer can name
    // several layouts, and they all get the sizes read above.
    const uint32_t first = v.choice == SPA_CHOICE_Enum && v.count > 1 ? 1 : 0;
    for (uint32_t i = first; i < v.count; ++i) {
        if (const auto layout = LayoutOfVideoFormat(ids[i])) {
            AddFormat(camera, *layout, sizes);
        } else {
            AddOther(camera, VideoFormatName(ids[i]));
        }
    }
}

// A camera being listed: its node bound to ask for its formats.
struct Pending {
    PipeWireCamera camera;
    // Null when the bind failed; the camera is then still listed, but without formats.
    pw_proxy* proxy = nullptr;
    spa_hook listener{};
};

struct Listing {
    // A list, because the listener's hook and the callback's data point into the entries, which
    // must not move when another camera is added.
    std::list<Pending> cameras;
    pw_registry* registry = nullptr;
    spa_hook registryListener{};
    pw_thread_loop* loop = nullptr;
    bool sawClient = false;  // a client object was announced
};

const pw_node_events kNodeEvents = [] {
    pw_node_events e{};
    e.version = PW_VERSION_NODE_EVENTS;
    // `data` is the Pending given to pw_node_add_listener, so an answer finds its camera without a
    // search.
    e.param = [](void* data, int, uint32_t id, uint32_t, uint32_t, const spa_pod* param) {
        if (id == SPA_PARAM_EnumFormat && param) ReadFormat(static_cast<Pending*>(data)->camera, param);
    };
    return e;
}();

const pw_registry_events kRegistryEvents = [] {
    pw_registry_events e{};
    e.version = PW_VERSION_REGISTRY_EVENTS;
    e.global = [](void* data, uint32_t id, uint32_t, const char* type, uint32_t, const spa_dict* props) {
        auto* listing = static_cast<Listing*>(data);
        if (std::strcmp(type, PW_TYPE_INTERFACE_Client) == 0) {
            listing->sawClient = true;
            // Wakes ListPipeWireCameras when it waits for the portal's grant.
            pw_thread_loop_signal(listing->loop, false);
        }
        if (std::strcmp(type, PW_TYPE_INTERFACE_Node) != 0) return;
        if (Prop(props, PW_KEY_MEDIA_CLASS) != "Video/Source" || Prop(props, PW_KEY_MEDIA_ROLE) != "Camera") return;
        Pending& p = listing->cameras.emplace_back();
        p.camera.id = id;
        p.camera.serial = Prop(props, PW_KEY_OBJECT_SERIAL);
        p.camera.name = Prop(props, PW_KEY_NODE_NAME);
        p.camera.description = Prop(props, PW_KEY_NODE_DESCRIPTION);
        if (p.camera.description.empty()) p.camera.description = Prop(props, PW_KEY_NODE_NICK);
        if (p.camera.description.empty()) p.camera.description = p.camera.name;
        p.camera.devicePath = Prop(props, "api.v4l2.path");
        const std::string objectPath = Prop(props, PW_KEY_OBJECT_PATH);
        // An object path of "v4l2:/dev/video0" gives "/dev/video0"; the 5 is the length of the
        // prefix.
        if (p.camera.devicePath.empty() && objectPath.starts_with("v4l2:")) p.camera.devicePath = objectPath.substr(5);
        p.proxy =
            static_cast<pw_proxy*>(pw_registry_bind(listing->registry, id, PW_TYPE_INTERFACE_Node, PW_VERSION_NODE, 0));
        if (!p.proxy) return;
        pw_node_add_listener(reinterpret_cast<pw_node*>(p.proxy), &p.listener, &kNodeEvents, &p);
        // This only sends the request. The answers reach kNodeEvents later, which is why the
        // listing needs another round trip after the one that announced the node.
        pw_node_enum_params(reinterpret_cast<pw_node*>(p.proxy), 0, SPA_PARAM_EnumFormat, 0, UINT32_MAX, nullptr);
    };
    return e;
}();

}  // namespace

Result<std::vector<PipeWireCamera>> ListPipeWireCameras() {
    auto connection = PipeWireConnection::Connect(kPipeWireAnswerTime);
    if (!connection) return Failure{connection.Error()};
    PipeWireConnection& c = **connection;
    std::vector<PipeWireCamera> found;
    // Declared after the connection, so that it is released first on return: the connection's
    // destructor stops the loop's thread, which must not be done with the lock held.
    PipeWireLock lock(c.Loop());
    Listing listing;
    listing.registry = pw_core_get_registry(c.Core(), PW_VERSION_REGISTRY, 0);
    pw_registry_add_listener(listing.registry, &listing.registryListener, &kRegistryEvents, &listing);
    listing.loop = c.Loop();
    // The first round trip brings the globals, the second the formats the
    // cameras were asked for while the first was answered.
    bool answered = c.SyncLocked(kPipeWireAnswerTime);
    if (answered && InCameraSandbox() && !listing.sawClient) {
        // The portal's connection starts seeing nothing; the session
        // manager then lets it see its own client and the cameras the
        // application is allowed. Its own client shows that this is done.
        timespec deadline{};
        pw_thread_loop_get_time(c.Loop(), &deadline, int64_t(kPortalGrantTime.count()) * SPA_NSEC_PER_MSEC);
        // Another signal can end a wait early, so the condition is tested again. The deadline is a
        // fixed point in time, and early wake-ups do not lengthen the wait. Running out of time is
        // no failure: the listing goes on with what has been announced.
        while (!listing.sawClient && !c.BrokenLocked()) {
            if (pw_thread_loop_timed_wait_full(c.Loop(), &deadline) == -ETIMEDOUT) break;
        }
        // Cameras may have become visible during the wait, so the round trip for the globals is
        // made again before the one for the formats.
        answered = c.SyncLocked(kPipeWireAnswerTime);
    }
    answered = answered && c.SyncLocked(kPipeWireAnswerTime);
    for (Pending& p : listing.cameras) {
        if (p.proxy) {
            // The hook lives in the Pending and is unlinked while its proxy still exists; the
            // entry itself goes with `listing` at the end of the function.
            spa_hook_remove(&p.listener);
            pw_proxy_destroy(p.proxy);
        }
        found.push_back(std::move(p.camera));
    }
    spa_hook_remove(&listing.registryListener);
    pw_proxy_destroy(reinterpret_cast<pw_proxy*>(listing.registry));
    // Tested only now, so that a listing that failed also gives up its hooks and proxies.
    if (!answered) return Failure{std::string("the PipeWire daemon does not answer")};
    return found;
}

// A size offered in two layouts appears twice. NearestFrameSize is not affected, as an equal later
// entry does not replace the earlier one.
std::vector<FrameSizeRange> ConvertibleSizes(const PipeWireCamera& camera) {
    std::vector<FrameSizeRange> sizes;
    for (const PipeWireCameraFormat& f : camera.formats) sizes.insert(sizes.end(), f.sizes.begin(), f.sizes.end());
    return sizes;
}

}  // namespace platform::capture
