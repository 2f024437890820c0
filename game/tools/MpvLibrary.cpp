// MpvLibrary.cpp -- libmpv through dlopen, once per run.
#include "game/tools/MpvLibrary.h"

#include <dlfcn.h>

namespace {

// Opens libmpv at run time and fills a table of function pointers through which mpv is then
// called. The first mpvLibrary call runs load, which resolves the functions one by one with bind,
// and the outcome stays in a static for the rest of the run. A failure is kept as well, so later
// calls return the same reason without trying again.
struct Loaded {
    MpvLibrary api{};
    const char* why = nullptr;
    bool ok = false;
};

template <class F>
bool bind(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

Loaded load() {
    Loaded l;
    void* lib = dlopen("libmpv.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) lib = dlopen("libmpv.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        l.why = "libmpv is not installed";
        return l;
    }
    MpvLibrary& a = l.api;
    l.ok = bind(lib, "mpv_create", a.create) && bind(lib, "mpv_initialize", a.initialize) &&
           bind(lib, "mpv_terminate_destroy", a.terminate_destroy) &&
           bind(lib, "mpv_set_option_string", a.set_option_string) && bind(lib, "mpv_set_property", a.set_property) &&
           bind(lib, "mpv_get_property", a.get_property) &&
           bind(lib, "mpv_get_property_string", a.get_property_string) &&
           bind(lib, "mpv_observe_property", a.observe_property) && bind(lib, "mpv_command", a.command) &&
           bind(lib, "mpv_wait_event", a.wait_event) && bind(lib, "mpv_error_string", a.error_string) &&
           bind(lib, "mpv_free", a.free) && bind(lib, "mpv_render_context_create", a.render_context_create) &&
           bind(lib, "mpv_render_context_free", a.render_context_free) &&
           bind(lib, "mpv_render_context_render", a.render_context_render) &&
           bind(lib, "mpv_render_context_update", a.render_context_update);
    if (!l.ok) l.why = "libmpv lacks a function the player needs";
    return l;
}

}  // namespace

const MpvLibrary* mpvLibrary(const char** why) {
    static const Loaded loaded = load();
    if (why) *why = loaded.why;
    return loaded.ok ? &loaded.api : nullptr;
}
