// MpvLibrary.h -- libmpv, loaded the first time a video is opened. Linked at start-up, mpv and the
// codec libraries behind it would hold some 30 MB of every run that never plays a video.
#pragma once
#include <mpv/client.h>
#include <mpv/render.h>

struct MpvLibrary {
    decltype(&::mpv_create) create;
    decltype(&::mpv_initialize) initialize;
    decltype(&::mpv_terminate_destroy) terminate_destroy;
    decltype(&::mpv_set_option_string) set_option_string;
    decltype(&::mpv_set_property) set_property;
    decltype(&::mpv_get_property) get_property;
    decltype(&::mpv_get_property_string) get_property_string;
    decltype(&::mpv_observe_property) observe_property;
    decltype(&::mpv_command) command;
    decltype(&::mpv_wait_event) wait_event;
    decltype(&::mpv_error_string) error_string;
    decltype(&::mpv_free) free;
    decltype(&::mpv_render_context_create) render_context_create;
    decltype(&::mpv_render_context_free) render_context_free;
    decltype(&::mpv_render_context_render) render_context_render;
    decltype(&::mpv_render_context_update) render_context_update;
};

// The loaded library, or null (with `why` set) when it or one of its functions is missing.
const MpvLibrary* mpvLibrary(const char** why = nullptr);
